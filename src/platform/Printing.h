#pragma once

#include "model/Report.h"
#include "model/Result.h"
#include "model/Totals.h"
#include "persist/ReportFile.h"
#include "persist/SafeFile.h"

#include <QByteArray>
#include <QChar>
#include <QPageLayout>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QPagedPaintDevice;

namespace zarv {

/// Where the lines of a printout fall: one line every `step` pixels from the top, a new page
/// before a line that would pass the page height.
class PageFlow final {
public:
    /// A flow on pages `height` pixels high; a step below one pixel is taken as one.
    PageFlow(int step, int height) : step_(step < 1 ? 1 : step), height_(height) {}

    /// Top of the next line; sets `newPage` when that line starts a fresh page.
    int place(bool& newPage);
    /// The next `lines` lines share a page: when they would pass the end of this one but fit
    /// on a page of their own, the first of them starts a fresh page. False when no page can
    /// hold them, which leaves the flow as it was.
    bool keepTogether(int lines);

private:
    int step_;
    int height_;
    int y_ = 0;
    bool breakBefore_ = false;
};

/// Offers `flow` the runs of `kept` that start at line `index`, in order, until one fits on a
/// page; `printed` tells how many printed lines a run takes.
void keepRunsAt(PageFlow& flow, const KeptRuns& kept, std::size_t index,
                const std::function<int(const LineRun& run)>& printed);

/// The footer of printed page `page` (from 1) of `pages`: "Page n of m".
[[nodiscard]] QString pageFooter(int page, int pages);

/// The printed lines that hold `text` on a line `width` wide, where `advance` is the width of
/// one character. A text too wide breaks at its last blank that fits, or where the line is
/// full when no blank does; the blanks at a break are left out, every other character stays.
[[nodiscard]] std::vector<QString> wrapLine(const QString& text, double width,
                                            const std::function<double(QChar)>& advance);

/// The pages (from 1) a printer was asked for, while `printDocument` prints on `device` and
/// the printer is set to a range of pages; none for every page, and for any other device.
[[nodiscard]] std::optional<std::pair<int, int>> askedPages(const QPagedPaintDevice& device);

/// While it lives, `askedPages` answers `pages` for `device`: a print job says so while it
/// draws, so that the layouts need not know printers.
class AskedPages final {
public:
    AskedPages(const QPagedPaintDevice& device, std::optional<std::pair<int, int>> pages);
    ~AskedPages();
    AskedPages(const AskedPages&) = delete;
    AskedPages& operator=(const AskedPages&) = delete;

private:
    friend std::optional<std::pair<int, int>> askedPages(const QPagedPaintDevice& device);
    const QPagedPaintDevice* device_;
    std::optional<std::pair<int, int>> pages_;
    const AskedPages* outer_;
};

/// A document's title as Qt takes it, in the encoding its info says.
[[nodiscard]] QString documentTitle(const DocumentInfo& info);
/// The page a PDF is laid out on, and a printout when no printer is set up: the locale's paper
/// (A4 or Letter) with margins any printer reaches.
[[nodiscard]] QPageLayout documentPage();
/// What a PDF and a print job name as their maker.
[[nodiscard]] QString documentCreator();

// Every printout is laid out alike: five lines per inch in a fixed-pitch font, lines too wide
// for the page continued on the next line, and at the foot of every page the customer of
// `info` and "Page n of m". A printer set to a range of pages prints only those. The runs of
// `kept` are never split across two pages, unless even a page of their own cannot hold them.

/// Paints the printout of Windows-1252 `lines` on `device`'s pages.
[[nodiscard]] Done drawLines(QPagedPaintDevice& device, const ReportLines& lines,
                             const DocumentInfo& info, const KeptRuns& kept = {});

/// A plain PDF, or one of archive grade (PDF/A-1b: every font embedded, XMP metadata).
enum class PdfKind { Plain, Archive };

/// A PDF document with `info`'s title and author, on the locale's paper (A4 or Letter), whose
/// pages `draw` paints.
[[nodiscard]] Result<QByteArray>
renderPdfDocument(const DocumentInfo& info,
                  const std::function<Done(QPagedPaintDevice& device)>& draw,
                  PdfKind kind = PdfKind::Plain);
/// Writes PDF bytes as a file; a file already there stays whole unless the new one is.
[[nodiscard]] Done writePdfBytes(const std::filesystem::path& path, const QByteArray& pdf,
                                 FileSystem& fs = FileSystem::system());

/// The printout as the bytes of a PDF document with `info`'s title and author.
[[nodiscard]] Result<QByteArray> renderPdf(const ReportLines& lines, const DocumentInfo& info,
                                           const KeptRuns& kept = {});
/// Writes the printout as a PDF file; a file already there stays whole unless the new one is.
[[nodiscard]] Done writePdf(const std::filesystem::path& path, const ReportLines& lines,
                            const DocumentInfo& info, FileSystem& fs = FileSystem::system(),
                            const KeptRuns& kept = {});

} // namespace zarv
