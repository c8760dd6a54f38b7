#pragma once

#include <string>
#include <string_view>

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
    /// The shown value while the text is untouched, otherwise the number typed.
    double takeBack() const;

private:
    EditLine* field_ = nullptr;
    std::string shown_;
    double value_ = 0.0;
};

} // namespace zarv
