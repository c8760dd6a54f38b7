/*
 * Turns an invoice or credit note into pages on a paged paint device, and through that into a PDF
 * in memory or at a path. While it is constructed, Layout measures the texts with the device's
 * metrics and collects groups of pieces, each with a height and a way to paint itself. Its paint
 * hands the groups to paginate, which gives each piece a page and a top, and then draws the pages
 * with their footers. Wording, amounts and dates take their language and form from the invoice.
 * The pieces capture the Layout's address, so it must stay in place until painting ends.
 */
#include "platform/InvoiceDocument.h"

#include "model/ShopDetails.h"
#include "model/ShopInvoice.h"
#include "platform/FrenchForms.h"
#include "platform/Metrics.h"
#include "platform/Printing.h"
#include "platform/Text.h"

#include <QDate>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace zarv {
namespace {

QString qt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

/// The words of a document in one language. A document is in the shop's language, not the
/// program's: a dealer who works in English may send French invoices, and a copy made later is
/// in the language it was issued in.
struct Words {
    // The two tables below fill these fields by position and the fields all have one type, so a
    // new or moved field must be put in the same place in both; the compiler would not notice a
    // swap.
    const char* invoice;
    const char* creditNote;
    // Takes the number with any "CN" already in front, unlike creditFooter and creditTitle, which
    // carry the "CN" themselves.
    const char* number;
    const char* invoiceFooter;
    const char* creditFooter;
    const char* page;
    const char* proof;
    const char* date;
    const char* dueDate;
    const char* credits;
    const char* reason;
    const char* billTo;
    const char* terms;
    const char* configuration;
    const char* telephone;
    const char* email;
    // %1 is the tax's name and %2 its registration number.
    const char* registration;
    const char* description;
    const char* quantity;
    const char* unitPrice;
    const char* amount;
    const char* subTotal;
    const char* taxes;
    const char* taxRegistration;
    const char* payment;
    const char* invoiceTitle;
    const char* creditTitle;
};

// Entries are read as zero-terminated UTF-8 by said, so a view used here, such as
// kInvoiceSubTotal, must have a terminating zero after its text.
constexpr Words kEnglish{
    "INVOICE",
    "CREDIT NOTE",
    "No. %1",
    "Invoice No. %1",
    "Credit note CN%1",
    "Page %1 of %2",
    "PROOF \u2014 not an invoice",
    "Date: %1",
    "Due date: %1",
    "Credits invoice No. %1 of %2",
    "Reason: %1",
    "Bill to:",
    "Payment terms: %1",
    "Configuration: %1",
    "Tel: %1",
    "E-mail: %1",
    "%1 registration No. %2",
    "Description",
    "Qty",
    "Unit Price",
    "Amount",
    kInvoiceSubTotal.data(),
    "Taxes",
    "   registration No. %1",
    "Payment",
    "Invoice %1 for %2",
    "Credit note CN%1 for %2",
};

// Canadian French: a no-break space before a colon and before "$" and "%".
constexpr Words kFrench{
    "FACTURE",
    "NOTE DE CR\u00C9DIT",
    "N\u00B0 %1",
    "Facture n\u00B0 %1",
    "Note de cr\u00E9dit CN%1",
    "Page %1 de %2",
    "\u00C9PREUVE \u2014 pas une facture",
    "Date\u00A0: %1",
    "Date d\u2019\u00E9ch\u00E9ance\u00A0: %1",
    "Cr\u00E9dite la facture n\u00B0 %1 du %2",
    "Motif\u00A0: %1",
    "Factur\u00E9 \u00E0\u00A0:",
    "Conditions de paiement\u00A0: %1",
    "Configuration\u00A0: %1",
    "T\u00E9l.\u00A0: %1",
    "Courriel\u00A0: %1",
    "N\u00B0 d\u2019inscription %1\u00A0: %2",
    "Description",
    "Qt\u00E9",
    "Prix unitaire",
    "Montant",
    "Sous-total",
    "Taxes",
    "   n\u00B0 d\u2019inscription %1",
    "Paiement",
    "Facture %1 pour %2",
    "Note de cr\u00E9dit CN%1 pour %2",
};

// A language value other than kFrenchDocuments gives an English document.
bool inFrench(const Invoice& invoice) {
    return invoice.language == kFrenchDocuments;
}

const Words& wordsOf(const Invoice& invoice) {
    return inFrench(invoice) ? kFrench : kEnglish;
}

QString said(const char* words) {
    return QString::fromUtf8(words);
}

QLocale frenchLocale() {
    return QLocale(QLocale::French, QLocale::Canada);
}

QString money(Cents cents) {
    return QString::fromStdString(formatMoney(cents, 0));
}

/// Amounts as the invoice shows them: with thousands separators on invoices that name their
/// currency, as they were on those made before; in French, as French does.
QString money(const Invoice& invoice, Cents cents) {
    // Tested before the language, so an invoice without a currency keeps the plain form even in
    // French.
    if (invoice.currency.empty())
        return money(cents);
    const QString grouped = QString::fromStdString(groupedMoney(cents));
    return inFrench(invoice) ? frenchAmount(grouped) : grouped;
}

/// A unit price as the invoice shows it: its whole dollars grouped like the amounts.
QString unitPrice(const Invoice& invoice, const std::string& text) {
    QString shown = QString::fromStdString(text);
    if (invoice.currency.empty())
        return shown;
    // Only the whole part is touched, so the decimals stay as they were written: "1129.00" becomes
    // "1,129.00", and in French "1 129,00 $".
    shown = groupedAmount(shown);
    return inFrench(invoice) ? frenchAmount(shown) : shown;
}

/// A date of the invoice (YYYY-MM-DD) as its language writes one: "25 d\u00E9cembre 2026".
QString dateText(const Invoice& invoice, const std::string& text) {
    const QString given = qt(text);
    // Text that is not a valid date is shown as it stands instead of being lost.
    const QDate date = QDate::fromString(given, Qt::ISODate);
    if (!inFrench(invoice) || !date.isValid())
        return given;
    // French writes the first of the month as an ordinal: 2026-12-01 is "1er décembre 2026", while
    // the 25th is plain "25".
    const QString day = date.day() == 1 ? QStringLiteral("1er") : QString::number(date.day());
    return day + u' ' + frenchLocale().monthName(date.month()) + u' ' +
           QString::number(date.year());
}

/// The tax's label in the invoice's language: "Q.S.T. 9.975 %" is "TVQ 9,975 %" in French.
QString taxLabel(const Invoice& invoice, const std::string& label) {
    return inFrench(invoice) ? frenchTaxLabel(label) : qt(label);
}

/// Which configuration it bills, "FILE.CFG, quotation of DATE", in the invoice's language.
QString referenceText(const Invoice& invoice) {
    // The reference holds English phrases, which are replaced here in the French document only;
    // the file name and the date around them stay as stored.
    QString shown = qt(invoice.reference);
    if (!inFrench(invoice))
        return shown;
    static const QString unsaved = QStringLiteral("unsaved configuration");
    static const QString quoted = QStringLiteral(", quotation of ");
    if (shown.startsWith(unsaved))
        shown.replace(0, unsaved.size(), QStringLiteral("configuration non enregistr\u00E9e"));
    // The last occurrence is the one replaced, so a file name that happens to contain the phrase
    // keeps it.
    if (const qsizetype at = shown.lastIndexOf(quoted); at >= 0)
        shown.replace(at, quoted.size(), QStringLiteral(", soumission du "));
    return shown;
}

QString proofMark(const Invoice& invoice) {
    return said(wordsOf(invoice).proof);
}

QFont face(qreal points, bool bold = false) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setStyleHint(QFont::SansSerif);
    font.setFixedPitch(false);
    // A size in points comes out physically the same whatever the device's resolution.
    font.setPointSizeF(points);
    font.setBold(bold);
    // Ligatures would turn "fi" into one glyph that a reader's search and copy do not find.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

/// One strip of a page: its height and how it is painted with its top at a given y.
struct Piece {
    // In the device's units, like the top handed to paint.
    qreal height = 0;
    // May be empty, which makes the piece blank space: it takes up height, and painting skips it.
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

// Points at a piece owned by a Group or at the column heads, so those must neither move nor go
// away while the pages are in use.
struct Placed {
    const Piece* piece;
    qreal top;
};

/// Lays the groups out on pages `body` high; each page's pieces with their tops.
std::vector<std::vector<Placed>> paginate(const std::vector<Group>& groups, const Piece& heads,
                                          qreal body) {
    // There is a page from the start, so the result is never empty, even without groups; paint
    // relies on this when it subtracts one from the page count.
    std::vector<std::vector<Placed>> pages(1);
    qreal y = 0;
    bool tableStarted = false;
    // Does not check the room left. The callers decide on a new page first, and a piece taller
    // than the body is placed all the same.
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
        // Only the first table group comes through here; later pages get their heads from newPage.
        // With a body of 100, heads of 10 and a row of 15, a y of 80 would end at 105, so heads
        // and row both move to the next page.
        if (group.table && !tableStarted) {
            // The column heads stay with the first row.
            if (y > 0 && y + heads.height + group.height() > body)
                newPage(false);
            place(heads);
            tableStarted = true;
        } else if (y > 0 && y + group.height() > body) {
            // The whole group moves when it does not fit in what is left. The y > 0 test keeps a
            // group taller than a page from leaving an empty page ahead of itself.
            newPage(group.table);
        }
        for (const Piece& piece : group.pieces) {
            // Reached with effect when a group is taller than a page and has to be split between
            // pieces. The last condition covers a page that holds nothing but the heads: with a
            // body of 100, heads of 10 and a piece of 95, another page would offer no more room
            // and leave one with heads alone, so the piece is placed where it is.
            if (y > 0 && y + piece.height > body && !(group.table && y <= heads.height))
                newPage(group.table);
            place(piece);
        }
    }
    return pages;
}

/// The widths of the table's columns and where each starts.
struct Columns {
    // All values are in the device's units, measured from the left edge of the page's drawing
    // area.
    qreal description = 0;
    qreal quantityLeft = 0, quantity = 0;
    qreal unitLeft = 0, unit = 0;
    qreal amountLeft = 0, amount = 0;
};

class Layout final {
public:
    // The metrics are made for this device, so widths and heights are in its units, and its page
    // layout must be settled before the Layout is constructed.
    Layout(QPagedPaintDevice& device, const Invoice& invoice)
        : device_(device), invoice_(invoice), w_(wordsOf(invoice)), body_(face(10)),
          small_(face(9)), bold_(face(10, true)), heading_(face(20, true)), number_(face(13, true)),
          bodyMetrics_(body_, &device), smallMetrics_(small_, &device),
          boldMetrics_(bold_, &device), headingMetrics_(heading_, &device), width_(device.width()),
          gap_(bodyMetrics_.height()), line_(bodyMetrics_.lineSpacing()) {
        // Must come before build, which wraps the descriptions to the column width and places the
        // totals by the amount column.
        setColumns();
        build();
    }

