#pragma once

#include <QCoreApplication>

namespace zarv {

class Computer;
class ZARVView;

/// The Setup menu: the texts of the quotation's heading, a new configuration, the shop and
/// where its register is, the catalogue and the customers.
class SetupCommands final {
    // Its texts are the main window's.
    Q_DECLARE_TR_FUNCTIONS(zarv::ZARVView)

public:
    explicit SetupCommands(ZARVView& view) : view_(view) {}

    void askCompanyName();
    void askDate();
    void askCustomerName();
    void resetSystem();
    void askShopDetails();
    /// "Shop Database...": where the invoice register is, kept in the settings.
    void askShopDatabase();
    /// Lists, filters, edits, removes and imports the catalogue's entries.
    void showCatalogue();
    /// Lists the customers with their invoices.
    void showCustomers();

private:
    Computer& record() const;
    ZARVView& view_;
};

} // namespace zarv
