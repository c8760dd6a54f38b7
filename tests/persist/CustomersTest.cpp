// The customers kept with the register, on each database it can be kept in: kept once from an
// invoice, matched in any case, edited and forgotten by the dealer, and listed with their
// invoices, those the invoices name but never kept included.

#include "persist/Customers.h"
#include "persist/InvoiceService.h"
#include "support/CheapIssue.h"
#include "support/RegisterBackends.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zarv {
namespace {

using ::testing::ElementsAre;

// Runs on the register at place(), which exists only once a test has called make().
class CustomersTest : public test::IssuingTest<test::RegisterPlaceTest> {
protected:
    void make() { makeRegister(place()); }
    // Gives null after recording the failure, so callers assert on the pointer before they use it.
    std::unique_ptr<CustomerStore> open() {
        auto store = openCustomers(place());
        EXPECT_TRUE(store.ok()) << store.reason();
        return store.ok() ? std::move(*store) : nullptr;
    }

    // Issues through the real service, so invoices are numbered from 1 in the order of the calls.
    // A failed assertion here leaves only this helper, not the calling test.
    void issue(const std::string& customer, const std::string& address, Cents total) {
        auto service = InvoiceService::open(place(), options());
        ASSERT_TRUE(service.ok()) << service.reason().reason;
        DocumentRequest request;
        request.entry.date = "2027-01-02";
        request.entry.customer = customer;
        request.entry.address = address;
        request.entry.totalCents = total;
        request.entry.configuration = {1};
        request.fileFor = [this](std::int64_t n) {
            return docs_ / ("INV" + std::to_string(n) + ".PDF");
        };
        request.mayReplace = [](const std::filesystem::path&) { return false; };
        request.render = [](std::int64_t) -> Result<std::string> {
            return std::string("%PDF-1.4\n%%EOF\n");
        };
        const auto issued = service->issue(request);
        ASSERT_TRUE(issued.ok()) << issued.reason().reason;
    }

