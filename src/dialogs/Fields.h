#pragma once

#include "model/NumberText.h"
#include "model/Result.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace zarv {

class EditLine;

/// Shows `text` in `field` scrolled to its first character, where the dealer starts reading.
void showText(EditLine& field, std::string_view text);
/// Shows `text` in `field` wholly selected, scrolled to its first character, so that
/// typing replaces it.
void showSelected(EditLine& field, std::string_view text);

/// A number field that gives back the exact value it was shown with while its text is left
/// as shown: a price of 0.125 shows as 0.13, and OK must not make it 0.13.
class ExactNumber final {
public:
    /// How a value is laid out in the field.
    using Format = std::string (*)(double);
    enum class Selection { None, All };

    /// Shows `value` in `field` as `format` lays it out.
    void show(EditLine& field, double value, Format format, Selection selection = Selection::None);
    /// The field it was shown in.
    EditLine& field() const { return *field_; }
    /// The shown value while the text is untouched, otherwise the number typed.
    Result<double, NumberProblem> takeBack() const;

private:
    EditLine* field_ = nullptr;
    std::string shown_;
    double value_ = 0.0;
};

/// What the dealer is told about a number text that was refused.
QString numberRefusal(std::string_view label, std::string_view typed, NumberProblem problem,
                      bool whole);

/// Takes a dialog's fields back on OK. Every field is read; the first one that cannot be
/// taken is remembered, so that `tellRefusal` can say why and put the focus there while
/// the dialog stays open with everything as typed.
class FieldCheck final {
public:
    explicit FieldCheck(QWidget* dialog) : dialog_(dialog) {}

    /// A text field, labelled `label` in messages; empty when refused.
    std::string text(EditLine& field, std::string_view label);
    /// An exact number field; 0.0 when refused.
    double number(const ExactNumber& field, std::string_view label);
    /// A count or quantity field; 0 when refused.
    std::int16_t count(EditLine& field, std::string_view label);
    /// A flag field, whose text `readFlag` must read; its text, empty when refused.
    std::string flag(EditLine& field, std::string_view label);

    /// Shows why the first refused field was refused and puts the focus in it, with its text
    /// selected; false when every field was taken.
    [[nodiscard]] bool tellRefusal();

private:
    /// The field's text when Windows-1252 holds it.
    std::optional<std::string> storable(EditLine& field, std::string_view label);
    void refuse(EditLine& field, const QString& why);

    QWidget* dialog_;
    EditLine* refused_ = nullptr;
    QString why_;
};

} // namespace zarv
