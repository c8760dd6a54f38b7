#include "platform/Printing.h"

#include "platform/Text.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace zarv {
namespace {

constexpr int linesPerInch = 5;
constexpr int maxLineChars = 200;
// A PDF stands in for paper: a common sheet with the margins a printer could reach.
constexpr int pdfResolution = 1200;
constexpr qreal pdfMarginMm = 15.0;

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

} // namespace

int PageFlow::place(bool& newPage) {
    newPage = y_ > 0 && y_ + step_ > height_;
    if (newPage)
        y_ = 0;
    const int top = y_;
    y_ += step_;
    return top;
}

QString defaultPrinterName() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? QString() : info.printerName();
}

std::unique_ptr<PrintPort> PrintPort::openDefaultPrinter(QString& reason) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        reason = QStringLiteral("No default printer is set up.");
        return nullptr;
    }
    std::unique_ptr<PrintPort> port(new PrintPort);
    port->printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    port->device_ = port->printer_.get();
    if (!port->begin(reason))
        return nullptr;
    return port;
}

std::unique_ptr<PrintPort> PrintPort::openPdf(const std::filesystem::path& path, QString& reason) {
    std::unique_ptr<PrintPort> port(new PrintPort);
    port->file_ = std::make_unique<QSaveFile>(QFile::decodeName(path.c_str()));
    if (!port->file_->open(QIODevice::WriteOnly)) {
        reason = port->file_->errorString();
        return nullptr;
    }
    port->pdf_ = std::make_unique<QPdfWriter>(port->file_.get());
    port->pdf_->setResolution(pdfResolution);
    port->pdf_->setPageLayout(QPageLayout(
        pdfPageSize(), QPageLayout::Portrait,
        QMarginsF(pdfMarginMm, pdfMarginMm, pdfMarginMm, pdfMarginMm), QPageLayout::Millimeter));
    port->pdf_->setCreator(QStringLiteral("Quorvane [ZARV]"));
    port->device_ = port->pdf_.get();
    if (!port->begin(reason))
        return nullptr;
    return port;
}

bool PrintPort::begin(QString& reason) {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_)) {
        reason = QStringLiteral("The printout could not be started.");
        return false;
    }
    const QFont font = printFont();
    painter_->setFont(font);
    ascent_ = QFontMetrics(font, device_).ascent();
    flow_ = std::make_unique<PageFlow>(verticalResolution() / linesPerInch, pageHeight());
    return true;
}

PrintPort::~PrintPort() {
    if (painter_ && painter_->isActive())
        painter_->end();
    // An unfinished PDF is thrown away by the save file, so no half-written file is left.
}

int PrintPort::pageHeight() const {
    return device_->height();
}

int PrintPort::verticalResolution() const {
    return device_->logicalDpiY();
}

void PrintPort::printLine(const QString& text) {
    bool newPage = false;
    const int top = flow_->place(newPage);
    if (newPage)
        device_->newPage();
    painter_->drawText(QPoint(0, top + ascent_), text.left(maxLineChars));
}

bool PrintPort::finish(QString& reason) {
    if (!painter_->end()) {
        reason = QStringLiteral("The printout could not be completed.");
        return false;
    }
    if (printer_ && printer_->printerState() == QPrinter::Error) {
        reason = QStringLiteral("The printer reported an error.");
        return false;
    }
    if (file_ && !file_->commit()) {
        reason = file_->errorString();
        return false;
    }
    return true;
}

void printLines(PrintPort& port, const std::vector<std::string>& lines) {
    for (const auto& line : lines)
        port.printLine(toQt(line));
}

} // namespace zarv
