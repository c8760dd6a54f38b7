#include "platform/Printing.h"

#include "platform/Metrics.h"
#include "platform/Text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace zarv {
namespace {

/// A document's title or author as Qt takes it, in the encoding its info says.
QString infoText(const DocumentInfo& info, const std::string& text) {
    return info.utf8 ? QString::fromStdString(text) : toQt(text);
}

// The step between lines follows from the device's resolution: a PDF at 1200 dots per inch gets
// 1200 / 5 = 240 pixels, or 14.4 points, which leaves room for the 10-point face.
constexpr int linesPerInch = 5;
// A PDF stands in for paper: a common sheet with the margins a printer could reach.
constexpr int pdfResolution = 1200;
constexpr qreal pdfMarginMm = 15.0;
const char* const creator = "Quorvane [ZARV]";

// The quotation is laid out in columns of fixed width, so it needs a fixed-pitch face; 10 points
// keep 80 columns inside the printable width of A4 and Letter paper.
constexpr qreal printPoints = 10;

QPageSize pdfPageSize() {
    const auto imperial = QLocale::system().measurementSystem() != QLocale::MetricSystem;
    return QPageSize(imperial ? QPageSize::Letter : QPageSize::A4);
}

struct Placed {
    int page; // from 0
    int top;
    QString text;
};

/// Every printed piece of `wrapped` (the pieces of each line) with its page and top, the kept
/// runs whole on a page where they fit.
std::vector<Placed> placeLines(std::vector<std::vector<QString>>& wrapped, const KeptRuns& kept,
                               PageFlow& flow) {
    const auto printed = [&wrapped](const LineRun& run) {
        std::size_t count = 0;
        for (std::size_t k = run.first; k < std::min(wrapped.size(), run.first + run.count); ++k)
            count += wrapped[k].size();
        return static_cast<int>(count);
    };
    std::vector<Placed> placed;
    int page = 0;
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        keepRunsAt(flow, kept, i, printed);
        for (QString& piece : wrapped[i]) {
            bool newPage = false;
            const int top = flow.place(newPage);
            if (newPage)
                ++page;
            placed.push_back({page, top, std::move(piece)});
        }
    }
    return placed;
}

/// The width of each character as `metrics` draws it, asked of the font once per character: a
/// quotation holds a few dozen different ones among thousands.
class Advances final {
public:
    explicit Advances(const QFontMetricsF& metrics) : metrics_(metrics) {}
    double operator()(QChar c) {
        if (c.unicode() >= known_.size())
            return metrics_.horizontalAdvance(c);
        double& width = known_[c.unicode()];
        if (width < 0)
            width = metrics_.horizontalAdvance(c);
        return width;
    }

private:
    const QFontMetricsF& metrics_;
    // Windows-1252 puts a few of its characters higher, up to U+2122.
    std::vector<double> known_ = std::vector<double>(0x2200, -1);
};

/// The pages of `pages` to print: a printer asked for some prints those alone; the numbers stay
/// those of the whole.
std::pair<int, int> printedRange(const QPagedPaintDevice& device, int pages) {
    int from = 1, to = pages;
    if (const auto asked = askedPages(device)) {
        from = asked->first;
        to = std::min(pages, std::max(from, asked->second));
    }
    return {from, to};
}

/// The foot of a page: the customer at the left, "Page n of m" at the right.
void drawFooter(QPainter& painter, const QPagedPaintDevice& device, const QFontMetricsF& metrics,
                double baseline, const QString& customer, const QString& footer) {
    if (!customer.isEmpty())
        painter.drawText(QPointF(0, baseline), customer);
    painter.drawText(QPointF(device.width() - metrics.horizontalAdvance(footer), baseline), footer);
}

