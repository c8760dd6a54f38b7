/*
 * Keeps a shop's customers in a register table and combines them with the names found on invoices.
 * Names are compared by customerKey, which evens out case and spacing, so lookups read the rows
 * and compare keys in memory instead of leaving it to SQL. Both ways of writing a customer go
 * through withNamesake, which looks for the same name and then writes within one transaction. The
 * store is either owned by the object or borrowed from a caller who keeps it open.
 */
#include "persist/Customers.h"

#include "model/Said.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterTables.h"

#include <map>

namespace zarv {
namespace {

using Kind = RegisterColumn::Kind;

constexpr SideColumn kColumns[] = {
    {"name", Kind::Text, true},
    {"address", Kind::Text, true},
    {"email", Kind::Text, true},
    {"changed", Kind::Text, true},
};
constexpr SideTable kCustomers{"customers", kColumns, "name"};

// customerOf takes these columns by number, so their order must match the members of Customer.
constexpr const char* kSelect = "SELECT id, name, address, email, changed FROM customers";

/// The small letter of a capital one (below U+0800, as every letter it folds) of the Latin
/// alphabets a shop's customers write in.
char32_t small(char32_t c) {
    // Here the small letter lies 0x20 above the capital: U+00C9 becomes U+00E9. U+00D7 is the
    // multiplication sign, which sits among the capitals but has no small form.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    // Latin Extended-A pairs a capital with the small letter after it, with the odd one out
    // at either end of each run.
    if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c % 2 == 0 ? c + 1 : c;
    // In these runs the capitals have the odd codes, so U+0139 becomes U+013A; in the runs above
    // they have the even ones, so U+0100 becomes U+0101.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return c % 2 == 1 ? c + 1 : c;
    // The small letter of this capital is back in Latin-1, away from its neighbours.
    if (c == 0x178)
        return 0xFF;
    return c;
}

// Writes UTF-8 of one or two bytes, so c must be below U+0800. U+00E9 gives 0xC3, from its upper
// bits, and 0xA9, from its lower six.
void append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

Customer customerOf(const RegisterRows& rows, std::size_t row) {
    return {rows.integer(row, 0), rows.text(row, 1), rows.text(row, 2), rows.text(row, 3),
            rows.text(row, 4)};
}

class TableCustomers final : public CustomerStore {
public:
    explicit TableCustomers(std::unique_ptr<RegisterStore> store)
        : store_(std::move(store)), tables_(store_->tables()) {}
    /// The customers of a register its caller keeps open.
    explicit TableCustomers(RegisterStore& store) : tables_(store.tables()) {}

    // Kept customers go into the map first and invoices are then added under the same keys, so an
    // invoice with the name in other capitals still joins its customer. The result comes in the
    // order of the keys.
    Result<std::vector<CustomerRecord>> customers() override {
        auto kept = tables_.run(kSelect);
        if (!kept.ok())
            return Failed{kept.reason()};
        std::map<std::string, CustomerRecord> byName;
        for (std::size_t row = 0; row < kept->size(); ++row) {
            Customer customer = customerOf(*kept, row);
            byName[customerKey(customer.name)].customer = std::move(customer);
        }
        // The order matters twice: each record lists its invoices by number, and for a customer
        // without a row each invoice overwrites the name and address of the one before, so the
        // highest number wins.
        auto invoices = tables_.run(
            "SELECT number, date, customer, address, total_cents FROM invoices ORDER BY number");
        if (!invoices.ok())
            return Failed{invoices.reason()};
        for (std::size_t row = 0; row < invoices->size(); ++row) {
            CustomerRecord& record = byName[customerKey(invoices->text(row, 2))];
            // The id is 0 unless a row of the customers table filled the record; a kept customer's
            // own name and address are not replaced by those of an invoice.
            if (record.customer.id == 0) {
                // Known from invoices alone: the latest invoice has the name and address last
                // billed.
                record.customer.name = invoices->text(row, 2);
                record.customer.address = invoices->text(row, 3);
            }
            record.invoices.push_back(
                {invoices->integer(row, 0), invoices->text(row, 1), invoices->integer(row, 4)});
        }
        std::vector<CustomerRecord> all;
        for (auto& [name, record] : byName)
            all.push_back(std::move(record));
        return all;
    }

    // Finding nobody is a success with an empty optional; Failed means that the table could not be
    // read.
    Result<std::optional<Customer>> find(const std::string& name) override {
        auto kept = tables_.run(kSelect);
        if (!kept.ok())
            return Failed{kept.reason()};
        const std::string key = customerKey(name);
        for (std::size_t row = 0; row < kept->size(); ++row)
            if (customerKey(kept->text(row, 1)) == key)
                return std::optional<Customer>(customerOf(*kept, row));
        return std::optional<Customer>();
    }

