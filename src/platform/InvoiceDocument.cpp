#include "platform/InvoiceDocument.h"

#include "platform/Printing.h"
#include "platform/Text.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace zarv {
namespace {

QString qt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QString money(Cents cents) {
    return QString::fromStdString(formatMoney(cents, 0));
}

QFont face(qreal points, bool bold = false) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setFixedPitch(false);
    font.setPointSizeF(points);
    font.setBold(bold);
    // Ligatures would turn "fi" into one glyph that a reader's search and copy do not find.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

/// One strip of a page: its height and how it is painted with its top at a given y.
struct Piece {
    qreal height = 0;
    std::function<void(QPainter&, qreal top)> paint;
};

/// Pieces that go on one page when they fit on any: a row, the totals block. A group taller
/// than a page continues on the next between its pieces.
struct Group {
    std::vector<Piece> pieces;
    /// Whether the group belongs to the table, which gets its column heads on every page.
    bool table = false;
    qreal height() const {
        qreal sum = 0;
        for (const Piece& p : pieces)
            sum += p.height;
        return sum;
    }
};

struct Placed {
    const Piece* piece;
    qreal top;
};

/// Lays the groups out on pages `body` high; each page's pieces with their tops.
std::vector<std::vector<Placed>> paginate(const std::vector<Group>& groups, const Piece& heads,
                                          qreal body) {
    std::vector<std::vector<Placed>> pages(1);
    qreal y = 0;
    bool tableStarted = false;
    const auto place = [&](const Piece& piece) {
        pages.back().push_back({&piece, y});
        y += piece.height;
    };
    const auto newPage = [&](bool table) {
        pages.emplace_back();
        y = 0;
        if (table)
            place(heads);
    };
    for (const Group& group : groups) {
        if (group.table && !tableStarted) {
            // The column heads stay with the first row.
            if (y > 0 && y + heads.height + group.height() > body)
                newPage(false);
            place(heads);
            tableStarted = true;
        } else if (y > 0 && y + group.height() > body) {
            newPage(group.table);
        }
        for (const Piece& piece : group.pieces) {
            if (y > 0 && y + piece.height > body && !(group.table && y <= heads.height))
                newPage(group.table);
            place(piece);
        }
    }
    return pages;
}

/// The widths of the table's columns and where each starts.
struct Columns {
    qreal description = 0;
    qreal quantityLeft = 0, quantity = 0;
    qreal unitLeft = 0, unit = 0;
    qreal amountLeft = 0, amount = 0;
};

class Layout final {
public:
    Layout(QPagedPaintDevice& device, const Invoice& invoice)
        : device_(device), invoice_(invoice), body_(face(10)), small_(face(9)),
          bold_(face(10, true)), heading_(face(20, true)), number_(face(13, true)),
          bodyMetrics_(body_, &device), smallMetrics_(small_, &device),
          boldMetrics_(bold_, &device), headingMetrics_(heading_, &device), width_(device.width()),
          gap_(bodyMetrics_.height()), line_(bodyMetrics_.lineSpacing()) {
        setColumns();
        build();
    }