Done layOut(QPagedPaintDevice& device, const ReportLines& lines, const DocumentInfo& info,
            const KeptRuns& kept) {
    // Ragged columns, or a page of empty boxes, would pass for a quotation.
    const std::optional<QFont> fixed = fixedFont(printPoints, device);
    if (!fixed)
        return Failed{std::string(kNoFixedFont)};
    const QFont& font = *fixed;
    QPainter painter;
    if (!painter.begin(&device))
        return Failed{"The printout could not be started."};
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    Advances advances(metrics);
    const auto advance = [&advances](QChar c) { return advances(c); };
    // Each line wrapped once, though a kept run's are counted before they are placed.
    std::vector<std::vector<QString>> wrapped;
    wrapped.reserve(lines.size());
    for (const std::string& line : lines)
        wrapped.push_back(wrapLine(toQt(line), device.width(), advance));
    // The foot of every page keeps a blank line and the footer's line.
    const int step = std::max(1, device.logicalDpiY() / linesPerInch);
    const int footerTop = device.height() - step;
    PageFlow flow(step, footerTop - step >= step ? footerTop - step : device.height());

    const std::vector<Placed> placed = placeLines(wrapped, kept, flow);
    const int pages = placed.empty() ? 1 : placed.back().page + 1;

    const auto [from, to] = printedRange(device, pages);
    const QString customer = infoText(info, info.customer);
    bool first = true;
    std::size_t next = 0;
    for (int p = 1; p <= pages; ++p) {
        const bool shown = p >= from && p <= to;
        if (shown && !first && !device.newPage()) {
            painter.end();
            return Failed{"A new page of the printout could not be started."};
        }
        for (; next < placed.size() && placed[next].page == p - 1; ++next)
            if (shown)
                painter.drawText(QPointF(0, placed[next].top + metrics.ascent()),
                                 placed[next].text);
        if (!shown)
            continue;
        first = false;
        drawFooter(painter, device, metrics, footerTop + metrics.ascent(), customer,
                   pageFooter(p, pages));
    }
    if (!painter.end())
        return Failed{"The printout could not be completed."};
    return {};
}

// Writes a PDF hex string in big-endian UTF-16 after its byte order mark, so brackets need no
// escaping and any character fits: "A" becomes <FEFF0041>.
QByteArray pdfText(const QString& text) {
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

// QPdfWriter cannot name an author. An update appended to the document, as PDF editors save
// theirs, replaces its information dictionary with one that does; no byte before it moves.
Result<QByteArray> withInfo(QByteArray pdf, const DocumentInfo& info, const QDateTime& made) {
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
           "\n/CreationDate (D:" + made.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
           "Z)\n>>\nendobj\n";
    const qsizetype xrefAt = pdf.size();
    pdf += "xref\n" + number + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " " +
           generation.rightJustified(5, '0') + " n \ntrailer\n<<\n/Size " +
           size.captured(1).toLatin1() + "\n/Info " + number + " " + generation + " R\n/Root " +
           root.captured(1).toLatin1() + "\n/Prev " + previous.captured(1).toLatin1() +
           "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return pdf;
}

QByteArray xmlText(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// An archive's XMP metadata must say what its information dictionary says, field by field.
QByteArray xmpMetadata(const DocumentInfo& info, const QDateTime& made) {
    const QByteArray when = made.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + "Z";
    QByteArray xmp = "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                     "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                     "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                     "<rdf:Description rdf:about=\"\""
                     " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                     " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\""
                     " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\""
                     " xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                     "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
                     xmlText(infoText(info, info.title)) + "</rdf:li></rdf:Alt></dc:title>\n";
    if (!info.author.empty())
        xmp += "<dc:creator><rdf:Seq><rdf:li>" + xmlText(infoText(info, info.author)) +
               "</rdf:li></rdf:Seq></dc:creator>\n";
    xmp += "<xmp:CreatorTool>" + xmlText(QString::fromLatin1(creator)) +
           "</xmp:CreatorTool>\n<xmp:CreateDate>" + when + "</xmp:CreateDate>\n<pdf:Producer>" +
           xmlText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())) +
           "</pdf:Producer>\n<pdfaid:part>1</pdfaid:part>\n"
           "<pdfaid:conformance>B</pdfaid:conformance>\n</rdf:Description>\n</rdf:RDF>\n"
           "</x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return xmp;
}

} // namespace

namespace {

// The range of pages the printer a print job draws on was asked for, while it draws.
thread_local const AskedPages* asking = nullptr;

} // namespace

AskedPages::AskedPages(const QPagedPaintDevice& device, std::optional<std::pair<int, int>> pages)
    : device_(&device), pages_(pages), outer_(asking) {
    asking = this;
}

AskedPages::~AskedPages() {
    asking = outer_;
}

std::optional<std::pair<int, int>> askedPages(const QPagedPaintDevice& device) {
    for (const AskedPages* job = asking; job != nullptr; job = job->outer_)
        if (job->device_ == &device)
            return job->pages_;
    return std::nullopt;
}

QString documentTitle(const DocumentInfo& info) {
    return infoText(info, info.title);
}

