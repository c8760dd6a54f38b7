/*
 * Reads a pasted part list again at each change of its text and shows the result beside it: a
 * summary of the parts with their sum, and the lines that could not be read. The latest reading is
 * kept in `current_`; the caller's object is written only when `accept` goes through. The dialog
 * has no `fill`, so it opens with an empty list whatever the caller's reading holds.
 */
#include "dialogs/PasteListDlg.h"

#include "dialogs/DialogText.h"
#include "platform/Boxes.h"
#include "platform/Text.h"
#include "platform/TextArea.h"

#include <QCoreApplication>
#include <QString>

namespace zarv {

using R = Rows<PasteListDlg>;
using D = PasteListDlg;

// The list comes first so that it has the focus when the dialog opens.
constexpr ControlRow<PasteListDlg> PasteListDlg::kControls[7] = {
    R::area(7, 18, 286, 110, &D::listField_, "listField"),
    R::label(QT_TRANSLATE_NOOP(
                 "Dialogs",
                 "Paste the part list (Type: Item (Price) lines, or a Type, Item, Price table):"),
             7, 6, 286, 9),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "No part read yet."), 7, 132, 286, 9, &D::summaryBox_),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Lines not read:"), 7, 146, 286, 9),
    R::area(7, 158, 286, 46, &D::unreadField_, "unreadField"),
    R::cancel(80, 210, 35, 16),
    R::ok(185, 210, 31, 16),
};

// The base calls this after the table has made the controls, so the pointers used here are set.
void PasteListDlg::initialize() {
    setTitle(fromQt(QCoreApplication::translate("Dialogs", "Paste Part List")));
    translateTable(*this, kControls);
    unreadField_->setReadOnly(true);
    // Without wrapping, each line of the list stays one row, which makes the line numbers reported
    // for unread lines easy to find by counting.
    unreadField_->setLineWrapMode(QPlainTextEdit::NoWrap);
    listField_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Only the list is connected, so the text that `reread` writes into the unread field does not
    // start another reading.
    connect(listField_, &QPlainTextEdit::textChanged, this, [this] { reread(); });
}

// Replaces the whole reading and both displays, so nothing from an earlier text stays behind. With
// one part the summary uses the singular text; with none it leaves out the sum.
void PasteListDlg::reread() {
    current_ = readPartList(listField_->text().toStdString());
    const std::size_t parts = current_.parts.size();
    const QString sum = QString::fromStdString(formatMoney(current_.sum(), 0));
    QString summary =
        parts == 0   ? QCoreApplication::translate("Dialogs", "No part read yet.")
        : parts == 1 ? QCoreApplication::translate("Dialogs", "1 part read, together %1.").arg(sum)
                     : QCoreApplication::translate("Dialogs", "%1 parts read, together %2.")
                           .arg(QString::number(parts), sum);
    // Notes are added to the summary for any number of parts, even none.
    for (const std::string& note : current_.notes)
        summary += " " + QString::fromStdString(note);
    summaryBox_->setText(summary);
    QString unread;
    // The three values go into one `arg` call, which replaces the markers in a single pass; a
    // pasted line that itself contains "%1" is therefore shown as it is. Chained calls would
    // substitute into it.
    for (const UnreadLine& line : current_.unread)
        unread += QCoreApplication::translate("Dialogs", "Line %1 (%2): %3")
                      .arg(QString::number(line.line), QString::fromStdString(line.reason),
                           QString::fromStdString(line.text)) +
                  "\n";
    // Trimming drops the newline after the last entry; with no unread lines this clears the field.
    unreadField_->setText(unread.trimmed());
}

// Each early return leaves the dialog open and the caller's reading untouched. For example, with 5
// parts and 2 unread lines the dealer is asked whether to go on with the 5, and a no returns to
// the list.
void PasteListDlg::accept() {
    reread();
    if (current_.parts.empty()) {
        showAlert(this,
                  QCoreApplication::translate("Dialogs", "The list names no part with a price."));
        listField_->setFocus();
        return;
    }
    if (!current_.unread.empty()) {
        const std::size_t count = current_.unread.size();
        const QString parts = QString::number(current_.parts.size());
        const QString question =
            count == 1 ? QCoreApplication::translate(
                             "Dialogs", "1 line was not read; they are listed in the dialog. Make "
                                        "the configuration of the %1 parts read?")
                             .arg(parts)
                       : QCoreApplication::translate(
                             "Dialogs", "%1 lines were not read; they are listed in the dialog. "
                                        "Make the configuration of the %2 parts read?")
                             .arg(QString::number(count), parts);
        if (!askYesNo(this, fromQt(question)))
            return;
    }
    *edited_ = current_;
    // The caller's reading is filled before the dialog ends, so it is complete when `runModal`
    // returns.
    end(Outcome::Accepted);
}

} // namespace zarv
