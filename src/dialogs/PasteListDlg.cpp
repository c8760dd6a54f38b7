#include "dialogs/PasteListDlg.h"

#include "platform/Boxes.h"
#include "platform/TextArea.h"

#include <QString>

namespace zarv {

using R = Rows<PasteListDlg>;
using D = PasteListDlg;

namespace {

// The two areas have no rows in the table: they are fields of several lines.
constexpr int kListX = 7, kListY = 18, kListWidth = 286, kListHeight = 110;
constexpr int kUnreadX = 7, kUnreadY = 158, kUnreadWidth = 286, kUnreadHeight = 46;

} // namespace

constexpr ControlRow<PasteListDlg> PasteListDlg::kControls[5] = {
    R::label("Paste the part list (Type: Item (Price) lines, or a Type, Item, Price table):", 7, 6,
             286, 9),
    R::label("No part read yet.", 7, 132, 286, 9, &D::summaryBox_),
    R::label("Lines not read:", 7, 146, 286, 9),
    R::button("Cancel", 80, 210, 35, 16, &D::cancel, &D::cancelButton_),
    R::button("OK", 185, 210, 31, 16, &D::accept, &D::okButton_),
};

Outcome PasteListDlg::ask(PartListReading& reading, QWidget* parent) {
    PasteListDlg dialog(parent);
    dialog.initialize();
    dialog.reading_ = &reading;
    return dialog.runModal();
}

void PasteListDlg::initialize() {
    setTitle("Paste Part List");
    // Made first, so that it has the focus when the dialog opens.
    listField_ = new TextArea(clientArea(), units().rect(kListX, kListY, kListWidth, kListHeight));
    listField_->setObjectName("listField");
    build(kControls);
    unreadField_ =
        new TextArea(clientArea(), units().rect(kUnreadX, kUnreadY, kUnreadWidth, kUnreadHeight));
    unreadField_->setObjectName("unreadField");
    unreadField_->setReadOnly(true);
    unreadField_->setLineWrapMode(QPlainTextEdit::NoWrap);
    listField_->setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabOrder(listField_, unreadField_);
    setTabOrder(unreadField_, cancelButton_);
    setTabOrder(cancelButton_, okButton_);
    connect(listField_, &QPlainTextEdit::textChanged, this, [this] { reread(); });
}

void PasteListDlg::reread() {
    current_ = readPartList(listField_->text().toStdString());
    const std::size_t parts = current_.parts.size();
    std::string summary = parts == 0 ? std::string("No part read yet.")
                                     : std::to_string(parts) +
                                           (parts == 1 ? " part read, " : " parts read, ") +
                                           "together " + formatMoney(current_.sum(), 0) + ".";
    for (const std::string& note : current_.notes)
        summary += " " + note;
    summaryBox_->setText(QString::fromStdString(summary));
    QString unread;
    for (const UnreadLine& line : current_.unread)
        unread += QString("Line %1 (%2): %3\n")
                      .arg(line.line)
                      .arg(QString::fromStdString(line.reason), QString::fromStdString(line.text));
    unreadField_->setText(unread.trimmed());
}

void PasteListDlg::accept() {
    reread();
    if (current_.parts.empty()) {
        showAlert(this, "The list names no part with a price.");
        listField_->setFocus();
        return;
    }
    if (!current_.unread.empty()) {
        const std::size_t count = current_.unread.size();
        const std::string question =
            std::to_string(count) + (count == 1 ? " line was" : " lines were") +
            " not read; they are listed in the dialog. Make the configuration of the " +
            std::to_string(current_.parts.size()) + " parts read?";
        if (!askYesNo(this, question))
            return;
    }
    *reading_ = current_;
    end(Outcome::Accepted);
}

} // namespace zarv