    Done paint() {
        // The last line of the page holds the footer text and the one above it the rule and some
        // air. With a line of 20 on a page of 1000 the body ends at 980 less 20, that is 960, the
        // rule is at about 973 and the text starts at 980.
        const qreal footer = 2 * line_;
        // At least one line, so that paginate gets a positive height even on a page shorter than
        // the footer.
        const qreal body = std::max<qreal>(device_.height() - footer, line_);
        // Without a face of its own the text would come out as empty boxes.
        if (!drawsText(body_, device_))
            return Failed{std::string(kNoFont)};
        // The pages point into groups_ and heads_, which must not change from here until the
        // drawing is done.
        const auto pages = paginate(groups_, heads_, body);
        QPainter painter;
        if (!painter.begin(&device_))
            return Failed{"The invoice could not be started."};
        // A credit number other than zero is what makes the document a credit note, here as in the
        // title and the heading.
        const QString number =
            invoice_.creditNumber != 0
                ? said(w_.creditFooter).arg(qt(invoiceNumberText(invoice_.creditNumber)))
                : said(w_.invoiceFooter).arg(qt(invoiceNumberText(invoice_.details.number)));
        // A printer asked for some pages prints those alone; the numbers stay those of the whole.
        std::size_t from = 0, to = pages.size();
        // The request counts from 1 and includes its last page, while from and to count from 0 and
        // leave out to. Pages 2 to 3 of 5 give from 1 and to 3. A request for 7 to 9 of 5 is
        // brought back to from 4 and to 5, so at least one page is drawn.
        if (const auto asked = askedPages(device_)) {
            from = std::min(pages.size() - 1, static_cast<std::size_t>(asked->first - 1));
            to = std::clamp(static_cast<std::size_t>(std::max(asked->second, 1)), from + 1,
                            pages.size());
        }
        for (std::size_t page = from; page < to; ++page) {
            // Beginning the painter has already opened the first page, so a new one is asked for
            // only between pages.
            if (page > from && !device_.newPage()) {
                // The painter is ended before leaving, so that the device is not left with an
                // active painter.
                painter.end();
                return Failed{"A new page of the invoice could not be started."};
            }
            for (const Placed& placed : pages[page])
                if (placed.piece->paint)
                    placed.piece->paint(painter, placed.top);
            const qreal top = device_.height() - line_;
            // The pieces leave their own pen and font behind, so the footer sets both again.
            painter.setPen(Qt::black);
            painter.setFont(small_);
            painter.drawLine(QPointF(0, top - line_ / 3), QPointF(width_, top - line_ / 3));
            painter.drawText(QRectF(0, top, width_ / 2, line_), Qt::AlignLeft | Qt::AlignTop,
                             number);
            if (invoice_.proof) {
                // The mark is centred across the full width, on the same line as the number and
                // the page count, and the small face is restored for the count that follows.
                painter.setFont(bold_);
                painter.drawText(QRectF(0, top, width_, line_), Qt::AlignHCenter | Qt::AlignTop,
                                 proofMark(invoice_));
                painter.setFont(small_);
            }
            // Counts all pages, not just those drawn: printing 2 to 3 of 5 gives "Page 2 of 5" and
            // "Page 3 of 5".
            painter.drawText(QRectF(width_ / 2, top, width_ / 2, line_),
                             Qt::AlignRight | Qt::AlignTop,
                             said(w_.page).arg(page + 1).arg(pages.size()));
        }
        // Ending can fail as well, and is checked so that an unfinished document is not reported
        // as done.
        if (!painter.end())
            return Failed{"The invoice could not be completed."};
        return {};
    }

private:
    std::vector<QString> wrapped(const QString& text, const QFontMetricsF& metrics,
                                 qreal width) const {
        // Line breaks typed in the text are kept, and each paragraph is then wrapped by itself.
        // Widths are given to wrapLine one character at a time, in keeping with the unshaped text
        // that face asks for.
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
        // Rounded up with one unit to spare, so that rounding does not leave a column narrower
        // than its text: 12.3 becomes 14.
        return std::ceil(w) + 1;
    }

