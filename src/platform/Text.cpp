/*
 * Converts text between Windows-1252 bytes and Qt strings, and file paths between native bytes and
 * Qt strings. Going back to bytes, `fromQt` loses what the code page lacks, while `typedText`
 * refuses it and hands back the character for `unstorableCharacter` to report. No state is kept
 * between calls.
 */
#include "platform/Text.h"

#include "model/CodePage.h"

#include <QCoreApplication>
#include <QFile>

namespace zarv {

QString toQt(std::string_view text1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(text1252.size()));
    for (char ch : text1252)
        out.append(
            QChar(static_cast<char16_t>(codepage::toUnicode(static_cast<unsigned char>(ch)))));
    return out;
}

// Unlike the overload above, this reads the text as UTF-8.
QString toQt(const Failure& failure) {
    return QString::fromStdString(failure.text);
}

std::string fromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Whole code points, not UTF-16 units, so a surrogate pair becomes one question mark, not two.
    for (char32_t c : text.toUcs4())
        out.push_back(static_cast<char>(codepage::fromUnicode(c).value_or('?')));
    return out;
}

Result<std::string, char32_t> typedText(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t c : text.toUcs4()) {
        const auto byte = codepage::fromUnicode(c);
        if (!byte)
            return Failed{c};
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

QString unstorableCharacter(std::string_view field, char32_t character) {
    const QString shown = QString::fromUcs4(&character, 1);
    // Padded to four hex digits: 0x3B1 gives U+03B1.
    const QString code =
        QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
    // One `arg` call fills all three places at once, so a "%2" inside the field name stays as it
    // is.
    return QCoreApplication::translate("zarv::Text",
                                       "%1: the character \"%2\" (%3) cannot be stored. "
                                       "Configuration files hold only the letters and signs of "
                                       "Western European languages.")
        .arg(toQt(field), shown, code);
}

std::filesystem::path toPath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::filesystem::path(
        std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString fromPath(const std::filesystem::path& path) {
    const std::string& bytes = path.native();
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::filesystem::path pathFrom1252(std::string_view name1252) {
    return toPath(toQt(name1252));
}

} // namespace zarv