    Done paint() {
        const qreal footer = 2 * line_;
        const qreal body = std::max<qreal>(device_.height() - footer, line_);
        const auto pages = paginate(groups_, heads_, body);
        QPainter painter;
        if (!painter.begin(&device_))
            return Failed{"The invoice could not be started."};
        const QString number =
            invoice_.creditNumber != 0
                ? "Credit note CN" + qt(invoiceNumberText(invoice_.creditNumber))
                : "Invoice No. " + qt(invoiceNumberText(invoice_.details.number));
        for (std::size_t page = 0; page < pages.size(); ++page) {
            if (page > 0 && !device_.newPage()) {
                painter.end();
                return Failed{"A new page of the invoice could not be started."};
            }
            for (const Placed& placed : pages[page])
                if (placed.piece->paint)
                    placed.piece->paint(painter, placed.top);
            const qreal top = device_.height() - line_;
            painter.setPen(Qt::black);
            painter.setFont(small_);
            painter.drawLine(QPointF(0, top - line_ / 3), QPointF(width_, top - line_ / 3));
            painter.drawText(QRectF(0, top, width_ / 2, line_), Qt::AlignLeft | Qt::AlignTop,
                             number);
            painter.drawText(QRectF(width_ / 2, top, width_ / 2, line_),
                             Qt::AlignRight | Qt::AlignTop,
                             QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size()));
        }
        if (!painter.end())
            return Failed{"The invoice could not be completed."};
        return {};
    }

private:
    std::vector<QString> wrapped(const QString& text, const QFontMetricsF& metrics,
                                 qreal width) const {
        std::vector<QString> lines;
        for (const QString& paragraph : text.split(u'\n'))
            for (QString& piece :
                 wrapLine(paragraph, width, [&](QChar c) { return metrics.horizontalAdvance(c); }))
                lines.push_back(std::move(piece));
        return lines;
    }

    qreal widest(const QFontMetricsF& metrics, const QStringList& texts) const {
        qreal w = 0;
        for (const QString& t : texts)
            w = std::max(w, metrics.horizontalAdvance(t));
        return std::ceil(w) + 1;
    }

    void setColumns() {
        QStringList quantities{"Qty"}, units{"Unit Price"},
            amounts{"Amount", money(invoice_.subtotalCents), money(invoice_.gstCents),
                    money(invoice_.pstCents)};
        for (const InvoiceRow& row : invoice_.rows) {
            quantities << QString::number(row.quantity);
            units << qt(row.unitText);
            amounts << money(row.amountCents);
        }
        c_.quantity = widest(boldMetrics_, quantities);
        c_.unit = widest(boldMetrics_, units);
        c_.amount = std::max(widest(boldMetrics_, amounts),
                             widest(boldMetrics_, {money(invoice_.totalCents)}));
        c_.amountLeft = width_ - c_.amount;
        c_.unitLeft = c_.amountLeft - gap_ - c_.unit;
        c_.quantityLeft = c_.unitLeft - gap_ - c_.quantity;
        c_.description = std::max(c_.quantityLeft - gap_, width_ / 5);
    }

    /// A piece of one line of `text` in `font`, wrapped pieces for a longer one.
    void textLines(Group& group, const QString& text, const QFont& font,
                   const QFontMetricsF& metrics, qreal width, qreal left = 0,
                   QColor colour = Qt::black) {
        for (const QString& line : wrapped(text, metrics, width))
            group.pieces.push_back({metrics.lineSpacing(), [=](QPainter& p, qreal top) {
                                        p.setFont(font);
                                        p.setPen(colour);
                                        p.drawText(QRectF(left, top, width, metrics.lineSpacing()),
                                                   Qt::AlignLeft | Qt::AlignTop, line);
                                    }});
    }

    Piece space(qreal height) const { return {height, {}}; }

    void single(const std::function<void(Group&)>& fill) {
        Group group;
        fill(group);
        for (Piece& piece : group.pieces) {
            Group one;
            one.pieces.push_back(std::move(piece));
            groups_.push_back(std::move(one));
        }
    }

