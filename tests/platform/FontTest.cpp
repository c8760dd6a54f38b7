#include "platform/Metrics.h"
#include "platform/Text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <string>

namespace zarv {
namespace {

/// Every printable character of the code page, as a quotation line can hold it.
QString codePageLine() {
    std::string bytes;
    for (int byte = 0x20; byte <= 0xff; ++byte)
        // The soft hyphen shows only where a line breaks.
        if (byte != 0x7f && byte != 0xad)
            bytes.push_back(static_cast<char>(byte));
    QString line = toQt(bytes);
    // Without the code page's unassigned bytes.
    line.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return line;
}

// Whatever face the desktop calls fixed, the one chosen lines columns up at every size.
TEST(FixedFontTest, TheChosenFaceDrawsAWholeLineAtOneWidthPerCharacter) {
    const QString line = codePageLine();
    for (const qreal points : {8.0, 10.0, 13.5}) {
        SCOPED_TRACE(points);
        const std::optional<QFont> font = fixedFont(points);
        ASSERT_TRUE(font);
        const QFontMetricsF metrics(*font);
        EXPECT_NEAR(metrics.horizontalAdvance(line),
                    metrics.horizontalAdvance(QString(line.size(), u'M')), 0.5)
            << font->family().toStdString();
    }
    ASSERT_TRUE(fixedFont());
    EXPECT_EQ(QFontInfo(*fixedFont()).pointSizeF(), QFontInfo(displayFont()).pointSizeF());
}

TEST(FixedFontTest, AFaceIsMeasuredNotAsked) {
    struct Case {
        const char* family;
        bool columns;
    };
    // The faces of fonts-dejavu-core, which the program depends on.
    for (const Case c : {Case{"DejaVu Sans Mono", true}, Case{"DejaVu Sans", false}}) {
        SCOPED_TRACE(c.family);
        ASSERT_TRUE(QFontDatabase::hasFamily(QString::fromLatin1(c.family)));
        QFont font(QString::fromLatin1(c.family));
        // What the font asks for does not make it so.
        font.setFixedPitch(true);
        EXPECT_TRUE(drawsText(font));
        EXPECT_EQ(drawsInColumns(font), c.columns);
    }
}

} // namespace
} // namespace zarv
