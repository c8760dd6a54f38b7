// What every component dialog owes the dealer: it opens with the component's
// values, OK (or Enter) stores exactly what was edited, and Cancel, Escape or an
// untouched OK lose nothing.

#include "DialogTestEnv.h"
#include "Snapshot.h"

#include "dialogs/DiskDriveDlg.h"
#include "dialogs/MonitDlg.h"
#include "dialogs/MotherBoardDlg.h"
#include "dialogs/OtherPartsDlg.h"
#include "model/DiskDrive.h"
#include "model/Monitor.h"
#include "model/MotherBoard.h"
#include "model/PartsWithExtras.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace zarv::test {
namespace {

/// Text typed over a field, and the stored values that typing changes.
struct Edit {
    // The name by which the script finds the edit field, such as "priceField"; it differs from the
    // names of stored values in `changes`.
    std::string field;
    // Holds the text in the bytes that are stored: "Ph\xE9nix" is typed and expected back with the
    // same \xE9. Refusal::typed is a QString because it must also carry characters with no such
    // byte.
    std::string typed;
    // Stays empty when the typing must not reach the component, as with "ignored" in the
    // keyboard's second extra field.
    Snapshot changes;
};

/// A text OK refuses in a field, what the dealer is told, and the text that then goes through.
struct Refusal {
    // Forms the second half of the test's name, so it must be unique within its dialog and hold
    // only letters, digits or underscores.
    std::string name;
    std::string field;
    QString typed;
    QString message;
    // Need not be tidy: " 25.50 " with its blanks has to be stored as 25.5, and a lone blank in a
    // count as 0.
    std::string corrected;
    Snapshot changes;
};

/// The alert for a character Windows-1252 lacks in the field `label`.
QString unstorable(const char* label, const char* character, const char* code) {
    return QString::fromUtf8(label) + ": the character \"" + QString::fromUtf8(character) + "\" (" +
           code +
           ") cannot be stored. Configuration files hold only the letters and signs of Western "
           "European languages.";
}

// Describes one component dialog as data, so that the same tests run over each of them. The cases
// fill it with designated initializers, which must keep the order of declaration here; a member
// left out takes its default. The defaults of `make`, `open` and `stretch` are empty functions,
// and calling one throws std::bad_function_call, so a case has to set all three.
struct DialogCase {
    std::string name;
    std::function<std::unique_ptr<Component>()> make = {}; ///< with its defaults
    // Returns once the dialog has closed, so the user's answers have to be scripted before it is
    // called. It casts the component without a check and must get one from the same case's `make`.
    std::function<Outcome(Component&, QWidget*)> open = {};
    // Tells dialogs apart, not cases: the fixed and the floppy drive share "Disk Drive Dialog".
    std::string shown = {};  ///< a label that tells the dialog apart
    // Doubles as the list of fields that the cancel tests type over, so a field missing here is
    // also missing from those tests.
    Snapshot opensWith = {}; ///< every edit field, with what a new component shows in it
    std::vector<std::pair<std::string, bool>> marks = {}; ///< check boxes and their marks
    // Gives values whose shown text cannot be turned back into what is stored, so a dialog that
    // writes back untouched fields is caught.
    std::function<void(Component&)> stretch = {}; ///< long texts, numbers between two decimals
    // Played in this order in one dialog, so a later edit of the same field replaces an earlier
    // one. The modem edits its second extra field twice, to "FALSE" and then to "no"; both leave
    // 0.
    std::vector<Edit> edits = {};
    std::vector<Refusal> refusals = {};
    // Set where a prompt for the type comes up before the dialog itself; the script must answer it
    // first, or the dialog is never reached.
    bool typePrompt = false;
};

// Lets GoogleTest name the case in its output instead of dumping the bytes of a struct full of
// functions.
void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives back a factory rather than a component, so each test starts from a new one and no edit
// carries over. The std::function turns the unique_ptr<T> into a unique_ptr<Component>.
template <class T> std::function<std::unique_ptr<Component>()> made() {
    return [] {
        auto component = std::make_unique<T>();
        component->initialize();
        return component;
    };
}

// Binds the title and the choice of extra fields for the dialog that the other parts share. Both
// are captured by value because the function outlives this call. Without attributes the optional
// stays empty, which is different from passing a list of empty labels.
std::function<Outcome(Component&, QWidget*)> asPart(std::string title, bool withAttributes) {
    return [title, withAttributes](Component& c, QWidget* parent) {
        auto& part = static_cast<OtherParts&>(c);
        std::optional<std::vector<std::string>> attributes;
        // Read from the part each time the dialog opens, so the labels belong to the component
        // under test.
        if (withAttributes)
            attributes = part.attributes();
        return OtherPartsDlg::edit(part, title, attributes, parent);
    };
}

// Used by each case built on OtherParts; the cast holds because their `make` creates that class or
// one derived from it.
void stretchPart(Component& c) {
    auto& part = static_cast<OtherParts&>(c);
    part.setName(longText('N', 300));
    part.setManufacturer(longText('M', 41));
    part.setQuantity(-12);
    // An exact binary fraction halfway between 0.12 and 0.13: the stored value is certain, and the
    // shown text must differ from it.
    part.setUnitPrice(0.125);
}

void stretchDrive(Component& c) {
    auto& drive = static_cast<DiskDrive&>(c);
    drive.setName(longText('N', 300));
    drive.setManufacturer(longText('M', 36));
    drive.setCapacity(longText('C', 13));
    drive.setDiskSize(longText('D', 40));
    // The field shows one decimal ("28.0" for a new drive), so 28.25 lies between 28.2 and 28.3
    // and would be lost if the shown text were stored.
    drive.setAccessTime(28.25);
    // Lies halfway between 1234.62 and 1234.63, and is large enough to have a thousands digit as
    // well.
    drive.setExactPrice(1234.625);
}

// The blanks after the numbers are part of the text that the fields show, and hasText() is given
// them too.
const Snapshot kPartOpens = {{"priceField", "0.00   "}, {"quantityField", "1   "}};

// Adds the four texts that differ from part to part to the shared price and quantity. An empty
// value still names its field, so fields without an attribute are checked and typed over as well.
Snapshot partOpens(std::string name, std::string manufacturer, std::string value1,
                   std::string value2) {
    Snapshot s = kPartOpens;
    s.insert(s.end(), {{"nameField", name},
                       {"manufacturerField", manufacturer},
                       {"attributeValue1", value1},
                       {"attributeValue2", value2}});
    return s;
}

// Builds the whole table anew on each call: once for ComponentDialogTest and once in
// refusalCases(). A new dialog gets the common tests by adding an entry here, and one more
// RefusedFieldTest pair for each refusal it lists.
std::vector<DialogCase> cases() {
    return {
        {.name = "MotherBoard",
         .make = made<MotherBoard>(),
         .open = [](Component& c,
                    QWidget* p) { return MotherBoardDlg::edit(static_cast<MotherBoard&>(c), p); },
         .shown = "LandMarkSpeed:",
         .opensWith = {{"priceField", "0.00   "},
                       {"manufacturerField", "Any Computer, Inc."},
                       {"clockSpeedField", "25MHz"},
                       {"landmarkSpeedField", "33MHz"},
                       {"ramField", "1MB"},
                       {"maxRamField", "8MB"},
                       {"cacheField", "0KB"},
                       {"mathSocketsField", "2"},
                       {"expansionSlotsField", "8"},
                       {"biosField", "AMI 256KB"}},
         .stretch =
             [](Component& c) {
                 auto& b = static_cast<MotherBoard&>(c);
                 b.setType(longText('T', 200));
                 b.setManufacturer(longText('M', 300));
                 b.setClockSpeed(longText('C', 13));
                 b.setLandmarkSpeed(longText('L', 13));
                 b.setMaxRam(longText('X', 11));
                 b.setRam(longText('R', 11));
                 b.setCache(longText('K', 11));
                 b.setBios(longText('B', 26));
                 // Negative counts are within the field's range of -32768 to 32767, so OK has to
                 // keep them.
                 b.setMathSockets(-3);
                 // The largest count the field accepts; the refusal of 40000 below covers the
                 // other side of the limit.
                 b.setExpansionSlots(32767);
                 b.setExactPrice(0.125);
             },
         .edits = {{"manufacturerField", "Acme Boards", {{"manufacturer", "Acme Boards"}}},
                   // The euro and Western European letters are what files hold.
                   {"biosField", "Ph\xE9nix \x80 \xA9", {{"bios", "Ph\xE9nix \x80 \xA9"}}},
                   {"cacheField", "64KB", {{"cache", "64KB"}}},
                   {"mathSocketsField", "3", {{"mathSockets", "3"}}},
                   {"priceField", "149.99", {{"exactPrice", "149.99"}}}},
         .refusals = {{"ThousandsSeparator",
                       "priceField",
                       "1,299.00",
                       "Price: \"1,299.00\" is not a number. Type it as 1299.00.",
                       "1299.00",
                       {{"exactPrice", "1299"}}},
                      {"CountBeyond16Bits",
                       "mathSocketsField",
                       "40000",
                       "Math. Socket: \"40000\" is more than the field can hold. Type a whole "
                       "number from -32768 to 32767.",
                       "4",
                       {{"mathSockets", "4"}}},
                      {"CountWithAFraction",
                       "expansionSlotsField",
                       "2.5",
                       "Expansion Slot: \"2.5\" is not a whole number. Type digits only, such "
                       "as 2.",
                       " ",
                       {{"expansionSlots", "0"}}},
                      {"CyrillicInAText",
                       "biosField",
                       QString::fromUtf8("Award Ж"),
                       unstorable("BIOS", "Ж", "U+0416"),
                       "Award",
                       {{"bios", "Award"}}}},
         .typePrompt = true},
        {.name = "FixedDrive",
         .make = made<FixedDrive>(),
         .open = [](Component& c,
                    QWidget* p) { return DiskDriveDlg::edit(static_cast<DiskDrive&>(c), p); },
         .shown = "Disk Drive Dialog",
         .opensWith = {{"priceField", "0.00   "},
                       {"nameField", "42 MegaByte Fixed Drive"},
                       {"manufacturerField", "Seagate ....."},
                       {"capacityField", "42-MB"},
                       {"accessTimeField", "28.0"},
                       {"diskSizeField", "5.25-in"}},
         .marks = {{"Fixed", true}, {"Floppy", false}},
         .stretch = stretchDrive,
         .edits = {{"nameField", "80 MB Fixed Drive", {{"name", "80 MB Fixed Drive"}}},
                   {"accessTimeField", "17.5", {{"accessTime", "17.5"}}},
                   {"diskSizeField", "3.50-in", {{"diskSize", "3.50-in"}}}},
         .refusals = {{"DecimalComma",
                       "priceField",
                       "25,50",
                       "Price: \"25,50\" is not a number. Type it as 25.50.",
                       " 25.50 ",
                       {{"exactPrice", "25.5"}}},
                      {"HugeExponent",
                       "accessTimeField",
                       "1e300",
                       "Access Time: \"1e300\" is more than the quotation can hold. Type a "
                       "number from -99999999.99 to 99999999.99.",
                       "17.5",
                       {{"accessTime", "17.5"}}},
                      {"EmojiInTheName",
                       "nameField",
                       QString::fromUtf8("Drive 😀"),
                       unstorable("Name", "😀", "U+1F600"),
                       "Drive",
                       {{"name", "Drive"}}}}},
        {.name = "FloppyDrive",
         .make = made<FloppyDrive>(),
         .open = [](Component& c,
                    QWidget* p) { return DiskDriveDlg::edit(static_cast<DiskDrive&>(c), p); },
         .shown = "Disk Drive Dialog",
         .opensWith = {{"priceField", "0.00   "},
                       {"nameField", "Panasonic Floppy Drive"},
                       {"manufacturerField", "Panasonic Electronics, Inc."},
                       {"capacityField", "1.44MB"},
                       {"accessTimeField", "48.0"},
                       {"diskSizeField", "3.50-in"}},
         .marks = {{"Floppy", true}, {"Fixed", false}},
         .stretch = stretchDrive,
         .edits = {{"capacityField", "720KB", {{"capacity", "720KB"}}},
                   {"priceField", "59.5", {{"exactPrice", "59.5"}}}},
         .refusals = {{"NoReading",
                       "priceField",
                       "59.5 each",
                       "Price: \"59.5 each\" is not a number. Type digits with a point before "
                       "the decimals, such as 1299.00.",
                       "59.5",
                       {{"exactPrice", "59.5"}}}}},
        {.name = "Monitor",
         .make = made<Monitor>(),
         .open = [](Component& c,
                    QWidget* p) { return MonitDlg::edit(static_cast<Monitor&>(c), p); },
         .shown = "Monitor   Dialog",
         .opensWith = {{"priceField", "0.00   "},
                       {"nameField", "Color Super VGA Monitor"},
                       {"manufacturerField", "Packard Bell Electronics, Inc."},
                       {"resolutionField", "1024x768"},
                       {"dotPitchField", "0.28"}},
         .stretch =
             [](Component& c) {
                 auto& m = static_cast<Monitor&>(c);
                 // Longer than a signed 16-bit length can express (32767), so a length cut to 16
                 // bits on the way through the dialog would show up.
                 m.setName(longText('N', 40000));
                 m.setManufacturer(longText('M', 36));
                 m.setResolution(longText('R', 13));
                 // Two decimals are shown, so 0.285 falls between 0.28 and 0.29 and cannot be
                 // recovered from the field's text.
                 m.setDotPitch(0.285);
                 // Rounds to zero at two decimals; storing what the field shows would lose both
                 // the amount and the sign.
                 m.setExactPrice(-0.004);
             },
         .edits = {{"resolutionField", "800x600", {{"resolution", "800x600"}}},
                   {"dotPitchField", "0.31", {{"dotPitch", "0.31"}}},
                   {"priceField", "349.95", {{"exactPrice", "349.95"}}}},
         .refusals = {{"DollarSign",
                       "priceField",
                       "$499",
                       "Price: \"$499\" is not a number. Type it as 499.",
                       "499",
                       {{"exactPrice", "499"}}},
                      {"DecimalComma",
                       "dotPitchField",
                       "0,31",
                       "Dot Pitch: \"0,31\" is not a number. Type it as 0.31.",
                       "0.31",
                       {{"dotPitch", "0.31"}}},
                      {"ArrowInAPrice",
                       "priceField",
                       QString::fromUtf8("→499"),
                       unstorable("Price", "→", "U+2192"),
                       "499",
                       {{"exactPrice", "499"}}}}},
        {.name = "KeyBoard",
         .make = made<KeyBoard>(),
         .open = asPart("KeyBoard Dialog", true),
         .shown = "KeyBoard Dialog",
         .opensWith = partOpens("101 Key Enhanced Keyboard", "Chicony Computer, Inc.", "FALSE", ""),
         .stretch = stretchPart,
         .edits = {{"quantityField", "2", {{"quantity", "2"}}},
                   {"priceField", "10.50", {{"unitPrice", "10.5"}}},
                   {"attributeValue1", "TRUE", {{"softTouch", "1"}}},
                   {"attributeValue2", "ignored", {}}},
         .refusals = {{"QuantityBeyond16Bits",
                       "quantityField",
                       "99999",
                       "Quantity: \"99999\" is more than the field can hold. Type a whole number "
                       "from -32768 to 32767.",
                       "2",
                       {{"quantity", "2"}}},
                      {"Letters",
                       "priceField",
                       "ten",
                       "Price Each: \"ten\" is not a number. Type digits with a point before the "
                       "decimals, such as 1299.00.",
                       "10.50",
                       {{"unitPrice", "10.5"}}},
                      {"CyrillicInAnExtraField",
                       "attributeValue1",
                       QString::fromUtf8("ДА"),
                       unstorable("Soft Touch", "Д", "U+0414"),
                       "TRUE",
                       {{"softTouch", "1"}}},
                      // "y" once became NO without a word.
                      {"FlagThatSaysNeitherYesNorNo",
                       "attributeValue1",
                       "y",
                       "Soft Touch: \"y\" is neither yes nor no. Type YES or NO (TRUE or FALSE "
                       "will do too, in any case), or leave it empty for NO.",
                       "yes",
                       {{"softTouch", "1"}}}}},
        {.name = "Case",
         .make = made<Case>(),
         .open = asPart("Sys. Unit Case Dialog", true),
         .shown = "Sys. Unit Case Dialog",
         .opensWith = partOpens("System Unit Case", "Any Computer, Inc.", "200", "MiniTower"),
         .stretch =
             [](Component& c) {
                 // Runs first for the values shared by all parts; only the power supply text is
                 // added for the case.
                 stretchPart(c);
                 static_cast<Case&>(c).setPowerSupply(longText('P', 60));
             },
         .edits = {{"nameField", "Big Tower", {{"name", "Big Tower"}}},
                   {"attributeValue2", "Tower", {{"sizeType", "Tower"}}}},
         .refusals = {{"CjkInTheManufacturer",
                       "manufacturerField",
                       QString::fromUtf8("中山"),
                       unstorable("Manufacturer", "中", "U+4E2D"),
                       "Acme",
                       {{"manufacturer", "Acme"}}}}},
        {.name = "Modem",
         .make = made<Modem>(),
         .open = asPart("Modem  Dialog", true),
         .shown = "Modem  Dialog",
         .opensWith =
             partOpens("Communication Device Modem", "Any Computer, Inc.", "2400-BPS", "TRUE"),
         .stretch = stretchPart,
         .edits = {{"attributeValue1", "9600-BPS", {{"speed", "9600-BPS"}}},
                   {"attributeValue2", "FALSE", {{"internal", "0"}}},
                   {"attributeValue2", "no", {{"internal", "0"}}}},
         .refusals = {{"FlagInAnotherLanguage",
                       "attributeValue2",
                       "oui",
                       "Internal: \"oui\" is neither yes nor no. Type YES or NO (TRUE or FALSE "
                       "will do too, in any case), or leave it empty for NO.",
                       "No",
                       {{"internal", "0"}}}}},
        {.name = "Mouse",
         .make = made<Mouse>(),
         .open = asPart("Mouse Dialog", true),
         .shown = "Mouse Dialog",
         .opensWith = partOpens("Pointing Device Mouse", "LogiTech, Inc.", "400 dpi", "Adjustable"),
         .stretch = stretchPart,
         .edits = {{"attributeValue1", "800 dpi", {{"resolution", "800 dpi"}}}}},
        {.name = "PrinterDevice",
         .make = made<PrinterDevice>(),
         .open = asPart("Printer Dialog", true),
         .shown = "Printer Dialog",
         .opensWith = partOpens("Printing Device Printer", "Panasonic Electronics, Inc.", "9-PIN",
                                "192/38 CPS"),
         .stretch = stretchPart,
         .edits = {{"attributeValue1", "24-PIN", {{"printerHead", "24-PIN"}}},
                   {"attributeValue2", "300 CPS", {{"speed", "300 CPS"}}}}},
        {.name = "OtherUpgrade",
         .make = made<OtherParts>(),
         .open = asPart("Other Parts Dialog", false),
         .shown = "Other Parts Dialog",
         .opensWith = partOpens("", "Any Computer, Inc.", "", ""),
         .stretch = stretchPart,
         .edits = {{"nameField", "Tape Drive", {{"name", "Tape Drive"}}},
                   {"quantityField", "3", {{"quantity", "3"}}}}},
    };
}

// Tests follow one order: make the component, script the user, then call open(). The dialog runs
// inside open() and takes its answers from the script, so whatever is queued later comes too late.
class ComponentDialogTest : public DialogTestEnv, public ::testing::TestWithParam<DialogCase> {
protected:
    /// Answers the motherboard's type prompt with OK, keeping the offered type.
    void acceptTypePrompt() {
        // Call this before expectTheDialog(), since the prompt is the first window to open. For
        // cases without a prompt it queues nothing.
        if (GetParam().typePrompt)
            user.expectInput(kTypePrompt).pressOk();
    }
    // Hands back the queued step itself, so further typing and checks can be added to it until
    // open() runs.
    UserPlayer::Step& expectTheDialog() { return user.expectDialog(GetParam().shown); }
    enum class Accept { Ok, Enter };
    /// Types the case's edits, presses OK (or Enter in the last field edited), and expects
    /// exactly those fields changed.
    void expectOkStoresExactlyTheEdits(Component& component, Accept accept = Accept::Ok) {
        // Taken from the component as it comes in, stretched or new, so fields that are not edited
        // are compared with their exact stored values and not with what was shown.
        Snapshot expected = snapshot(component);
        acceptTypePrompt();
        UserPlayer::Step& step = expectTheDialog();
        // Typing and expectation grow side by side. For the keyboard this ends with quantity 2,
        // unit price 10.5 and soft touch 1, while "ignored" adds nothing to the expectation.
        for (const Edit& edit : GetParam().edits) {
            step.field(edit.field).typeOver(edit.typed);
            expected = changed(expected, edit.changes);
        }
        // No field is named here: Enter goes to the last one typed in, which keeps the focus.
        if (accept == Accept::Enter)
            step.pressEnter();
        else
            step.pressOk();
        EXPECT_EQ(open(component), Outcome::Accepted);
        EXPECT_EQ(snapshot(component), expected);
    }
    /// Types over every field, then leaves as `leave` plays it; expects nothing stored.
    void expectEditsLost(const std::function<void(UserPlayer::Step&)>& leave) {
        // The caller passes the way out, Escape or Enter on Cancel, and the rest is shared. The
        // component comes straight from `make`, so the loss is measured against its defaults.
        const DialogCase& c = GetParam();
        auto component = c.make();
        const Snapshot before = snapshot(*component);
        acceptTypePrompt();
        UserPlayer::Step& step = expectTheDialog();
        // "7" reads as a number as well as a text. If the way out acted as OK by mistake, number
        // fields would store it instead of refusing it, and the snapshots would differ.
        for (const auto& [field, text] : c.opensWith)
            step.field(field).typeOver("7");
        leave(step);
        EXPECT_EQ(open(*component), Outcome::Cancelled);
        EXPECT_EQ(snapshot(*component), before);
    }
    // Finishes the script after the dialog has closed and before the caller looks at the
    // component. The outcome is kept aside so that the caller can still check it.
    Outcome open(Component& component) {
        const Outcome result = GetParam().open(component, &parent);
        user.finish();
        return result;
    }
};

// Runs on an unstretched component, because `opensWith` lists the texts of a new one.
TEST_P(ComponentDialogTest, OpensANewComponentWithItsValuesAndTheFocusInThePrice) {
    const DialogCase& c = GetParam();
    auto component = c.make();
    acceptTypePrompt();
    UserPlayer::Step& step = expectTheDialog().hasFocus("priceField");
    for (const auto& [field, text] : c.opensWith)
        step.field(field).hasText(text);
    // With the whole price selected, the first key typed replaces it.
    step.field("priceField").hasAllSelected();
    // Texts longer than their fields still show their beginning.
    step.inspect([](QWidget* window) {
        for (auto* line : window->findChildren<EditLine*>())
            EXPECT_EQ(line->cursorPosition(), 0) << line->objectName().toStdString();
    });
    // For the fixed drive this expects "Fixed" marked and "Floppy" not; dialogs without check
    // boxes have an empty list and skip the loop.
    for (const auto& [label, marked] : c.marks)
        step.isChecked(label, marked);
    step.pressCancel();
    EXPECT_EQ(open(*component), Outcome::Cancelled);
}

// Assistive tools read every field by its label, and name a field that has none as unused.
TEST_P(ComponentDialogTest, EveryFieldIsNamedByItsLabel) {
    // A control without an accessible interface yields an empty name, so it fails the comparisons
    // below instead of crashing on a null pointer.
    const auto spoken = [](QWidget* control) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    auto component = GetParam().make();
    acceptTypePrompt();
    expectTheDialog()
        .inspect([&](QWidget* window) {
            const QList<TextBox*> labels = window->findChildren<TextBox*>();
            for (EditLine* field : window->findChildren<EditLine*>()) {
                SCOPED_TRACE(field->objectName().toStdString());
                // The buddy link ties a label to its field, so a label that merely stands beside
                // the field does not count.
                const auto label = std::find_if(labels.begin(), labels.end(), [&](TextBox* box) {
                    return box->buddy() == field;
                });
                // Must stop here, as the next line dereferences the iterator. It returns from the
                // inspecting function only, so the script goes on to Cancel and the dialog still
                // closes.
                ASSERT_NE(label, labels.end()) << "no label has the field as its buddy";
                QString name = (*label)->text();
                // The colon belongs to the drawing, not to the name: "LandMarkSpeed:" has to be
                // spoken as "LandMarkSpeed". A label left empty calls for "Unused field".
                if (name.endsWith(':'))
                    name.chop(1);
                EXPECT_EQ(spoken(field), name.isEmpty() ? QString("Unused field") : name);
            }
            for (auto* control : window->findChildren<QAbstractButton*>())
                EXPECT_FALSE(spoken(control).isEmpty()) << control->text().toStdString();
        })
        .pressCancel();
    EXPECT_EQ(open(*component), Outcome::Cancelled);
}

TEST_P(ComponentDialogTest, OkWithoutChangesKeepsEveryValueExactly) {
    auto component = GetParam().make();
    // Stretching comes before the snapshot, so the long texts and the in-between numbers are the
    // values that must survive.
    GetParam().stretch(*component);
    const Snapshot before = snapshot(*component);
    acceptTypePrompt();
    expectTheDialog().pressOk();
    EXPECT_EQ(open(*component), Outcome::Accepted);
    EXPECT_EQ(snapshot(*component), before);
}

// Starts from the defaults, so a failure here and not in the stretched variant below points at the
// edits themselves.
TEST_P(ComponentDialogTest, OkStoresExactlyTheEditedFields) {
    auto component = GetParam().make();
    expectOkStoresExactlyTheEdits(*component);
}

// Numbers shown rounded (a price of 0.125 shows as 0.13) keep their exact value while
// other fields are edited.
TEST_P(ComponentDialogTest, OkWithEditsKeepsTheUntouchedFieldsExactly) {
    auto component = GetParam().make();
    GetParam().stretch(*component);
    expectOkStoresExactlyTheEdits(*component);
}

TEST_P(ComponentDialogTest, CancelAfterEditingEverythingChangesNothing) {
    const DialogCase& c = GetParam();
    auto component = c.make();
    const Snapshot before = snapshot(*component);
    // Here the prompt is answered with a new type and OK. That answer was accepted in its own
    // window, and yet cancelling the dialog afterwards must lose it too.
    if (c.typePrompt)
        user.expectInput(kTypePrompt).typeOver("80486-33 CPU").pressOk();
    UserPlayer::Step& step = expectTheDialog();
    for (const auto& [field, text] : c.opensWith)
        step.field(field).typeOver("9x");
    // In both drive cases the unmarked box comes last in the list, so the last click lands on the
    // other kind of drive, and Cancel must drop that as well.
    for (const auto& [label, marked] : c.marks)
        step.click(label);
    step.pressCancel();
    EXPECT_EQ(open(*component), Outcome::Cancelled);
    EXPECT_EQ(snapshot(*component), before);
}

// From the keyboard alone: Enter in a field does what OK does, with the same checks.
TEST_P(ComponentDialogTest, EnterInAFieldStoresExactlyTheEditsAsOkDoes) {
    auto component = GetParam().make();
    // The stretched values matter here too: Enter must leave untouched fields as exact as OK does.
    GetParam().stretch(*component);
    expectOkStoresExactlyTheEdits(*component, Accept::Enter);
}

// OK is drawn as the default; Escape leaves as Cancel does.
TEST_P(ComponentDialogTest, OkIsTheDefaultAndEscapeLosesTheEdits) {
    expectEditsLost([](UserPlayer::Step& step) {
        step.inspect([](QWidget* window) {
                // Checks both directions: the OK button is the default, and no other push button
                // is.
                for (auto* button : window->findChildren<PushButton*>())
                    EXPECT_EQ(button->isDefault(), button->text() == "OK")
                        << button->text().toStdString();
            })
            .pressKey(Qt::Key_Escape);
    });
}

// Enter on a button the dealer moved to presses that button, as Space does.
TEST_P(ComponentDialogTest, EnterOnCancelCancels) {
    expectEditsLost([](UserPlayer::Step& step) {
        step.inspect([](QWidget* window) {
                // Moves the focus off the edited field, so the Enter that follows reaches Cancel.
                // Were it to trigger the default button instead, OK would store the typed "7".
                for (auto* button : window->findChildren<PushButton*>())
                    if (button->text() == "Cancel")
                        button->setFocus();
            })
            .pressEnter();
    });
}

TEST_P(ComponentDialogTest, TabFollowsTheCreationOrderFromThePriceAndWraps) {
    auto component = GetParam().make();
    acceptTypePrompt();
    expectTheDialog()
        .inspect([](QWidget* window) {
            // Collects the enabled fields and buttons in the order controlsOf() gives them; labels
            // and disabled controls are left out because Tab does not stop at them.
            std::vector<QWidget*> order;
            for (QWidget* control : controlsOf(window))
                if ((qobject_cast<EditLine*>(control) || qobject_cast<QAbstractButton*>(control)) &&
                    control->isEnabled())
                    order.push_back(control);
            // front() and back() below need at least one control.
            ASSERT_FALSE(order.empty());
            EXPECT_EQ(window->focusWidget(), order.front());
            // Runs up to and including the count, so that the last Tab tests the wrap. With three
            // controls the expected stops are 1, 2 and, since 3 % 3 is 0, the first again.
            for (std::size_t i = 1; i <= order.size(); ++i) {
                // The key goes to whichever control has the focus at that moment, so each step
                // starts where the one before it ended.
                QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(window->focusWidget(), order[i % order.size()]) << "after Tab " << i;
            }
            // Qt reports Shift+Tab as a key of its own, Key_Backtab. The loop ended on the first
            // control, so one step back has to wrap to the last.
            QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(window->focusWidget(), order.back()) << "after Shift+Tab";
        })
        .pressCancel();
    EXPECT_EQ(open(*component), Outcome::Cancelled);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ComponentDialogTest, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// Holds copies of both parts, as the table from cases() is gone by the time the tests run.
struct RefusalCase {
    DialogCase dialog;
    Refusal refusal;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.dialog.name << " " << c.refusal.name;
}

// Flattens the table into one pair per refusal: the motherboard gives four, while the mouse, which
// lists none, gives no test here. The loop references point into a temporary table, so push_back()
// has to copy them.
std::vector<RefusalCase> refusalCases() {
    std::vector<RefusalCase> all;
    for (const DialogCase& dialog : cases())
        for (const Refusal& refusal : dialog.refusals)
            all.push_back({dialog, refusal});
    return all;
}

// Has a parameter type of its own, so it cannot use the helpers of ComponentDialogTest; the tests
// below answer the type prompt, open the dialog and finish the script themselves.
class RefusedFieldTest : public DialogTestEnv, public ::testing::TestWithParam<RefusalCase> {};

// OK on a text that is not what its field holds says so, keeps the dialog open with the text
// as typed and the focus on it, and changes nothing until the dealer corrects it.
TEST_P(RefusedFieldTest, KeepsTheDialogOpenAndChangesNothingUntilCorrected) {
    const DialogCase& c = GetParam().dialog;
    const Refusal& r = GetParam().refusal;
    auto component = c.make();
    // Serves twice: the component must still equal it while the dialog stays open after the
    // refusal, and it is the base for the expected values at the end.
    const Snapshot before = snapshot(*component);
    if (c.typePrompt)
        user.expectInput(kTypePrompt).pressOk();
    // One step covers the refusal and the recovery, because the same dialog stays open throughout.
    // The refused text must be left selected, so that the corrected one replaces it.
    user.expectDialog(c.shown)
        .field(r.field)
        .typeOver(r.typed)
        .click("OK")
        .inspect([&](QWidget* window) {
            // Played after the alert has been answered, while open() has not yet returned. This is
            // the moment at which an early store into the component would be seen.
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(snapshot(*component), before);
        })
        .hasFocus(r.field)
        .field(r.field)
        .hasText(r.typed)
        .hasAllSelected()
        .typeOver(r.corrected)
        .pressOk();
    // Queued after the dialog because it is the second of the two to open, although it comes up
    // while the dialog's own steps are still being played.
    user.expectBox("ALERT!", r.message).pressOk();
    EXPECT_EQ(c.open(*component, &parent), Outcome::Accepted);
    user.finish();
    // For "2.5" in the expansion slots, corrected to a blank, the only difference allowed is a
    // stored 0; a trace of the refused text in another value would fail here.
    EXPECT_EQ(snapshot(*component), changed(before, r.changes));
}

// Enter checks every field as OK does.
TEST_P(RefusedFieldTest, EnterRefusesWhatOkRefuses) {
    const DialogCase& c = GetParam().dialog;
    const Refusal& r = GetParam().refusal;
    auto component = c.make();
    const Snapshot before = snapshot(*component);
    if (c.typePrompt)
        user.expectInput(kTypePrompt).pressOk();
    // Both tries use Enter. The second works without moving back, since the refusal has to leave
    // the focus in the same field.
    user.expectDialog(c.shown)
        .field(r.field)
        .typeOver(r.typed)
        .pressEnter()
        .inspect([&](QWidget* window) {
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(snapshot(*component), before);
        })
        .hasFocus(r.field)
        .field(r.field)
        .typeOver(r.corrected)
        .pressEnter();
    user.expectBox("ALERT!", r.message).pressOk();
    EXPECT_EQ(c.open(*component, &parent), Outcome::Accepted);
    user.finish();
    // Ends with the same expectation as the OK variant, so the two ways of accepting cannot drift
    // apart in what they store.
    EXPECT_EQ(snapshot(*component), changed(before, r.changes));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, RefusedFieldTest, ::testing::ValuesIn(refusalCases()),
                         [](const auto& info) {
                             // The dialog's name is needed in front: "DecimalComma" occurs for
                             // both the fixed drive and the monitor, and test names must be
                             // unique.
                             return info.param.dialog.name + "_" + info.param.refusal.name;
                         });

} // namespace
} // namespace zarv::test