    void setColumns() {
        // Collects what each numeric column will show, in the same form as it is drawn, so a
        // change to how a value is drawn has to be made here too.
        QStringList quantities{said(w_.quantity)}, units{said(w_.unitPrice)},
            amounts{said(w_.amount), money(invoice_, invoice_.subtotalCents)};
        for (const InvoiceTax& tax : invoice_.taxes)
            amounts << money(invoice_, tax.cents);
        for (const InvoiceRow& row : invoice_.rows) {
            quantities << QString::number(row.quantity);
            units << unitPrice(invoice_, row.unitText);
            amounts << money(invoice_, row.amountCents);
        }
        // Measured in the bold face, because the heads and the total are drawn in it.
        c_.quantity = widest(boldMetrics_, quantities);
        c_.unit = widest(boldMetrics_, units);
        c_.amount = std::max(widest(boldMetrics_, amounts),
                             widest(boldMetrics_, {money(invoice_, invoice_.totalCents)}));
        // The columns are laid from the right edge inwards and the description gets what remains.
        // With a width of 1000, a gap of 20 and columns of 100, 90 and 40, the amount starts at
        // 900, the unit price at 790 and the quantity at 730, which leaves 710.
        c_.amountLeft = width_ - c_.amount;
        c_.unitLeft = c_.amountLeft - gap_ - c_.unit;
        c_.quantityLeft = c_.unitLeft - gap_ - c_.quantity;
        // The lower limit of a fifth of the page keeps a usable width to wrap in when the numbers
        // are very wide.
        c_.description = std::max(c_.quantityLeft - gap_, width_ / 5);
    }

