/*
 * Shows texts and numbers in edit lines, takes them back on OK and words the message for an entry
 * that cannot be taken. A number's exact value is kept beside its displayed text, so rounding for
 * display does not change a value left alone. `FieldCheck` returns an empty or zero value for a
 * refused field and remembers the first refusal. `tellRefusal` must therefore be asked before
 * anything is stored, or those substitutes would end up in the part.
 */
#include "dialogs/Fields.h"

#include "platform/Boxes.h"
#include "platform/Controls.h"
#include "platform/Text.h"

#include <QCoreApplication>

#include <cstdio>

namespace zarv {
namespace {

// A text a dealer cannot read whole in a box is shown by its beginning.
constexpr std::size_t kQuotedChars = 40;

void showWhole(EditLine& field, std::string_view text) {
    // A file may hold texts longer than a field takes by default; showing them cut would
    // store them cut on OK.
    if (text.size() > static_cast<std::size_t>(field.maxLength()))
        field.setMaxLength(static_cast<int>(text.size()));
    // The limit has to be raised by now, because a line edit cuts a text to the limit in force
    // when it is set.
    field.setValue(text);
}

std::string quoted(std::string_view typed) {
    const auto first = typed.find_first_not_of(" \t");
    const auto last = typed.find_last_not_of(" \t");
    // A blank entry has no first character to cut from, and `substr` would throw on `npos`; it is
    // quoted as an empty pair of marks instead.
    typed = first == std::string_view::npos ? std::string_view()
                                            : typed.substr(first, last - first + 1);
    if (typed.size() > kQuotedChars)
        return "\"" + std::string(typed.substr(0, kQuotedChars)) + "...\"";
    return "\"" + std::string(typed) + "\"";
}

QString decimalRange() {
    char low[32], high[32];
    std::snprintf(low, sizeof low, "%.2f", -kLargestDecimal);
    std::snprintf(high, sizeof high, "%.2f", kLargestDecimal);
    return QCoreApplication::translate("Dialogs", "from %1 to %2").arg(low, high);
}

} // namespace

void showText(EditLine& field, std::string_view text) {
    showWhole(field, text);
    // A text longer than its field would otherwise open scrolled to its end.
    field.setCursorPosition(0);
}

void showSelected(EditLine& field, std::string_view text) {
    showWhole(field, text);
    // Selecting backwards leaves the cursor, and so the view, at the start.
    const auto length = static_cast<int>(field.text().size());
    // The length is taken from the field's own text, as selections count its characters and not
    // the bytes of `text`. For five characters this selects from 5 back to 0.
    field.setSelection(length, -length);
}

// Has to run before `takeBack`, which relies on the field, the value and the text remembered here.
void ExactNumber::show(EditLine& field, double value, Format format, Selection selection) {
    field_ = &field;
    value_ = value;
    shown_ = format(value);
    if (selection == Selection::All)
        showSelected(field, shown_);
    else
        showText(field, shown_);
}

Result<double, NumberProblem> ExactNumber::takeBack() const {
    const std::string typed = field_->value();
    // An access time of 8.33 is shown as "8.3"; left as it is, it comes back as 8.33, while "8.4"
    // typed over it is parsed. Typing the shown text again counts as unchanged.
    if (typed == shown_)
        return value_;
    return readDecimal(typed);
}

QString numberRefusal(std::string_view label, std::string_view typed, NumberProblem problem,
                      bool whole) {
    // One pass of arg, so that a "%3" the dealer typed stays as typed.
    const auto told = [&](const char* why, const QString& more = QString()) {
        const QString text = QCoreApplication::translate("Dialogs", why);
        if (more.isEmpty())
            return text.arg(toQt(label), toQt(quoted(typed)));
        return text.arg(toQt(label), toQt(quoted(typed)), more);
    };
    switch (problem) {
    case NumberProblem::NotWhole:
        return told(QT_TRANSLATE_NOOP(
            "Dialogs", "%1: %2 is not a whole number. Type digits only, such as 2."));
    case NumberProblem::OutOfRange:
        if (whole)
            return told(QT_TRANSLATE_NOOP(
                "Dialogs",
                "%1: %2 is more than the field can hold. Type a whole number from -32768 "
                "to 32767."));
        return told(QT_TRANSLATE_NOOP(
                        "Dialogs", "%1: %2 is more than the quotation can hold. Type a number %3."),
                    decimalRange());
    // Leaves the switch, so that the entry is first tried for a number it may have been meant as,
    // and a general hint is given only when there is none.
    case NumberProblem::NotANumber:
        break;
    }
    if (const auto meant = numberMeant(typed, whole))
        return told(QT_TRANSLATE_NOOP("Dialogs", "%1: %2 is not a number. Type it as %3."),
                    toQt(*meant));
    if (whole)
        return told(
            QT_TRANSLATE_NOOP("Dialogs", "%1: %2 is not a number. Type digits only, such as 2."));
    return told(QT_TRANSLATE_NOOP(
        "Dialogs", "%1: %2 is not a number. Type digits with a point before the decimals, such as "
                   "1299.00."));
}

// Runs before any parsing and records its own refusal, so callers that get nothing back only
// return their substitute value.
std::optional<std::string> FieldCheck::storable(EditLine& field, std::string_view label) {
    auto typed = typedText(field.text());
    if (!typed) {
        refuse(field, unstorableCharacter(label, typed.reason()));
        return std::nullopt;
    }
    return std::move(*typed);
}

std::string FieldCheck::text(EditLine& field, std::string_view label) {
    return storable(field, label).value_or(std::string());
}

double FieldCheck::number(const ExactNumber& field, std::string_view label) {
    const auto typed = storable(field.field(), label);
    if (!typed)
        return 0.0;
    // The value comes from the field's `ExactNumber`, not from `typed`, so an unchanged number
    // keeps its full precision; `typed` only serves the message.
    const auto value = field.takeBack();
    if (value)
        return *value;
    refuse(field.field(), numberRefusal(label, *typed, value.reason(), false));
    return 0.0;
}

std::int16_t FieldCheck::count(EditLine& field, std::string_view label) {
    const auto typed = storable(field, label);
    if (!typed)
        return 0;
    const auto value = readCount(*typed);
    if (value)
        return *value;
    refuse(field, numberRefusal(label, *typed, value.reason(), true));
    return 0;
}

// Hands back the text as typed, not a yes or no; `readFlag` is used only to test it.
std::string FieldCheck::flag(EditLine& field, std::string_view label) {
    auto typed = storable(field, label);
    if (!typed)
        return {};
    if (readFlag(*typed))
        return std::move(*typed);
    refuse(field, QCoreApplication::translate("Dialogs",
                                              "%1: %2 is neither yes nor no. Type YES or NO (TRUE "
                                              "or FALSE will do too, in any case), or leave it "
                                              "empty for NO.")
                      .arg(toQt(label), toQt(quoted(std::string_view(*typed)))));
    return {};
}

// Later refusals are dropped, so the order in which fields are checked decides the message. If the
// name and then the price are refused, the dealer is told about the name.
void FieldCheck::refuse(EditLine& field, const QString& why) {
    if (refused_)
        return;
    refused_ = &field;
    why_ = why;
}

bool FieldCheck::tellRefusal() {
    if (!refused_)
        return false;
    showAlert(dialog_, why_);
    // Done after the alert, so that the dealer returns to the refused field with its text selected
    // and can type over it at once.
    refused_->setFocus();
    refused_->selectAll();
    return true;
}

} // namespace zarv