QPageLayout documentPage() {
    return QPageLayout(pdfPageSize(), QPageLayout::Portrait,
                       QMarginsF(pdfMarginMm, pdfMarginMm, pdfMarginMm, pdfMarginMm),
                       QPageLayout::Millimeter);
}

QString documentCreator() {
    return QString::fromLatin1(creator);
}

Done drawLines(QPagedPaintDevice& device, const ReportLines& lines, const DocumentInfo& info,
               const KeptRuns& kept) {
    return layOut(device, lines, info, kept);
}

int PageFlow::place(bool& newPage) {
    // A page's first line never asks for another page, even when the step exceeds the height. With
    // step 30 and height 100 the tops are 0, 30 and 60; the next line would end at 120, so it
    // starts a new page at 0.
    newPage = y_ > 0 && (breakBefore_ || y_ + step_ > height_);
    breakBefore_ = false;
    if (newPage)
        y_ = 0;
    const int top = y_;
    y_ += step_;
    return top;
}

bool PageFlow::keepTogether(int lines) {
    const long long needed = static_cast<long long>(lines) * step_;
    if (needed > height_)
        return false;
    breakBefore_ = y_ > 0 && y_ + needed > height_;
    return true;
}

void keepRunsAt(PageFlow& flow, const KeptRuns& kept, std::size_t index,
                const std::function<int(const LineRun& run)>& printed) {
    for (const LineRun& run : kept)
        if (run.count > 0 && run.first == index && flow.keepTogether(printed(run)))
            return;
}

QString pageFooter(int page, int pages) {
    return QStringLiteral("Page %1 of %2").arg(page).arg(pages);
}

// With room for 8 characters of equal width, "alpha beta gamma" first fits "alpha be", goes back
// to the blank at index 5 and yields "alpha", then "beta", then "gamma".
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
        // A blank right after the full line means the last word fits whole, so the cut stays.
        if (rest[cut] != u' ') {
            const qsizetype blank = rest.lastIndexOf(u' ', cut - 1);
            // Blanks before the first word are indentation; cutting there would print an empty
            // line.
            if (blank > 0 && !rest.left(blank).trimmed().isEmpty())
                cut = blank;
        }
        qsizetype end = cut;
        while (end > 0 && rest[end - 1] == u' ')
            --end;
        pieces.push_back(rest.left(end));
        // Skipping the blanks starts the next piece on a word. When only blanks are left, the text
        // ends without an extra empty line.
        qsizetype next = cut;
        while (next < rest.size() && rest[next] == u' ')
            ++next;
        if (next == rest.size())
            return pieces;
        rest = rest.mid(next);
    }
}

Result<QByteArray> renderPdfDocument(const DocumentInfo& info,
                                     const std::function<Done(QPagedPaintDevice& device)>& draw,
                                     PdfKind kind) {
    // Whole seconds, so that the information dictionary and the XMP metadata agree.
    QDateTime made = QDateTime::currentDateTimeUtc();
    made.setTime(QTime(made.time().hour(), made.time().minute(), made.time().second()));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return Failed{"The PDF could not be started."};
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(pdfResolution);
        pdf.setPageLayout(documentPage());
        pdf.setCreator(documentCreator());
        pdf.setTitle(documentTitle(info));
        if (kind == PdfKind::Archive) {
            pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
            pdf.setDocumentXmpMetadata(xmpMetadata(info, made));
        }
        if (Done laid = draw(pdf); !laid.ok())
            return Failed{laid.reason()};
    }
    buffer.close();
    return withInfo(std::move(bytes), info, made);
}

Result<QByteArray> renderPdf(const ReportLines& lines, const DocumentInfo& info,
                             const KeptRuns& kept) {
    return renderPdfDocument(
        info, [&](QPagedPaintDevice& device) { return drawLines(device, lines, info, kept); });
}

Done writePdfBytes(const std::filesystem::path& path, const QByteArray& pdf, FileSystem& fs) {
    return writeFileSafely(path,
                           std::span(reinterpret_cast<const std::uint8_t*>(pdf.constData()),
                                     static_cast<std::size_t>(pdf.size())),
                           fs);
}

Done writePdf(const std::filesystem::path& path, const ReportLines& lines, const DocumentInfo& info,
              FileSystem& fs, const KeptRuns& kept) {
    const Result<QByteArray> pdf = renderPdf(lines, info, kept);
    if (!pdf.ok())
        return Failed{pdf.reason()};
    return writePdfBytes(path, *pdf, fs);
}

} // namespace zarv
