#include "platform/Text.h"

#include <QFile>

#include <array>
#include <optional>

namespace zarv {
namespace {

// Bytes 0x80 to 0x9F; the five the code page leaves undefined keep their C1 code point so that
// they survive a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of `c`, or nothing when the code page lacks it.
std::optional<char> toByte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

} // namespace

QString toQt(std::string_view text1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(text1252.size()));
    for (char ch : text1252) {
        const auto b = static_cast<unsigned char>(ch);
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(b));
    }
    return out;
}

std::string fromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t c : text.toUcs4())
        out.push_back(toByte(c).value_or('?'));
    return out;
}

Result<std::string, char32_t> typedText(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t c : text.toUcs4()) {
        const auto byte = toByte(c);
        if (!byte)
            return Failed{c};
        out.push_back(*byte);
    }
    return out;
}

QString unstorableCharacter(std::string_view field, char32_t character) {
    const QString shown = QString::fromUcs4(&character, 1);
    const QString code =
        QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
    return toQt(field) + QStringLiteral(": the character \"") + shown + QStringLiteral("\" (") +
           code +
           QStringLiteral(") cannot be stored. Configuration files hold only the letters and "
                          "signs of Western European languages.");
}

std::filesystem::path toPath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::filesystem::path(
        std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::filesystem::path pathFrom1252(std::string_view name1252) {
    return toPath(toQt(name1252));
}

} // namespace zarv
