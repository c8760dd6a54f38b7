#pragma once

#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QPdfWriter;
class QSaveFile;

namespace zarv {

/// Where the lines of a printout fall: one line every `step` pixels from the top, a new page
/// before a line that would pass the page height.
class PageFlow final {
public:
    /// A flow on pages `height` pixels high; a step below one pixel is taken as one.
    PageFlow(int step, int height) : step_(step < 1 ? 1 : step), height_(height) {}

    /// Top of the next line; sets `newPage` when that line starts a fresh page.
    int place(bool& newPage);

private:
    int step_;
    int height_;
    int y_ = 0;
};

/// Name of the desktop's default printer, empty when none is set up.
QString defaultPrinterName();

/// A drawing port on the default printer or on a PDF file, laid out alike: five lines per inch
/// in a fixed-pitch font. Releasing the port ends the page and the document; a PDF that was
/// not finished is discarded.
class PrintPort final {
public:
    /// Opens the default printer; null with `reason` set when there is none or it fails.
    [[nodiscard]] static std::unique_ptr<PrintPort> openDefaultPrinter(QString& reason);
    /// Opens a PDF file to be written at `path`; null with `reason` set when it cannot be made.
    [[nodiscard]] static std::unique_ptr<PrintPort> openPdf(const std::filesystem::path& path,
                                                            QString& reason);

    ~PrintPort();
    PrintPort(const PrintPort&) = delete;
    PrintPort& operator=(const PrintPort&) = delete;

    /// Prints one line (at most 200 characters of it) below the previous one.
    void printLine(const QString& text);
    /// Ends the document; false with `reason` set when it could not be completed.
    [[nodiscard]] bool finish(QString& reason);

    /// Page height in device pixels.
    int pageHeight() const;
    /// Vertical resolution in dots per inch.
    int verticalResolution() const;

private:
    PrintPort() = default;
    bool begin(QString& reason);

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPagedPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PageFlow> flow_;
    int ascent_ = 0;
};

/// Prints Windows-1252 `lines` one below the other on `port`.
void printLines(PrintPort& port, const std::vector<std::string>& lines);

} // namespace zarv
