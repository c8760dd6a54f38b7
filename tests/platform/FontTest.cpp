#include "platform/Metrics.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <iostream>

namespace zarv {
namespace {

// Whatever face the desktop calls fixed, the one chosen lines columns up at every size.
TEST(FixedFontTest, TheChosenFaceDrawsAWholeLineAtOneWidthPerCharacter) {
    const QString& line = printableCodePage();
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

// A printout measures its face at the page's resolution; the face it gets is the screen's,
// and it keeps its columns there too.
TEST(FixedFontTest, APageOfItsOwnResolutionGetsTheSameFace) {
    QBuffer bytes;
    QPdfWriter page(&bytes);
    for (const int dpi : {300, 1200}) {
        page.setResolution(dpi);
        for (const qreal points : {8.0, 10.0}) {
            SCOPED_TRACE(dpi * 100 + points);
            const std::optional<QFont> onScreen = fixedFont(points);
            const std::optional<QFont> onPage = fixedFont(points, page);
            ASSERT_TRUE(onScreen && onPage);
            EXPECT_EQ(onPage->family(), onScreen->family());
            const QFontMetricsF metrics(*onPage, &page);
            const QString& line = printableCodePage();
            EXPECT_NEAR(metrics.horizontalAdvance(line),
                        line.size() * metrics.horizontalAdvance(QChar(u'M')), 0.5);
        }
    }
}

TEST(FixedFontTest, AFaceIsMeasuredNotAsked) {
    struct Case {
        const char* family;
        bool columns;
        // The faces of fonts-dejavu-core, which the program depends on, are on every machine;
        // the others are tried where they are installed.
        bool everywhere;
    };
    for (const Case c : {
             Case{"DejaVu Sans Mono", true, true},
             Case{"DejaVu Sans", false, true},
             // Drawn at one width, though the font system does not mark it so.
             Case{"Noto Sans Mono", true, false},
             // One advance for every glyph, but a line lays "ff" out as a single one.
             Case{"Nimbus Mono PS [UKWN]", false, false},
         }) {
        SCOPED_TRACE(c.family);
        const QString family = QString::fromLatin1(c.family);
        if (!QFontDatabase::hasFamily(family)) {
            ASSERT_FALSE(c.everywhere);
            std::cout << c.family << " is not installed here\n";
            continue;
        }
        QFont font(family);
        QBuffer bytes;
        QPdfWriter page(&bytes);
        page.setResolution(1200);
        // What the font asks for does not make it so.
        font.setFixedPitch(true);
        EXPECT_TRUE(drawsText(font));
        for (const qreal points : {8.0, 10.0, 13.5}) {
            font.setPointSizeF(points);
            EXPECT_EQ(drawsInColumns(font), c.columns) << points;
            EXPECT_EQ(drawsInColumns(font, page), c.columns) << points << " on a page";
        }
    }
}

} // namespace
} // namespace zarv
