#pragma once

#include "model/Money.h"
#include "model/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// A customer of the shop as the register keeps them. Texts are UTF-8.
struct Customer {
    /// The store's own number; 0 for a customer known only from invoices, or not stored yet.
    std::int64_t id = 0;
    std::string name;
    /// The billing address, lines separated by line feeds.
    std::string address;
    std::string email;
    /// When the customer was last changed, UTC, "YYYY-MM-DDTHH:MM:SSZ"; empty when not stored.
    std::string changed;
};

/// One invoice of a customer, as the register lists it.
struct CustomerInvoice {
    std::int64_t number = 0;
    std::string date;
    Cents totalCents = 0;
};

/// A customer with their invoices, in number order.
struct CustomerRecord {
    Customer customer;
    std::vector<CustomerInvoice> invoices;
};

/// What tells one customer's name from another's: "Anderson", "ANDERSON" and " anderson " are
/// one name. Letters are folded to small (accented Latin ones too), spaces at either end go and
/// a run of spaces inside is one.
[[nodiscard]] std::string customerKey(std::string_view name);

/// The shop's customers, kept with the register. A name, in any case, is one customer.
class CustomerStore {
public:
    virtual ~CustomerStore() = default;

    /// Every customer by name, with their invoices; customers the invoices name who were
    /// never kept are listed too, with the address of their latest invoice and id 0.
    [[nodiscard]] virtual Result<std::vector<CustomerRecord>> customers() = 0;

    /// The customer of that name, in any case; none when there is none.
    [[nodiscard]] virtual Result<std::optional<Customer>> find(const std::string& name) = 0;

    /// Stores the customer numbered `customer.id`, or a new one when that is 0. A name must be
    /// given and no other customer may have it. Answers the customer as stored.
    [[nodiscard]] virtual Result<Customer> keep(const Customer& customer) = 0;

    /// Keeps a customer that an issued invoice names, unless one of that name is kept already
    /// (whose address then stays as the dealer left it). Answers whether one was added.
    [[nodiscard]] virtual Result<bool> keepIfNew(const Customer& customer) = 0;

    /// Forgets the customer numbered `id`: the name, address and e-mail kept for later
    /// invoices. Their invoices are the shop's book and stay as issued, each with the name and
    /// address it showed, so a customer with invoices is still listed, from those. One that
    /// is not there is no failure.
    [[nodiscard]] virtual Done remove(std::int64_t id) = 0;
};

class RegisterStore;

/// The customers kept in `store`, their table made there when it has none yet.
[[nodiscard]] Result<std::unique_ptr<CustomerStore>>
customersIn(std::unique_ptr<RegisterStore> store);

/// The customers in the register at `place`, an SQLite file or a PostgreSQL database. A
/// register is never made for them: one that is not there is refused.
[[nodiscard]] Result<std::unique_ptr<CustomerStore>>
openCustomers(const std::filesystem::path& place);

/// Keeps the customer an invoice was just issued to, with its address, when the register at
/// `place` has none of that name. Answers whether one was added.
[[nodiscard]] Result<bool> keepInvoicedCustomer(const std::filesystem::path& place,
                                                const std::string& name,
                                                const std::string& address);

/// The same in `store`, a register already open.
[[nodiscard]] Result<bool> keepInvoicedCustomer(RegisterStore& store, const std::string& name,
                                                const std::string& address);

} // namespace zarv