    /// A piece of one line of `text` in `font`, wrapped pieces for a longer one.
    void textLines(Group& group, const QString& text, const QFont& font,
                   const QFontMetricsF& metrics, qreal width, qreal left = 0,
                   QColor colour = Qt::black) {
        // Each wrapped line is a piece of its own, so a long text can continue on the next page
        // between lines. The lambda copies the font, metrics and line, because it runs long after
        // this call has returned.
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
        // Every piece gets a group to itself, so paginate may break the page between any two
        // lines. These groups are not part of the table, so a page they start gets no column
        // heads.
        for (Piece& piece : group.pieces) {
            Group one;
            one.pieces.push_back(std::move(piece));
            groups_.push_back(std::move(one));
        }
    }

    // The order of these calls is the order on paper, since each appends to groups_.
    // addColumnHeads is the exception: it only fills heads_, which paginate puts in where the
    // table begins and on its later pages.
    void build() {
        addTitle();
        addHeading();
        addColumnHeads();
        for (const InvoiceRow& row : invoice_.rows)
            addRow(row);
        addTotals();
        addTaxBreakdown();
        if (!invoice_.payment.empty())
            single([&](Group& g) {
                g.pieces.push_back(space(gap_));
                textLines(g, said(w_.payment), bold_, boldMetrics_, width_);
                textLines(g, qt(invoice_.payment), body_, bodyMetrics_, width_);
            });
    }

