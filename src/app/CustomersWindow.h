#pragma once

// Qt first: moc reads the standard library's <concepts> wrongly unless Qt's own headers
// came before it.
#include <QDialog>

#include "persist/Customers.h"

#include <vector>

class QTableWidget;

namespace zarv {

/// Setup > Customers...: the customers kept with the register, each with its invoices. The
/// address and e-mail of a customer can be edited in place; a customer known from invoices only
/// is kept when edited. A kept customer can be forgotten; their invoices stay as issued.
class CustomersWindow final : public QDialog {
    Q_OBJECT
public:
    enum Column { Name, Address, Email, Invoices, Total, Columns };

    CustomersWindow(CustomerStore& store, QWidget* parent);

    QTableWidget* table() const { return table_; }
    const std::vector<CustomerRecord>& customers() const { return customers_; }
    /// Forgets the selected customer, after asking.
    void removeSelected();

private:
    void reload();
    void cellEdited(int row, int column);

    CustomerStore& store_;
    std::vector<CustomerRecord> customers_;
    QTableWidget* table_ = nullptr;
    bool filling_ = false;
};

} // namespace zarv
