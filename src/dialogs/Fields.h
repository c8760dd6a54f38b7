#pragma once

#include <string_view>

namespace zarv {

class EditLine;

/// Shows `text` in `field` scrolled to its first character, where the dealer starts reading.
void showText(EditLine& field, std::string_view text);
/// Shows `text` in `field` wholly selected, scrolled to its first character, so that
/// typing replaces it.
void showSelected(EditLine& field, std::string_view text);

} // namespace zarv
