/*
 * Checks the values components hold, as opposed to the lines they print. It covers the defaults
 * set by initialize(), the blank state before it, and the attribute lists through which a part's
 * extra fields are read and written as texts. A further check walks each part's field list with a
 * collecting visitor and compares the names with the default and catalogue tables, which refer to
 * fields by text and so could drift apart from the classes without a compile error.
 */
#include "model/DiskDrive.h"
#include "model/KindFields.h"
#include "model/Monitor.h"
#include "model/MotherBoard.h"
#include "model/PartsWithExtras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {
namespace {

using Texts = std::vector<std::string>;

// These values appear in no report line, so the report tests would not notice if they changed.
TEST(NewComponents, HoldTheDefaultsNoQuotationLineShows) {
    FixedDrive drive;
    drive.initialize();
    EXPECT_EQ(drive.isFloppy(), 0);
    EXPECT_EQ(drive.spareObject1(), nullptr);
    EXPECT_EQ(drive.spareObject2(), nullptr);
    FloppyDrive floppy;
    floppy.initialize();
    EXPECT_EQ(floppy.mediaCapacity(), "1.44MB");
    Monitor monitor;
    monitor.initialize();
    EXPECT_EQ(monitor.reservedText(), nullptr);
    OtherParts part;
    part.initialize();
    EXPECT_TRUE(part.attributes().empty());
}

/// The names of the fields a part's field list visits.
struct FieldNames {
    // Views do not own their characters, so the names a field list passes in must outlive this
    // collector.
    std::vector<std::string_view> names;
    // One method for each sort of field a list can announce. The value is ignored and only the
    // name kept; a field list that announces a new sort will not compile here until a method for
    // it is added.
    template <class Field> void text(const char* name, Field&) { names.emplace_back(name); }
    template <class Field> void real(const char* name, Field&) { names.emplace_back(name); }
    template <class Field> void count(const char* name, Field&) { names.emplace_back(name); }
    template <class Field> void flag(const char* name, Field&) { names.emplace_back(name); }
    template <class Field> void object(const char* name, Field&) { names.emplace_back(name); }
    template <class Field> void textObject(const char* name, Field&) { names.emplace_back(name); }
};

// The part is left blank because only its field names matter, not its values.
template <class Part> void expectDefaultsNameItsFields() {
    Part part;
    FieldNames visited;
    part.fields(visited);
    const auto has = [&](std::string_view name) {
        return std::find(visited.names.begin(), visited.names.end(), name) != visited.names.end();
    };
    // Defaults are matched by the exact field name.
    for (const FieldDefault& given : newPartOf(part.kind()).more)
        EXPECT_TRUE(has(given.name))
            << part.className() << " has no field " << given.name << " to take its default";
    // Catalogue fields are matched by key, so each visited name goes through catalogueKey first.
    for (const KindField& own : fieldsOf(part.kind()))
        EXPECT_TRUE(
            std::any_of(visited.names.begin(), visited.names.end(),
                        [&](std::string_view name) { return catalogueKey(name) == own.key; }))
            << part.className() << " has no field keyed " << own.key;
}

// The kinds are listed by hand; a new part class is checked only once it has a line here.
TEST(NewComponents, EveryDefaultNamesAFieldOfItsPart) {
    expectDefaultsNameItsFields<MotherBoard>();
    expectDefaultsNameItsFields<Monitor>();
    expectDefaultsNameItsFields<FixedDrive>();
    expectDefaultsNameItsFields<FloppyDrive>();
    expectDefaultsNameItsFields<KeyBoard>();
    expectDefaultsNameItsFields<Case>();
    expectDefaultsNameItsFields<Mouse>();
    expectDefaultsNameItsFields<PrinterDevice>();
    expectDefaultsNameItsFields<Modem>();
    expectDefaultsNameItsFields<OtherParts>();
}

// Labels and values alternate, the label first. A flag is given as TRUE or FALSE here, although
// the keyboard's report line says YES or NO for the same field.
TEST(OtherPartsAttributes, ListsLabelsAndValues) {
    Case unitCase;
    unitCase.initialize();
    KeyBoard keyboard;
    keyboard.initialize();
    Modem modem;
    modem.initialize();
    Mouse mouse;
    mouse.initialize();
    PrinterDevice printer;
    printer.initialize();
    EXPECT_EQ(unitCase.attributes(), (Texts{"Power Sup:", "200", "Size Type:", "MiniTower"}));
    EXPECT_EQ(keyboard.attributes(), (Texts{"Soft Touch:", "FALSE"}));
    EXPECT_EQ(modem.attributes(), (Texts{"Speed:", "2400-BPS", "Internal:", "TRUE"}));
    EXPECT_EQ(mouse.attributes(), (Texts{"Resolution:", "400 dpi", "Speed:", "Adjustable"}));
    EXPECT_EQ(printer.attributes(), (Texts{"Prn Head:", "9-PIN", "Speed:", "192/38 CPS"}));
}

// setAttributes takes the values alone, by position and without the labels that attributes()
// returns, so the result of one cannot be passed straight to the other.
TEST(OtherPartsAttributes, SetTakesValuesBackWholeAndFlagsFromYesOrNo) {
    Case unitCase;
    unitCase.initialize();
    // All 70 characters must be kept. The limit of 36 belongs to the report line, and applying it
    // here would lose text when a part is edited.
    unitCase.setAttributes({std::string(70, 'p'), "Tower"});
    EXPECT_EQ(unitCase.powerSupply(), std::string(70, 'p'))
        << "a long loaded text comes back whole";
    EXPECT_EQ(unitCase.sizeType(), "Tower");
    unitCase.setAttributes({"250"});
    EXPECT_EQ(unitCase.powerSupply(), "250");
    EXPECT_EQ(unitCase.sizeType(), "Tower") << "a value not given leaves its field";

    KeyBoard keyboard;
    keyboard.initialize();
    // A keyboard has one attribute, so the second value is dropped.
    keyboard.setAttributes({"TRUE", "ignored"});
    EXPECT_EQ(keyboard.softTouch(), 1);
    keyboard.setAttributes({"no"});
    EXPECT_EQ(keyboard.softTouch(), 0);
    keyboard.setAttributes({"yes"});
    EXPECT_EQ(keyboard.softTouch(), 1);
    // The flag is 1 beforehand, so reading an unknown word as NO would show up here.
    keyboard.setAttributes({"oui"});
    EXPECT_EQ(keyboard.softTouch(), 1) << "what says neither leaves the flag";
    EXPECT_EQ(keyboard.flagAttributes(), std::vector<bool>{true});

    Modem modem;
    modem.initialize();
    // An empty text counts as NO: the modem's flag starts as TRUE and ends as 0.
    modem.setAttributes({"9600-BPS", ""});
    EXPECT_EQ(modem.speed(), "9600-BPS");
    EXPECT_EQ(modem.internal(), 0);
    // One entry for each attribute, true where it is a flag: the speed is a text, the second is
    // yes or no.
    EXPECT_EQ(modem.flagAttributes(), (std::vector<bool>{false, true}));

    Mouse mouse;
    mouse.initialize();
    // Equal texts must still reach both fields.
    mouse.setAttributes({"same", "same"});
    EXPECT_EQ(mouse.resolution(), "same");
    EXPECT_EQ(mouse.speed(), "same");

    PrinterDevice printer;
    printer.initialize();
    printer.setAttributes({"24-PIN", "300 CPS"});
    EXPECT_EQ(printer.printerHead(), "24-PIN");
    EXPECT_EQ(printer.speed(), "300 CPS");
}

// Constructing gives zeros and empty texts; even a FloppyDrive has its floppy flag at 0 until it
// is initialised.
TEST(BlankComponents, HoldNoDefaults) {
    const MotherBoard board;
    EXPECT_EQ(board.type(), "");
    EXPECT_EQ(board.mathSockets(), 0);
    const Monitor monitor;
    EXPECT_EQ(monitor.dotPitch(), 0.0);
    EXPECT_EQ(monitor.screenSize(), "");
    const FloppyDrive floppy;
    EXPECT_EQ(floppy.isFloppy(), 0);
    EXPECT_EQ(floppy.mediaCapacity(), "");
    const Modem modem;
    EXPECT_EQ(modem.quantity(), 0);
    EXPECT_EQ(modem.internal(), 0);
    EXPECT_EQ(modem.manufacturer(), "");
}

} // namespace
} // namespace zarv