    // Writes one line per customer: "kept" or, for an id of 0, "-" for one known only from
    // invoices, then name, address, email and invoices. Zed with no address or email and invoice 2
    // over 200 cents gives "- Zed [] : 2=2.00".
    static std::vector<std::string> listed(CustomerStore& store) {
        std::vector<std::string> lines;
        const auto all = store.customers();
        EXPECT_TRUE(all.ok()) << all.reason();
        if (!all.ok())
            return lines;
        for (const CustomerRecord& r : all.value()) {
            std::string line = (r.customer.id == 0 ? "- " : "kept ") + r.customer.name + " [" +
                               r.customer.address + "] " + r.customer.email + ":";
            for (const CustomerInvoice& i : r.invoices)
                line += " " + std::to_string(i.number) + "=" + formatMoney(i.totalCents, 0);
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_P(CustomersTest, ANewCustomerIsKeptOnceAndTheDealersEditsStay) {
    make();
    issue("John Smith", "1 Main St\nTown", 11500);
    auto kept = keepInvoicedCustomer(place(), "John Smith", "1 Main St\nTown");
    ASSERT_TRUE(kept.ok()) << kept.reason();
    // True says that this call added the customer; the second call below gives false.
    EXPECT_TRUE(*kept);

    auto store = open();
    ASSERT_NE(store, nullptr);
    auto found = store->find("John Smith");
    ASSERT_TRUE(found.ok() && found->has_value());
    // The found customer carries its id, which makes the later keep an edit instead of a new
    // entry.
    Customer edited = **found;
    edited.email = "john@example.invalid";
    edited.address = "2 Side St\nTown";
    ASSERT_TRUE(store->keep(edited).ok());

    // The same customer typed in another case, with a stray space, is not kept again.
    issue("JOHN  smith ", "1 Main St\nTown", 2300);
    kept = keepInvoicedCustomer(place(), "JOHN  smith ", "1 Main St\nTown");
    ASSERT_TRUE(kept.ok());
    EXPECT_FALSE(*kept);
    // The address is still the dealer's, not the second invoice's, and both invoices stand under
    // the one customer.
    EXPECT_THAT(listed(*store), ElementsAre("kept John Smith [2 Side St\nTown] "
                                            "john@example.invalid: 1=115.00 2=23.00"));
}

TEST_P(CustomersTest, CustomersOnlyTheInvoicesNameAreListedWithTheirLatestAddress) {
    make();
    issue("M\xC3\xBCller GmbH", "Old Road 1", 100);
    issue("Zed", "", 200);
    // The same name as in the first invoice, with \xC3\x9C (Ü) for \xC3\xBC (ü). The two must
    // merge into one line that shows the later spelling and address.
    issue("M\xC3\x9CLLER GMBH", "New Road 2", 300);
    auto store = open();
    ASSERT_NE(store, nullptr);
    // An id of 0 asks for a new customer.
    ASSERT_TRUE(store->keep(Customer{0, "Adams", "", "a@example.invalid", {}}).ok());
    EXPECT_THAT(listed(*store), ElementsAre("kept Adams [] a@example.invalid:",
                                            "- M\xC3\x9CLLER GMBH [New Road 2] : 1=1.00 3=3.00",
                                            "- Zed [] : 2=2.00"));
}

TEST_P(CustomersTest, ANameInAnyCaseIsOneCustomer) {
    make();
    auto store = open();
    ASSERT_NE(store, nullptr);
    const auto adams = store->keep(Customer{0, "Adams", "", "", {}});
    ASSERT_TRUE(adams.ok());
    const auto baker = store->keep(Customer{0, "Baker", "", "", {}});
    ASSERT_TRUE(baker.ok());
    Customer renamed = *baker;
    // Baker's id with Adams's name: the clash is with another customer, so the edit is refused and
    // the message gives the name as it is kept.
    renamed.name = "ADAMS";
    const auto clash = store->keep(renamed);
    ASSERT_FALSE(clash.ok());
    EXPECT_EQ(clash.reason().text, "there is a customer named Adams already");
    EXPECT_FALSE(store->keep(Customer{0, "adams", "", "", {}}).ok());
    // A name of nothing but spaces is refused as well.
    EXPECT_FALSE(store->keep(Customer{0, " ", "", "", {}}).ok());
    // A customer may be given another spelling of their own name.
    Customer respelled = *adams;
    // The name matches only the customer's own entry, which must not count as a clash.
    respelled.name = "ADAMS";
    ASSERT_TRUE(store->keep(respelled).ok());
    const auto found = store->find("adams");
    ASSERT_TRUE(found.ok() && found->has_value());
    EXPECT_EQ((*found)->name, "ADAMS");
}

TEST_P(CustomersTest, AForgottenCustomersInvoicesStayAsIssued) {
    make();
    issue("Anderson", "1 Elm St", 500);
    ASSERT_TRUE(keepInvoicedCustomer(place(), "Anderson", "1 Elm St").ok());
    auto store = open();
    ASSERT_NE(store, nullptr);
    const auto kept = store->find("ANDERSON");
    ASSERT_TRUE(kept.ok() && kept->has_value());
    Customer moved = **kept;
    moved.address = "9 Oak St";
    moved.email = "a@example.invalid";
    ASSERT_TRUE(store->keep(moved).ok());
    // Kept without any invoice, to show that such a customer is listed too.
    ASSERT_TRUE(store->keep(Customer{0, "Never Invoiced", "", "", {}}).ok());

    ASSERT_TRUE(store->remove(moved.id).ok());
    const auto none = store->find("Anderson");
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none->has_value());
    // With the kept entry gone, the address comes from the invoice again: 1 Elm St, not the edited
    // 9 Oak St.
    EXPECT_THAT(listed(*store),
                ElementsAre("- Anderson [1 Elm St] : 1=5.00", "kept Never Invoiced [] :"));
    auto register_ = openRegisterStore(place());
    ASSERT_TRUE(register_.ok());
    // Read from the register itself, to show that neither the edit nor the removal touched the
    // issued invoice.
    const auto invoice = (*register_)->find(Series::Invoice, 1);
    ASSERT_TRUE(invoice.ok() && invoice->has_value());
    EXPECT_EQ((*invoice)->customer, "Anderson");
    EXPECT_EQ((*invoice)->address, "1 Elm St");
    // Forgetting one that is gone already is no failure.
    EXPECT_TRUE(store->remove(moved.id).ok());
    // Editing one that another seat forgot meanwhile brings nobody back.
    const auto edited = store->keep(moved);
    ASSERT_FALSE(edited.ok());
    EXPECT_EQ(edited.reason().text, "the customer is no longer in the register");
}

TEST_P(CustomersTest, NoRegisterIsMadeForCustomers) {
    // make() is not called here, so there is no register. The call must fail, and the next line
    // checks that it did not create one.
    EXPECT_FALSE(keepInvoicedCustomer(place(), "X", "").ok());
    EXPECT_FALSE(openRegisterStore(place()).ok());
}

// Runs each TEST_P above once on SQLite and once on PostgreSQL, so both must give the same results
// and messages.
INSTANTIATE_TEST_SUITE_P(Backends, CustomersTest,
                         ::testing::Values(test::Kind::Sqlite, test::Kind::Postgres),
                         test::backendName);

TEST(CustomerKey, FoldsCaseAndSpacesOnly) {
    // Names are UTF-8. É is C3 89 and folds to C3 A9, 0x20 higher, but the same step would turn ×
    // (C3 97) into ÷ (C3 B7), so × has to be left out. Œ moves up by only one, from C5 92 to C5
    // 93, and Ÿ (C5 B8) changes its lead byte as well, to C3 BF. In the last case FF is never
    // valid and C3 lacks its second byte; both must pass through unchanged, without a read past
    // the end.
    const std::pair<std::string, std::string> cases[] = {
        {"Anderson", "anderson"},
        {"  ANDERSON\tand  Sons ", "anderson and sons"},
        {"\xC3\x89MILE C\xC3\x94T\xC3\x89", "\xC3\xA9mile c\xC3\xB4t\xC3\xA9"}, // ÉMILE CÔTÉ
        {"\xC5\x92UVRE \xC5\xB8", "\xC5\x93uvre \xC3\xBF"},                     // ŒUVRE Ÿ
        {"\xC3\x97", "\xC3\x97"},                                               // × stays
        {"\xC3\x9F", "\xC3\x9F"},                                               // ß stays
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},                                   // € stays
        {"\xFF\xC3", "\xFF\xC3"},                                               // bad bytes stay
    };
    for (const auto& [name, key] : cases)
        EXPECT_EQ(customerKey(name), key) << name;
}

} // namespace
} // namespace zarv