    void build() {
        const InvoiceDetails& d = invoice_.details;
        // The title line: "INVOICE" at the left, the number at the right.
        {
            const qreal h = headingMetrics_.lineSpacing();
            const bool credit = invoice_.creditNumber != 0;
            const QString number = credit ? "No. CN" + qt(invoiceNumberText(invoice_.creditNumber))
                                          : "No. " + qt(invoiceNumberText(d.number));
            const QString kind = credit ? QStringLiteral("CREDIT NOTE") : QStringLiteral("INVOICE");
            Group title;
            title.pieces.push_back({h, [this, h, number, kind](QPainter& p, qreal top) {
                                        p.setPen(Qt::black);
                                        p.setFont(heading_);
                                        p.drawText(QRectF(0, top, width_, h),
                                                   Qt::AlignLeft | Qt::AlignTop, kind);
                                        p.setFont(number_);
                                        p.drawText(QRectF(0, top, width_, h),
                                                   Qt::AlignRight | Qt::AlignVCenter, number);
                                    }});
            groups_.push_back(std::move(title));
        }
        single([&](Group& g) {
            if (invoice_.creditNumber != 0) {
                textLines(g, "Date: " + qt(invoice_.creditDate), body_, bodyMetrics_, width_);
                textLines(g,
                          "Credits invoice No. " + qt(invoiceNumberText(d.number)) + " of " +
                              qt(d.date),
                          bold_, boldMetrics_, width_);
                textLines(g, "Reason: " + qt(invoice_.creditReason), body_, bodyMetrics_, width_);
            } else {
                textLines(g, "Date: " + qt(d.date), body_, bodyMetrics_, width_);
            }
            g.pieces.push_back(space(gap_));
            textLines(g, qt(invoice_.company), bold_, boldMetrics_, width_);
            textLines(g, qt(invoice_.telephoneFax), body_, bodyMetrics_, width_);
            g.pieces.push_back(space(gap_));
            textLines(g, QStringLiteral("Bill to:"), bold_, boldMetrics_, width_);
            textLines(g, qt(d.customer), body_, bodyMetrics_, width_);
            if (!d.address.empty())
                textLines(g, qt(d.address), body_, bodyMetrics_, width_);
            if (!d.terms.empty()) {
                g.pieces.push_back(space(gap_ / 2));
                textLines(g, "Payment terms: " + qt(d.terms), body_, bodyMetrics_, width_);
            }
            g.pieces.push_back(space(gap_));
        });

        heads_ = {line_ + gap_ / 2, [this](QPainter& p, qreal top) {
                      p.setPen(Qt::black);
                      p.setFont(bold_);
                      const qreal h = line_;
                      p.drawText(QRectF(0, top, c_.description, h), Qt::AlignLeft | Qt::AlignTop,
                                 QStringLiteral("Description"));
                      p.drawText(QRectF(c_.quantityLeft, top, c_.quantity, h),
                                 Qt::AlignRight | Qt::AlignTop, QStringLiteral("Qty"));
                      p.drawText(QRectF(c_.unitLeft, top, c_.unit, h),
                                 Qt::AlignRight | Qt::AlignTop, QStringLiteral("Unit Price"));
                      p.drawText(QRectF(c_.amountLeft, top, c_.amount, h),
                                 Qt::AlignRight | Qt::AlignTop, QStringLiteral("Amount"));
                      p.drawLine(QPointF(0, top + h + gap_ / 4),
                                 QPointF(width_, top + h + gap_ / 4));
                  }};

        for (const InvoiceRow& row : invoice_.rows)
            addRow(row);
        addTotals();
    }

