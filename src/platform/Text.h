#pragma once

#include "model/Result.h"

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace zarv {

/// Unicode text for Qt from the model's Windows-1252 text.
QString toQt(std::string_view text1252);
/// The failure's words (UTF-8) for a box.
QString toQt(const Failure& failure);
/// Windows-1252 text for the model; a character the code page lacks becomes "?". Only for
/// texts the program made itself: what the user typed goes through `typedText`.
std::string fromQt(const QString& text);
/// Windows-1252 text for the model, or the first character the code page lacks.
[[nodiscard]] Result<std::string, char32_t> typedText(const QString& text);
/// What the user is told when the field `field` holds `character`, which Windows-1252 lacks.
QString unstorableCharacter(std::string_view field, char32_t character);

/// A path for the file system from a Qt path (the file system's own encoding, not Windows-1252).
std::filesystem::path toPath(const QString& path);
/// A Qt path from a path of the file system.
QString fromPath(const std::filesystem::path& path);
/// A path for the file system from a typed Windows-1252 file name.
std::filesystem::path pathFrom1252(std::string_view name1252);

} // namespace zarv