    /// The title line: "INVOICE" at the left, the number at the right.
    void addTitle() {
        const InvoiceDetails& d = invoice_.details;
        const qreal h = headingMetrics_.lineSpacing();
        const bool credit = invoice_.creditNumber != 0;
        // The "CN" is added here because the title line uses one pattern for both kinds of
        // document.
        const QString number =
            said(w_.number).arg(credit ? "CN" + qt(invoiceNumberText(invoice_.creditNumber))
                                       : qt(invoiceNumberText(d.number)));
        const QString kind = said(credit ? w_.creditNote : w_.invoice);
        Group title;
        // Both texts share one strip as high as the heading face; the smaller number is centred
        // vertically in it. The texts are captured by value, as they are local to this call.
        title.pieces.push_back(
            {h, [this, h, number, kind](QPainter& p, qreal top) {
                 p.setPen(Qt::black);
                 p.setFont(heading_);
                 p.drawText(QRectF(0, top, width_, h), Qt::AlignLeft | Qt::AlignTop, kind);
                 p.setFont(number_);
                 p.drawText(QRectF(0, top, width_, h), Qt::AlignRight | Qt::AlignVCenter, number);
             }});
        groups_.push_back(std::move(title));
    }

    /// The dates, who sells, who is billed, the terms and the configuration billed.
    void addHeading() {
        const InvoiceDetails& d = invoice_.details;
        single([&](Group& g) {
            if (invoice_.proof)
                textLines(g, proofMark(invoice_), bold_, boldMetrics_, width_);
            // A credit note shows its own date and reason, and names the invoice it credits by
            // number and date, which are still in details. A due date is shown only on an invoice.
            if (invoice_.creditNumber != 0) {
                textLines(g, said(w_.date).arg(dateText(invoice_, invoice_.creditDate)), body_,
                          bodyMetrics_, width_);
                // Both values are given to arg in one call, so they are filled in together and the
                // first cannot be mistaken for a pattern.
                textLines(g,
                          said(w_.credits)
                              .arg(qt(invoiceNumberText(d.number)), dateText(invoice_, d.date)),
                          bold_, boldMetrics_, width_);
                textLines(g, said(w_.reason).arg(qt(invoice_.creditReason)), body_, bodyMetrics_,
                          width_);
            } else {
                textLines(g, said(w_.date).arg(dateText(invoice_, d.date)), body_, bodyMetrics_,
                          width_);
                if (!invoice_.dueDate.empty())
                    textLines(g, said(w_.dueDate).arg(dateText(invoice_, invoice_.dueDate)), bold_,
                              boldMetrics_, width_);
            }
            g.pieces.push_back(space(gap_));
            // The seller's lines go into the same group as the rest of the heading, so single
            // splits them up in the same way.
            addSeller(g);
            g.pieces.push_back(space(gap_));
            textLines(g, said(w_.billTo), bold_, boldMetrics_, width_);
            textLines(g, qt(d.customer), body_, bodyMetrics_, width_);
            if (!d.address.empty())
                textLines(g, qt(d.address), body_, bodyMetrics_, width_);
            if (!d.terms.empty()) {
                g.pieces.push_back(space(gap_ / 2));
                textLines(g, said(w_.terms).arg(qt(d.terms)), body_, bodyMetrics_, width_);
            }
            if (!invoice_.reference.empty())
                textLines(g, said(w_.configuration).arg(referenceText(invoice_)), body_,
                          bodyMetrics_, width_);
            g.pieces.push_back(space(gap_));
        });
    }

