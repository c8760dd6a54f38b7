#include "platform/Printing.h"

#include "platform/Text.h"

#include <QBuffer>
#include <QDateTime>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <span>

namespace zarv {
namespace {

/// A document's title or author as Qt takes it, in the encoding its info says.
QString infoText(const DocumentInfo& info, const std::string& text) {
    return info.utf8 ? QString::fromStdString(text) : toQt(text);
}

constexpr int linesPerInch = 5;
// A PDF stands in for paper: a common sheet with the margins a printer could reach.
constexpr int pdfResolution = 1200;
constexpr qreal pdfMarginMm = 15.0;
const char* const creator = "Quorvane [ZARV]";

// The quotation is laid out in columns of fixed width, so it needs a fixed-pitch face; 10 points
// keep 80 columns inside the printable width of A4 and Letter paper.
QFont printFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(10);
    return font;
}

QPageSize pdfPageSize() {
    const auto imperial = QLocale::system().measurementSystem() != QLocale::MetricSystem;
    return QPageSize(imperial ? QPageSize::Letter : QPageSize::A4);
}

Done layOut(QPagedPaintDevice& device, const ReportLines& lines, LineRun kept) {
    QPainter painter;
    if (!painter.begin(&device))
        return Failed{"The printout could not be started."};
    const QFont font = printFont();
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const auto advance = [&metrics](QChar c) { return metrics.horizontalAdvance(c); };
    const auto pieces = [&](const std::string& line) {
        return wrapLine(toQt(line), device.width(), advance);
    };
    PageFlow flow(device.logicalDpiY() / linesPerInch, device.height());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (kept.count > 0 && i == kept.first) {
            std::size_t printed = 0;
            for (std::size_t k = i; k < std::min(lines.size(), kept.first + kept.count); ++k)
                printed += pieces(lines[k]).size();
            flow.keepTogether(static_cast<int>(printed));
        }
        for (const QString& piece : pieces(lines[i])) {
            bool newPage = false;
            const int top = flow.place(newPage);
            if (newPage && !device.newPage()) {
                painter.end();
                return Failed{"A new page of the printout could not be started."};
            }
            painter.drawText(QPointF(0, top + metrics.ascent()), piece);
        }
    }
    if (!painter.end())
        return Failed{"The printout could not be completed."};
    return {};
}

QByteArray pdfText(const QString& text) {
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

// QPdfWriter cannot name an author. An update appended to the document, as PDF editors save
// theirs, replaces its information dictionary with one that does; no byte before it moves.
Result<QByteArray> withInfo(QByteArray pdf, const DocumentInfo& info) {
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    const qsizetype start = pdf.lastIndexOf("startxref");
    const auto field = [&](const char* pattern) {
        return QRegularExpression(QString::fromLatin1(pattern))
            .match(QString::fromLatin1(pdf.mid(trailer)));
    };
    const auto size = field(R"(/Size\s+(\d+))");
    const auto root = field(R"(/Root\s+(\d+\s+\d+\s+R))");
    const auto infoObject = field(R"(/Info\s+(\d+)\s+(\d+)\s+R)");
    const auto previous = field(R"(startxref\s+(\d+))");
    if (trailer < 0 || start < trailer || !size.hasMatch() || !root.hasMatch() ||
        !infoObject.hasMatch() || !previous.hasMatch())
        return Failed{"The PDF's title and author could not be set."};

    const QByteArray number = infoObject.captured(1).toLatin1();
    const QByteArray generation = infoObject.captured(2).toLatin1();
    const qsizetype objectAt = pdf.size();
    pdf += number + " " + generation + " obj\n<<\n/Title " + pdfText(infoText(info, info.title)) +
           "\n";
    if (!info.author.empty())
        pdf += "/Author " + pdfText(infoText(info, info.author)) + "\n";
    pdf += "/Creator " + pdfText(QString::fromLatin1(creator)) + "\n/Producer " +
           pdfText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())) +
           "\n/CreationDate (D:" +
           QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
           "Z)\n>>\nendobj\n";
    const qsizetype xrefAt = pdf.size();
    pdf += "xref\n" + number + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " " +
           generation.rightJustified(5, '0') + " n \ntrailer\n<<\n/Size " +
           size.captured(1).toLatin1() + "\n/Info " + number + " " + generation + " R\n/Root " +
           root.captured(1).toLatin1() + "\n/Prev " + previous.captured(1).toLatin1() +
           "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return pdf;
}

} // namespace