    Result<Customer> keep(const Customer& customer) override {
        return withNamesake<Customer>(
            customer, [&](const std::optional<Customer>& same) -> Result<Customer> {
                // A new customer has id 0, so any namesake refuses it. Customer 4 may change the
                // capitals in their own name, since the namesake found is then row 4 itself.
                if (same && same->id != customer.id)
                    return Failed{said("there is a customer named %1 already", {same->name})};
                Customer kept = customer;
                kept.changed = nowUtc();
                auto written = writeRow(tables_,
                                        "INSERT INTO customers (name, address, email, changed) "
                                        "VALUES ($1, $2, $3, $4) RETURNING id",
                                        "UPDATE customers SET name = $1, address = $2, email = $3, "
                                        "changed = $4 WHERE id = $5 RETURNING id",
                                        {kept.name, kept.address, kept.email, kept.changed},
                                        kept.id, said("the customer is no longer in the register"));
                if (!written.ok())
                    return Failed{written.reason()};
                kept.id = *written;
                return kept;
            });
    }

    Result<bool> keepIfNew(const Customer& customer) override {
        return withNamesake<bool>(
            customer, [&](const std::optional<Customer>& same) -> Result<bool> {
                // The row already there stays as it is, even when its address or email differs
                // from the one given.
                if (same)
                    return false;
                auto written =
                    tables_.run("INSERT INTO customers (name, address, email, changed) "
                                "VALUES ($1, $2, $3, $4)",
                                {customer.name, customer.address, customer.email, nowUtc()});
                if (!written.ok())
                    return Failed{written.reason()};
                return true;
            });
    }

    Done remove(std::int64_t id) override { return removeRow(tables_, "customers", id); }

private:
    /// Runs `work` in one transaction that holds the customers, on the customer kept under the
    /// name of `customer` (none when there is none); a customer without a name is refused.
    template <class T, class Work> Result<T> withNamesake(const Customer& customer, Work work) {
        // Tests the key and not the name, so a name of nothing but spaces is refused too.
        if (customerKey(customer.name).empty())
            return Failed{std::string(said("a customer needs a name"))};
        return inTransaction<T>(tables_, kCustomers.name, [&]() -> Result<T> {
            // The search runs inside the transaction, together with the write that depends on its
            // answer.
            auto same = find(customer.name);
            if (!same.ok())
                return Failed{same.reason()};
            return work(*same);
        });
    }

    // Stays empty when the caller keeps the register open, so the methods use tables_ instead. It
    // must be declared before tables_, which the owning constructor initializes from it.
    std::unique_ptr<RegisterStore> store_;
    RegisterTables& tables_;
};

} // namespace

// Two names are the same customer when their keys are equal. Letters become small, each run of
// white space becomes one space, and none remains at either end: "  ANNA \t Berg " gives "anna
// berg".
std::string customerKey(std::string_view name) {
    std::string key;
    bool space = false;
    for (std::size_t at = 0; at < name.size();) {
        const auto byte = static_cast<unsigned char>(name[at]);
        if (isSpace(name[at])) {
            // Only noted here and written before the next visible character, so spaces at the end
            // are dropped; while the key is still empty, those at the start are dropped as well.
            space = !key.empty();
            ++at;
            continue;
        }
        if (space)
            key += ' ';
        space = false;
        // Every letter folded is one or two bytes long; anything else is kept as it is.
        const auto next = [&](std::size_t i) {
            // Past the end this gives 0, which is no continuation byte, so a name cut off in the
            // middle of a letter falls to the last branch.
            return at + i < name.size() ? static_cast<unsigned char>(name[at + i]) : 0u;
        };
        // These are the lead bytes of two-byte UTF-8. The bytes 0xC3 0x89 decode to U+00C9, fold
        // to U+00E9 and are written as 0xC3 0xA9.
        if (byte >= 0xC2 && byte <= 0xDF && (next(1) & 0xC0) == 0x80) {
            append(key, small(static_cast<char32_t>(((byte & 0x1F) << 6) | (next(1) & 0x3F))));
            at += 2;
        } else if (byte < 0x80) {
            append(key, small(byte));
            ++at;
        } else {
            // Longer sequences and malformed bytes pass through one byte at a time; the three
            // bytes of a euro sign take three turns.
            key += name[at++];
        }
    }
    return key;
}

Result<std::unique_ptr<CustomerStore>> customersIn(std::unique_ptr<RegisterStore> store) {
    return sideTableIn<CustomerStore, TableCustomers>(std::move(store), kCustomers);
}

Result<std::unique_ptr<CustomerStore>> openCustomers(const std::filesystem::path& place) {
    return sideTableAt<CustomerStore, TableCustomers>(place, kCustomers);
}

// The store opened here lives only for this call; the overload below borrows it.
Result<bool> keepInvoicedCustomer(const std::filesystem::path& place, const std::string& name,
                                  const std::string& address) {
    auto store = openRegisterStore(place);
    if (!store.ok())
        return Failed{store.reason().reason};
    return keepInvoicedCustomer(**store, name, address);
}

Result<bool> keepInvoicedCustomer(RegisterStore& store, const std::string& name,
                                  const std::string& address) {
    // This path builds TableCustomers directly and not through sideTableIn, so it must call
    // keepTable before the first statement on the customers.
    if (Done made = store.tables().keepTable(kCustomers); !made.ok())
        return Failed{made.reason()};
    // An invoice gives no email, so that stays empty; the time of change may be empty too, because
    // keepIfNew writes the current time itself.
    return TableCustomers(store).keepIfNew(Customer{0, name, address, {}, {}});
}

} // namespace zarv