    /// The heads of the rows' columns, drawn again at the top of every page of rows.
    void addColumnHeads() {
        // The height is the line plus half a gap, and the rule is drawn a quarter gap below the
        // line, in the middle of that extra space.
        heads_ = {line_ + gap_ / 2, [this](QPainter& p, qreal top) {
                      p.setPen(Qt::black);
                      p.setFont(bold_);
                      const qreal h = line_;
                      p.drawText(QRectF(0, top, c_.description, h), Qt::AlignLeft | Qt::AlignTop,
                                 said(w_.description));
                      p.drawText(QRectF(c_.quantityLeft, top, c_.quantity, h),
                                 Qt::AlignRight | Qt::AlignTop, said(w_.quantity));
                      p.drawText(QRectF(c_.unitLeft, top, c_.unit, h),
                                 Qt::AlignRight | Qt::AlignTop, said(w_.unitPrice));
                      p.drawText(QRectF(c_.amountLeft, top, c_.amount, h),
                                 Qt::AlignRight | Qt::AlignTop, said(w_.amount));
                      p.drawLine(QPointF(0, top + h + gap_ / 4),
                                 QPointF(width_, top + h + gap_ / 4));
                  }};
    }

    /// Who sells: the shop's block, or on invoices made before the shop had details the
    /// quotation's company and telephone text.
    void addSeller(Group& g) {
        const InvoiceSeller& seller = invoice_.seller;
        // An empty name decides for the whole block: the other seller fields and the tax
        // registrations are then left out.
        if (seller.name.empty()) {
            textLines(g, qt(invoice_.company), bold_, boldMetrics_, width_);
            textLines(g, qt(invoice_.telephoneFax), body_, bodyMetrics_, width_);
            return;
        }
        textLines(g, qt(seller.name), bold_, boldMetrics_, width_);
        if (!seller.address.empty())
            textLines(g, qt(seller.address), body_, bodyMetrics_, width_);
        if (!seller.phone.empty())
            textLines(g, said(w_.telephone).arg(qt(seller.phone)), body_, bodyMetrics_, width_);
        if (!seller.email.empty())
            textLines(g, said(w_.email).arg(qt(seller.email)), body_, bodyMetrics_, width_);
        // Only taxes with a registration number are listed, by name alone, so "Q.S.T. 9.975 %"
        // appears here as "Q.S.T.", or "TVQ" in French.
        for (const InvoiceTax& tax : invoice_.taxes)
            if (!tax.number.empty())
                textLines(
                    g, said(w_.registration).arg(taxLabel(invoice_, taxName(tax)), qt(tax.number)),
                    body_, bodyMetrics_, width_);
    }