int PageFlow::place(bool& newPage) {
    newPage = y_ > 0 && (breakBefore_ || y_ + step_ > height_);
    breakBefore_ = false;
    if (newPage)
        y_ = 0;
    const int top = y_;
    y_ += step_;
    return top;
}

void PageFlow::keepTogether(int lines) {
    const long long needed = static_cast<long long>(lines) * step_;
    breakBefore_ = y_ > 0 && y_ + needed > height_ && needed <= height_;
}

std::vector<QString> wrapLine(const QString& text, double width,
                              const std::function<double(QChar)>& advance) {
    std::vector<QString> pieces;
    QString rest = text;
    for (;;) {
        qsizetype fit = 0;
        for (double used = 0; fit < rest.size(); ++fit) {
            used += advance(rest[fit]);
            if (used > width)
                break;
        }
        if (fit == rest.size()) {
            pieces.push_back(rest);
            return pieces;
        }
        // Even a line too narrow for one character moves on.
        qsizetype cut = std::max<qsizetype>(fit, 1);
        if (rest[cut] != u' ') {
            const qsizetype blank = rest.lastIndexOf(u' ', cut - 1);
            if (blank > 0 && !rest.left(blank).trimmed().isEmpty())
                cut = blank;
        }
        qsizetype end = cut;
        while (end > 0 && rest[end - 1] == u' ')
            --end;
        pieces.push_back(rest.left(end));
        qsizetype next = cut;
        while (next < rest.size() && rest[next] == u' ')
            ++next;
        if (next == rest.size())
            return pieces;
        rest = rest.mid(next);
    }
}

QString defaultPrinterName() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? QString() : info.printerName();
}

Done printDocument(QPrinter& printer, const DocumentInfo& info,
                   const std::function<Done(QPagedPaintDevice& device)>& draw) {
    printer.setDocName(infoText(info, info.title));
    printer.setCreator(QString::fromLatin1(creator));
    if (Done laid = draw(printer); !laid.ok())
        return laid;
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return Failed{"The printer reported an error."};
    return {};
}

Done printLines(QPrinter& printer, const ReportLines& lines, const DocumentInfo& info,
                LineRun kept) {
    return printDocument(printer, info, [&lines, kept](QPagedPaintDevice& device) {
        return layOut(device, lines, kept);
    });
}

Done printOnDefaultPrinter(const ReportLines& lines, const DocumentInfo& info, LineRun kept) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull())
        return Failed{"No default printer is set up."};
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    return printLines(printer, lines, info, kept);
}

Result<QByteArray> renderPdfDocument(const DocumentInfo& info,
                                     const std::function<Done(QPagedPaintDevice& device)>& draw) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return Failed{"The PDF could not be started."};
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(pdfResolution);
        pdf.setPageLayout(QPageLayout(pdfPageSize(), QPageLayout::Portrait,
                                      QMarginsF(pdfMarginMm, pdfMarginMm, pdfMarginMm, pdfMarginMm),
                                      QPageLayout::Millimeter));
        pdf.setCreator(QString::fromLatin1(creator));
        pdf.setTitle(infoText(info, info.title));
        if (Done laid = draw(pdf); !laid.ok())
            return Failed{laid.reason()};
    }
    buffer.close();
    return withInfo(std::move(bytes), info);
}

Result<QByteArray> renderPdf(const ReportLines& lines, const DocumentInfo& info, LineRun kept) {
    return renderPdfDocument(
        info, [&lines, kept](QPagedPaintDevice& device) { return layOut(device, lines, kept); });
}

Done writePdfBytes(const std::filesystem::path& path, const QByteArray& pdf, FileSystem& fs) {
    return writeFileSafely(path,
                           std::span(reinterpret_cast<const std::uint8_t*>(pdf.constData()),
                                     static_cast<std::size_t>(pdf.size())),
                           fs);
}

Done writePdf(const std::filesystem::path& path, const ReportLines& lines, const DocumentInfo& info,
              FileSystem& fs, LineRun kept) {
    const Result<QByteArray> pdf = renderPdf(lines, info, kept);
    if (!pdf.ok())
        return Failed{pdf.reason()};
    return writePdfBytes(path, *pdf, fs);
}

} // namespace zarv
