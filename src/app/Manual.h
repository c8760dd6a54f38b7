#pragma once

#include "platform/HelpWindow.h"

#include <span>
#include <string_view>

namespace zarv {

/// The languages the manual is written in.
enum class ManualLanguage { English, French };

/// The program's manual (Markdown, UTF-8), as docs/manual.md (English) and
/// docs/manual.fr_CA.md (French) hold it.
[[nodiscard]] std::string_view manual(ManualLanguage language = ManualLanguage::English);
/// The section F1 opens in each kind of dialog, headed as the manual in `language` heads it.
[[nodiscard]] std::span<const HelpTopic> manualTopics(ManualLanguage language);
/// The manual's language for the texts the program shows now: French when its catalogue
/// translates them into French, English otherwise.
[[nodiscard]] ManualLanguage shownLanguage();
/// Gives the help window the manual in the language the program speaks, and the section each
/// dialog's F1 opens.
void installManual();

} // namespace zarv