    /// The tax's name without its rate: "Q.S.T.".
    static std::string taxName(const InvoiceTax& tax) {
        // Starting three characters from the end skips the blank before "%": in "Q.S.T. 9.975 %",
        // 14 long, the search runs back from 11 and finds the blank at 6. A label that does not
        // end in " %" is returned whole.
        const std::size_t blank = tax.label.rfind(' ', tax.label.size() - 3);
        return tax.label.ends_with(" %") && blank != std::string::npos ? tax.label.substr(0, blank)
                                                                       : tax.label;
    }

    /// Each tax's name, rate, registration number and amount, on invoices that name a currency.
    void addTaxBreakdown() {
        if (invoice_.currency.empty() || invoice_.taxes.empty())
            return;
        single([&](Group& g) {
            g.pieces.push_back(space(gap_));
            textLines(g, said(w_.taxes), bold_, boldMetrics_, width_);
            for (const InvoiceTax& tax : invoice_.taxes) {
                // The registration text brings its own leading spaces, so it is joined straight on
                // to the label, and a tax without a number shows the label alone.
                const QString label =
                    taxLabel(invoice_, tax.label) +
                    (tax.number.empty() ? QString() : said(w_.taxRegistration).arg(qt(tax.number)));
                const QString amount = money(invoice_, tax.cents);
                // The amounts line up with the table's amount column, though these lines are
                // outside the table and repeat no heads.
                g.pieces.push_back({line_, [=, this](QPainter& p, qreal top) {
                                        p.setPen(Qt::black);
                                        p.setFont(body_);
                                        p.drawText(QRectF(0, top, c_.amountLeft - gap_, line_),
                                                   Qt::AlignLeft | Qt::AlignTop, label);
                                        p.drawText(QRectF(c_.amountLeft, top, c_.amount, line_),
                                                   Qt::AlignRight | Qt::AlignTop, amount);
                                    }});
            }
        });
    }

