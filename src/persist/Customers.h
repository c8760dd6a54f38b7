#pragma once

#include "model/Money.h"
#include "model/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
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

/// The shop's customers, kept with the register. A name is one customer.
class CustomerStore {
public:
    virtual ~CustomerStore() = default;

    /// Every customer by name, with their invoices; customers the invoices name who were
    /// never kept are listed too, with the address of their latest invoice and id 0.
    [[nodiscard]] virtual Result<std::vector<CustomerRecord>> customers() = 0;

    /// The customer of that name; none when there is none.
    [[nodiscard]] virtual Result<std::optional<Customer>> find(const std::string& name) = 0;

    /// Stores the customer numbered `customer.id`, or a new one when that is 0. A name must be
    /// given and no other customer may have it. Answers the customer as stored.
    [[nodiscard]] virtual Result<Customer> keep(const Customer& customer) = 0;

    /// Keeps a customer that an issued invoice names, unless one of that name is kept already
    /// (whose address then stays as the dealer left it). Answers whether one was added.
    [[nodiscard]] virtual Result<bool> keepIfNew(const Customer& customer) = 0;
};

/// The customers in the register's SQLite file at `path`, made with the register when `create`
/// and it is not there.
[[nodiscard]] Result<std::unique_ptr<CustomerStore>>
openCustomers(const std::filesystem::path& path, bool create = true);

/// Keeps the customer an invoice was just issued to, with its address, when the register at
/// `path` has none of that name. Answers whether one was added.
[[nodiscard]] Result<bool> keepInvoicedCustomer(const std::filesystem::path& path,
                                                const std::string& name,
                                                const std::string& address);

} // namespace zarv
