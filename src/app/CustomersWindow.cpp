/*
 * Shows the customer store as a table and turns edits and removals in it into store calls.
 * reload() copies the store's records into customers_ and builds one row for each in the same
 * order, so a row number doubles as an index into customers_. cellEdited() and removeSelected()
 * find their record by that index and reload once the store has been called, whether it agreed or
 * refused, so the table goes back to what the store holds.
 */
#include "app/CustomersWindow.h"

#include "model/Invoice.h"
#include "platform/Boxes.h"
#include "platform/Text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zarv {
namespace {

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

CustomersWindow::CustomersWindow(CustomerStore& store, QWidget* parent)
    : QDialog(parent), store_(store) {
    setWindowTitle("Customers");
    setObjectName("customersWindow");
    resize(820, 400);
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, Columns, this);
    table_->setObjectName("customersTable");
    table_->setHorizontalHeaderLabels({"Name", "Billing address", "E-mail", "Invoices", "Total"});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    layout->addWidget(table_, 1);
    auto* buttons = new QHBoxLayout;
    auto* remove = new QPushButton(tr("&Remove"), this);
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, &CustomersWindow::removeSelected);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    auto* close = new QPushButton("&Close", this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Connected before the first reload(), so cells set while filling reach cellEdited() too;
    // filling_ is what makes it ignore them.
    connect(table_, &QTableWidget::cellChanged, this,
            [this](int row, int column) { cellEdited(row, column); });
    reload();
}

void CustomersWindow::reload() {
    customers_ = valueOrAlert(this, store_.customers());
    // setItem() emits cellChanged. Without this flag, filling an address or e-mail cell would
    // write it back to the store and start another reload in the middle of this one.
    filling_ = true;
    table_->setRowCount(static_cast<int>(customers_.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const CustomerRecord& r = customers_[static_cast<std::size_t>(row)];
        QStringList numbers;
        Cents total = 0;
        for (const CustomerInvoice& i : r.invoices) {
            numbers << q(invoiceNumberText(i.number) + " (" + i.date + ")");
            total = addCents(total, i.totalCents);
        }
        // The order here must match enum Column and the header labels, since the loop below uses
        // the column number as the index.
        const QStringList cells = {q(r.customer.name), q(r.customer.address), q(r.customer.email),
                                   numbers.join(", "), q(formatMoney(total, 0))};
        for (int column = 0; column < Columns; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Only the two columns that cellEdited() can store stay editable; the rest are derived
            // from invoices or fixed.
            if (column != Address && column != Email)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (column == Total)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }
    }
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    filling_ = false;
}

void CustomersWindow::removeSelected() {
    // currentRow() is -1 when no cell is current, for instance in an empty table.
    const int row = table_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= customers_.size())
        return;
    // A reference into customers_, which reload() replaces, so it must not be used after that
    // call.
    const CustomerRecord& record = customers_[static_cast<std::size_t>(row)];
    const QString name = q(record.customer.name);
    // The invoices are the shop's book: they keep the name and address they showed.
    if (record.customer.id == 0) {
        // An id of 0 marks a customer the store has no entry of its own for, so there is no id to
        // hand to store_.remove().
        showAlert(this, tr("%1 is known only from their invoices, which stay in the register as "
                           "issued; there is nothing kept to remove.")
                            .arg(name));
        return;
    }
    const std::size_t invoices = record.invoices.size();
    // The wording follows the number of invoices: with 3, the last text is chosen and says "Their
    // 3 invoices stay".
    const QString question =
        invoices == 0   ? tr("Remove the customer %1?").arg(name)
        : invoices == 1 ? tr("Remove the customer %1? Their invoice stays in the register as "
                             "issued, with the name and address it showed.")
                              .arg(name)
                        : tr("Remove the customer %1? Their %2 invoices stay in the register as "
                             "issued, with the name and address each showed.")
                              .arg(name)
                              .arg(invoices);
    if (!askYesNo(this, fromQt(question)))
        return;
    if (const Done removed = store_.remove(record.customer.id); !removed.ok())
        showAlert(this, toQt(removed.reason()));
    reload();
}

void CustomersWindow::cellEdited(int row, int column) {
    if (filling_ || row < 0 || static_cast<std::size_t>(row) >= customers_.size())
        return;
    // A copy of the whole customer, so the id and the fields not edited go to the store unchanged
    // along with the new text.
    Customer edited = customers_[static_cast<std::size_t>(row)].customer;
    const std::string text = table_->item(row, column)->text().toStdString();
    if (column == Address)
        edited.address = text;
    else if (column == Email)
        edited.email = text;
    else
        return;
    // A refusal is told first; the reload after it then puts the former text back in the cell.
    if (const auto kept = store_.keep(edited); !kept.ok())
        showAlert(this, toQt(kept.reason().after("The customer was not changed: ")));
    reload();
}

} // namespace zarv