    void addRow(const InvoiceRow& row) {
        Group group;
        group.table = true;
        const std::vector<QString> names =
            wrapped(qt(row.description), bodyMetrics_, c_.description);
        const QString quantity = QString::number(row.quantity);
        const QString unit = qt(row.unitText);
        const QString amount = money(row.amountCents);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const QString name = names[i];
            const bool first = i == 0;
            group.pieces.push_back({line_, [=, this](QPainter& p, qreal top) {
                                        p.setPen(Qt::black);
                                        p.setFont(body_);
                                        p.drawText(QRectF(0, top, c_.description, line_),
                                                   Qt::AlignLeft | Qt::AlignTop, name);
                                        if (!first)
                                            return;
                                        const auto right = [&](qreal left, qreal width,
                                                               const QString& text) {
                                            p.drawText(QRectF(left, top, width, line_),
                                                       Qt::AlignRight | Qt::AlignTop, text);
                                        };
                                        right(c_.quantityLeft, c_.quantity, quantity);
                                        right(c_.unitLeft, c_.unit, unit);
                                        right(c_.amountLeft, c_.amount, amount);
                                    }});
        }
        if (!row.manufacturer.empty())
            textLines(group, qt(row.manufacturer), small_, smallMetrics_, c_.description, 0,
                      Qt::darkGray);
        group.pieces.push_back({gap_ / 2, [this](QPainter& p, qreal top) {
                                    p.setPen(Qt::lightGray);
                                    p.drawLine(QPointF(0, top + gap_ / 4),
                                               QPointF(width_, top + gap_ / 4));
                                }});
        groups_.push_back(std::move(group));
    }

    void addTotals() {
        Group group;
        group.table = true;
        group.pieces.push_back(space(gap_ / 2));
        const qreal labelRight = c_.amountLeft - gap_;
        const auto total = [&](std::string_view label, Cents cents, bool strong) {
            const QString text =
                QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
            const QString amount = money(cents);
            group.pieces.push_back({line_, [=, this](QPainter& p, qreal top) {
                                        p.setPen(Qt::black);
                                        p.setFont(strong ? bold_ : body_);
                                        p.drawText(QRectF(0, top, labelRight, line_),
                                                   Qt::AlignRight | Qt::AlignTop, text);
                                        p.drawText(QRectF(c_.amountLeft, top, c_.amount, line_),
                                                   Qt::AlignRight | Qt::AlignTop, amount);
                                    }});
        };
        total(kInvoiceSubTotal, invoice_.subtotalCents, false);
        total(kInvoiceGst, invoice_.gstCents, false);
        total(kInvoicePst, invoice_.pstCents, false);
        group.pieces.push_back({gap_ / 2, [this](QPainter& p, qreal top) {
                                    p.setPen(Qt::black);
                                    p.drawLine(QPointF(c_.unitLeft, top + gap_ / 4),
                                               QPointF(width_, top + gap_ / 4));
                                }});
        total(kInvoiceTotal, invoice_.totalCents, true);
        groups_.push_back(std::move(group));
    }

    QPagedPaintDevice& device_;
    const Invoice& invoice_;
    QFont body_, small_, bold_, heading_, number_;
    QFontMetricsF bodyMetrics_, smallMetrics_, boldMetrics_, headingMetrics_;
    qreal width_;
    qreal gap_;
    qreal line_;
    Columns c_;
    Piece heads_;
    std::vector<Group> groups_;
};

} // namespace

DocumentInfo invoiceInfo(const Invoice& invoice) {
    const std::string what = invoice.creditNumber != 0
                                 ? "Credit note CN" + invoiceNumberText(invoice.creditNumber)
                                 : "Invoice " + invoiceNumberText(invoice.details.number);
    // The customer's name as typed, whatever script it is in.
    return {what + " for " + invoice.details.customer, invoice.company, true};
}

Done drawInvoice(QPagedPaintDevice& device, const Invoice& invoice) {
    Layout layout(device, invoice);
    return layout.paint();
}

Result<QByteArray> renderInvoicePdf(const Invoice& invoice) {
    return renderPdfDocument(invoiceInfo(invoice), [&invoice](QPagedPaintDevice& device) {
        return drawInvoice(device, invoice);
    });
}

Done writeInvoicePdf(const std::filesystem::path& path, const Invoice& invoice, FileSystem& fs) {
    const Result<QByteArray> pdf = renderInvoicePdf(invoice);
    if (!pdf.ok())
        return Failed{pdf.reason()};
    return writePdfBytes(path, *pdf, fs);
}

Done printInvoice(QPrinter& printer, const Invoice& invoice) {
    return printDocument(printer, invoiceInfo(invoice), [&invoice](QPagedPaintDevice& device) {
        return drawInvoice(device, invoice);
    });
}

Result<PrintOffer> offerToPrint(QWidget* owner, const Invoice& invoice) {
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull())
        return PrintOffer::NoPrinter;
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    QPrintDialog dialog(&printer, owner);
    dialog.setWindowTitle(QStringLiteral("Print Invoice"));
    if (dialog.exec() != QDialog::Accepted)
        return PrintOffer::Declined;
    if (Done printed = printInvoice(printer, invoice); !printed.ok())
        return Failed{printed.reason()};
    return PrintOffer::Printed;
}

} // namespace zarv