    void addRow(const InvoiceRow& row) {
        Group group;
        group.table = true;
        // Wrapped to the description column, so a long description adds lines to the row and not
        // width.
        const std::vector<QString> names =
            wrapped(qt(row.description), bodyMetrics_, c_.description);
        const QString quantity = QString::number(row.quantity);
        const QString unit = unitPrice(invoice_, row.unitText);
        const QString amount = money(invoice_, row.amountCents);
        // One piece for each line of the description. They form a single group, so paginate keeps
        // the row on one page unless it is taller than the page.
        for (std::size_t i = 0; i < names.size(); ++i) {
            const QString name = names[i];
            const bool first = i == 0;
            group.pieces.push_back({line_, [=, this](QPainter& p, qreal top) {
                                        p.setPen(Qt::black);
                                        p.setFont(body_);
                                        p.drawText(QRectF(0, top, c_.description, line_),
                                                   Qt::AlignLeft | Qt::AlignTop, name);
                                        // The quantity, unit price and amount stand beside the
                                        // first line of the description only.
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
        // A light rule in the middle of half a gap closes each row, and being in the row's group
        // it stays with it.
        group.pieces.push_back({gap_ / 2, [this](QPainter& p, qreal top) {
                                    p.setPen(Qt::lightGray);
                                    p.drawLine(QPointF(0, top + gap_ / 4),
                                               QPointF(width_, top + gap_ / 4));
                                }});
        groups_.push_back(std::move(group));
    }

    void addTotals() {
        Group group;
        // Counting as part of the table gives the totals the column heads when they move to a new
        // page. On an invoice without rows, this is also the group that brings the heads in.
        group.table = true;
        group.pieces.push_back(space(gap_ / 2));
        const qreal labelRight = c_.amountLeft - gap_;
        // The helper captures by reference because it is only used within this call, while the
        // piece it adds copies its texts, since it is painted later.
        const auto total = [&](const QString& text, Cents cents, bool strong) {
            const QString amount = money(invoice_, cents);
            group.pieces.push_back({line_, [=, this](QPainter& p, qreal top) {
                                        p.setPen(Qt::black);
                                        p.setFont(strong ? bold_ : body_);
                                        p.drawText(QRectF(0, top, labelRight, line_),
                                                   Qt::AlignRight | Qt::AlignTop, text);
                                        p.drawText(QRectF(c_.amountLeft, top, c_.amount, line_),
                                                   Qt::AlignRight | Qt::AlignTop, amount);
                                    }});
        };
        total(said(w_.subTotal), invoice_.subtotalCents, false);
        for (const InvoiceTax& tax : invoice_.taxes)
            total(taxLabel(invoice_, tax.label), tax.cents, false);
        // The rule above the total runs from the unit price column to the right edge.
        group.pieces.push_back({gap_ / 2, [this](QPainter& p, qreal top) {
                                    p.setPen(Qt::black);
                                    p.drawLine(QPointF(c_.unitLeft, top + gap_ / 4),
                                               QPointF(width_, top + gap_ / 4));
                                }});
        total(qt(totalLabel(invoice_)), invoice_.totalCents, true);
        groups_.push_back(std::move(group));
    }

    // Members are initialised in the order they are declared, so the fonts must stay ahead of the
    // metrics made from them, and the metrics ahead of gap_ and line_.
    QPagedPaintDevice& device_;
    // A reference, read again while painting, so the invoice must outlive the Layout.
    const Invoice& invoice_;
    const Words& w_;
    QFont body_, small_, bold_, heading_, number_;
    QFontMetricsF bodyMetrics_, smallMetrics_, boldMetrics_, headingMetrics_;
    qreal width_;
    qreal gap_;
    qreal line_;
    Columns c_;
    Piece heads_;
    // Complete once the constructor has run. Adding to it later would move the pieces that the
    // pages point at.
    std::vector<Group> groups_;
};

} // namespace

DocumentInfo invoiceInfo(const Invoice& invoice) {
    const Words& words = wordsOf(invoice);
    const bool credit = invoice.creditNumber != 0;
    // Number and customer are filled in by one arg call, so a customer's name containing "%1" is
    // not taken for a placeholder.
    const QString title =
        said(credit ? words.creditTitle : words.invoiceTitle)
            .arg(qt(invoiceNumberText(credit ? invoice.creditNumber : invoice.details.number)),
                 qt(invoice.details.customer));
    // Falls back to the quotation's company under the same condition as addSeller, so the
    // document's information and its printed seller agree.
    const std::string company = invoice.seller.name.empty() ? invoice.company : invoice.seller.name;
    // The names as typed, whatever script they are in.
    return {title.toStdString(), company, invoice.details.customer, true};
}

Done drawInvoice(QPagedPaintDevice& device, const Invoice& invoice) {
    // The Layout lives through the paint call, which the pieces need, as they refer back to it and
    // to the invoice.
    Layout layout(device, invoice);
    return layout.paint();
}

Result<QByteArray> renderInvoicePdf(const Invoice& invoice) {
    // The pages are drawn by drawInvoice on the device supplied to the callback, so a PDF has the
    // same layout code as any other paged device.
    return renderPdfDocument(
        invoiceInfo(invoice),
        [&invoice](QPagedPaintDevice& device) { return drawInvoice(device, invoice); },
        PdfKind::Archive);
}

Done writeInvoicePdf(const std::filesystem::path& path, const Invoice& invoice, FileSystem& fs) {
    // The whole PDF is made in memory first, so a failure in drawing returns its reason before
    // anything is written to the path.
    const Result<QByteArray> pdf = renderInvoicePdf(invoice);
    if (!pdf.ok())
        return Failed{pdf.reason()};
    return writePdfBytes(path, *pdf, fs);
}

} // namespace zarv
