#include "dialogs/InvoiceDlg.h"

#include "dialogs/CustomerLink.h"
#include "dialogs/DialogText.h"
#include "platform/Boxes.h"
#include "platform/Text.h"
#include "platform/TextArea.h"

#include <QCoreApplication>
#include <QDate>

namespace zarv {

using R = Rows<InvoiceDlg>;
using D = InvoiceDlg;

namespace {

QString trimmed(const QString& text) {
    return text.trimmed();
}

std::string utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

// The customer's field comes first so that it has the focus when the dialog opens: the name is
// what the dealer most often types here.
constexpr ControlRow<InvoiceDlg> InvoiceDlg::kControls[11] = {
    R::edit(72, 56, 143, 12, &D::customerField_, "customerField"),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Invoice"), 7, 7, 208, 10, nullptr, Align::Centre),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Invoice number:"), 7, 25, 62, 9, nullptr, Align::Right),
    R::label("", 72, 25, 60, 9, &D::numberBox_),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Invoice date:"), {7, 41, 62, 9}, {72, 40, 60, 12},
                &D::dateField_, "dateField", Align::Right),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Customer name:"), 7, 57, 62, 9, nullptr, Align::Right)
        .labelling(&D::customerField_),
    R::label(QT_TRANSLATE_NOOP("Dialogs", "Billing address:"), 7, 71, 62, 9, nullptr, Align::Right),
    R::area(72, 70, 143, 40, &D::addressField_, "addressField"),
    R::labelled(QT_TRANSLATE_NOOP("Dialogs", "Payment terms:"), {7, 119, 62, 9}, {72, 118, 143, 12},
                &D::termsField_, "termsField", Align::Right),
    R::cancel(40, 138, 35, 16),
    R::ok(147, 138, 31, 16),
};

void InvoiceDlg::initialize() {
    setTitle(fromQt(QCoreApplication::translate("Dialogs", "Invoice")));
    translateTable(*this, kControls);
    // A label names only fields of one line, so the address is named here.
    addressField_->setAccessibleName(QCoreApplication::translate("Dialogs", "Billing address"));
    // Tab goes down the fields as they stand, though the customer's is made first.
    setTabOrder(dateField_, customerField_);
}

void InvoiceDlg::fill(const InvoiceDetails& details) {
    numberBox_->setValue(invoiceNumberText(details.number));
    dateField_->setText(QString::fromStdString(details.date));
    customerField_->setText(QString::fromStdString(details.customer));
    addressField_->setText(QString::fromStdString(details.address));
    termsField_->setText(QString::fromStdString(details.terms));
    offerCustomers(*this);
}

void InvoiceDlg::accept() {
    const QString date = trimmed(dateField_->text());
    const QString customer = trimmed(customerField_->text());
    if (customer.isEmpty()) {
        showAlert(this,
                  QCoreApplication::translate("Dialogs", "Please enter the customer's name."));
        customerField_->setFocus();
        return;
    }
    if (!QDate::fromString(date, Qt::ISODate).isValid()) {
        showAlert(this,
                  QCoreApplication::translate(
                      "Dialogs", "Please enter the invoice date as YYYY-MM-DD, for example %1.")
                      .arg(QDate::currentDate().toString(Qt::ISODate)));
        dateField_->setFocus();
        dateField_->selectAll();
        return;
    }
    edited_->date = utf8(date);
    edited_->customer = utf8(customer);
    // Blank lines at the ends are no part of the address.
    edited_->address = utf8(trimmed(addressField_->text()));
    edited_->terms = utf8(trimmed(termsField_->text()));
    end(Outcome::Accepted);
}

} // namespace zarv
