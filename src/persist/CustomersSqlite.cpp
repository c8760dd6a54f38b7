/*
 * Keeps customers as rows of one SQLite table and lists them together with what the invoices table
 * says of them. openCustomers opens the database with the table's schema and moves the connection
 * into the store, which owns it from then on. Each method prepares a statement of its own on that
 * connection and has the connection word any failure. keep looks a name up and writes it within
 * one transaction, while keepIfNew leaves duplicates to the table's unique name.
 */
#include "persist/Customers.h"

#include "persist/CatalogueDb.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

namespace zarv {
namespace {

using registerdb::Db;
using registerdb::Statement;
using registerdb::Transaction;

// An INTEGER PRIMARY KEY is SQLite's rowid, so an insert that gives no id gets one and keep can
// read it back. ON CONFLICT (name) in keepIfNew needs the UNIQUE on name.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS customers ("
                                " id INTEGER PRIMARY KEY,"
                                " name TEXT NOT NULL UNIQUE,"
                                " address TEXT NOT NULL,"
                                " email TEXT NOT NULL,"
                                " changed TEXT NOT NULL);";

// Reads by position, so a query handed here must select id, name, address, email and changed in
// that order.
Customer customerOf(const Statement& row) {
    return {row.integer(0), row.text(1), row.text(2), row.text(3), row.text(4)};
}

class SqliteCustomers final : public CustomerStore {
public:
    explicit SqliteCustomers(Db db) : db_(std::move(db)) {}

    // Joins in memory: the kept customers go into a map by name, then the invoices are added to
    // the entry of the name they carry, which is made when there is none.
    Result<std::vector<CustomerRecord>> customers() override {
        std::map<std::string, CustomerRecord> byName;
        {
            Statement query(db_, "SELECT id, name, address, email, changed FROM customers");
            if (!query.prepared())
                return Failed{db_.trouble(query.code())};
            while (query.step() == SQLITE_ROW) {
                Customer customer = customerOf(query);
                const std::string name = customer.name;
                byName[name].customer = std::move(customer);
            }
            // The loop ends on the last row and on an error alike; the code of the last step tells
            // which.
            if (!registerdb::succeeded(query.code()))
                return Failed{db_.trouble(query.code())};
        }
        Statement invoices(
            db_,
            "SELECT number, date, customer, address, total_cents FROM invoices ORDER BY number");
        if (!invoices.prepared())
            return Failed{db_.trouble(invoices.code())};
        while (invoices.step() == SQLITE_ROW) {
            const std::string name = invoices.text(2);
            // A name not in the map gets an empty record, whose id 0 marks it as unkept below.
            // With invoices 4 and 9 to such a name, 9 comes last and its address stays.
            CustomerRecord& record = byName[name];
            if (record.customer.id == 0) {
                // Known from invoices alone: the latest invoice has the address last billed.
                record.customer.name = name;
                record.customer.address = invoices.text(3);
            }
            record.invoices.push_back({invoices.integer(0), invoices.text(1), invoices.integer(4)});
        }
        if (!registerdb::succeeded(invoices.code()))
            return Failed{db_.trouble(invoices.code())};
        std::vector<CustomerRecord> all;
        // The map hands the names out in byte order, so "B" comes before "a".
        for (auto& [name, record] : byName)
            all.push_back(std::move(record));
        return all;
    }

    Result<std::optional<Customer>> find(const std::string& name) override {
        Statement query(db_,
                        "SELECT id, name, address, email, changed FROM customers WHERE name = ?1");
        if (!query.prepared())
            return Failed{db_.trouble(query.code())};
        query.bind(1, name);
        // Names are unique in the table, so one step answers: a row, the end for no such customer,
        // or an error.
        const int code = query.step();
        if (code == SQLITE_DONE)
            return std::optional<Customer>();
        if (code != SQLITE_ROW)
            return Failed{db_.trouble(code)};
        return std::optional<Customer>(customerOf(query));
    }

    Result<Customer> keep(const Customer& customer) override {
        if (customer.name.empty())
            return Failed{std::string("a customer needs a name")};
        // Begun before the name is looked up, so that the look-up and the write belong to one
        // transaction.
        Transaction transaction(db_);
        if (const int code = transaction.begin(); code != SQLITE_OK)
            return Failed{db_.trouble(code)};
        auto same = find(customer.name);
        if (!same.ok())
            return Failed{same.reason()};
        // Customer 7 saved under its own name finds itself and passes. A new one, with id 0, is
        // refused when 7 has the name.
        if (*same && (*same)->id != customer.id)
            return Failed{"there is a customer named " + customer.name + " already"};
        Customer kept = customer;
        kept.changed = registerdb::nowUtc();
        Statement write(db_, customer.id == 0
                                 ? "INSERT INTO customers (name, address, email, changed) "
                                   "VALUES (?1, ?2, ?3, ?4)"
                                 : "UPDATE customers SET name = ?1, address = ?2, email = ?3, "
                                   "changed = ?4 WHERE id = ?5");
        if (!write.prepared())
            return Failed{db_.trouble(write.code())};
        write.bind(1, kept.name);
        write.bind(2, kept.address);
        write.bind(3, kept.email);
        write.bind(4, kept.changed);
        // Only the UPDATE has a fifth parameter.
        if (customer.id != 0)
            write.bind(5, customer.id);
        if (!registerdb::succeeded(write.step()))
            return Failed{db_.trouble(write.code())};
        // SQLite counts a matched row as changed even when its values stay the same, so 0 means
        // that no row has this id.
        if (customer.id != 0 && sqlite3_changes(db_.get()) == 0)
            return Failed{std::string("the customer is no longer in the register")};
        if (customer.id == 0)
            kept.id = sqlite3_last_insert_rowid(db_.get());
        if (const int code = transaction.commit(); code != SQLITE_OK)
            return Failed{db_.trouble(code)};
        return kept;
    }

    // One statement both tests and adds, so no other writer can come between and no transaction is
    // opened.
    Result<bool> keepIfNew(const Customer& customer) override {
        if (customer.name.empty())
            return Failed{std::string("a customer needs a name")};
        Statement add(db_, "INSERT INTO customers (name, address, email, changed) VALUES (?1, ?2, "
                           "?3, ?4) ON CONFLICT (name) DO NOTHING");
        if (!add.prepared())
            return Failed{db_.trouble(add.code())};
        add.bind(1, customer.name);
        add.bind(2, customer.address);
        add.bind(3, customer.email);
        add.bind(4, registerdb::nowUtc());
        if (!registerdb::succeeded(add.step()))
            return Failed{db_.trouble(add.code())};
        // The count is 1 for an added row and 0 when the conflict clause passed over a name
        // already there.
        return sqlite3_changes(db_.get()) == 1;
    }

private:
    Db db_;
};

} // namespace

Result<std::unique_ptr<CustomerStore>> openCustomers(const std::filesystem::path& path,
                                                     bool create) {
    auto db = Db::open(path, create, kSchema);
    if (!db.ok())
        return Failed{db.reason()};
    return std::unique_ptr<CustomerStore>(std::make_unique<SqliteCustomers>(std::move(*db)));
}

// Opens the store for this one call, asking for no new database, and adds the customer without an
// e-mail.
Result<bool> keepInvoicedCustomer(const std::filesystem::path& path, const std::string& name,
                                  const std::string& address) {
    auto store = openCustomers(path, false);
    if (!store.ok())
        return Failed{store.reason()};
    return (*store)->keepIfNew(Customer{0, name, address, {}, {}});
}

} // namespace zarv
