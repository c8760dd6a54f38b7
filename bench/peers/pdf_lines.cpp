// The least a PDF of the quotation's lines takes: a Qt program that draws the lines of a UTF-8
// text file with QPdfWriter, in the printout's face, size and spacing on the same paper, and
// lets QPdfWriter write the file. scripts/bench times `zarv-cfg pdf` and `zarv-cfg invoice`
// against it.
//
// pdf_lines LINES.TXT OUT.PDF

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: pdf_lines LINES.TXT OUT.PDF\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
        return 2;
    const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setResolution(1200);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter painter(&pdf);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &pdf);
    const int step = pdf.logicalDpiY() / 5;
    int top = 0;
    for (const QString& line : lines) {
        if (top + step > pdf.height()) {
            pdf.newPage();
            top = 0;
        }
        painter.drawText(QPointF(0, top + metrics.ascent()), line);
        top += step;
    }
    return painter.end() ? 0 : 1;
}
