// The customers kept with the register: kept once from an invoice, edited by the dealer, and
// listed with their invoices, those the invoices name but never kept included.

#include "persist/Customers.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zarv {
namespace {

class CustomersTest : public test::TempFolderTest {
protected:
    std::filesystem::path path() const { return dir_ / "invoices.sqlite"; }

    void issue(const std::string& customer, const std::string& address, Cents total) {
        if (!std::filesystem::exists(path())) {
            ASSERT_TRUE(InvoiceRegister::create(path(), 1).ok());
        }
        InvoiceService::Options options;
        options.memory = dir_ / "registers";
        options.backups = false;
        auto service = InvoiceService::open(path(), options);
        ASSERT_TRUE(service.ok()) << service.reason().reason;
        DocumentRequest request;
        request.entry.date = "2027-01-02";
        request.entry.customer = customer;
        request.entry.address = address;
        request.entry.totalCents = total;
        request.entry.configuration = {1};
        request.fileFor = [this](std::int64_t n) {
            return dir_ / ("INV" + std::to_string(n) + ".PDF");
        };
        request.mayReplace = [](const std::filesystem::path&) { return false; };
        request.render = [](std::int64_t) -> Result<std::string> {
            return std::string("%PDF-1.4\n%%EOF\n");
        };
        const auto issued = service->issue(request);
        ASSERT_TRUE(issued.ok()) << issued.reason().reason;
    }

    static std::vector<std::string> listed(CustomerStore& store) {
        std::vector<std::string> lines;
        const auto all = store.customers();
        EXPECT_TRUE(all.ok()) << all.reason();
        if (!all.ok())
            return lines;
        for (const CustomerRecord& r : all.value()) {
            std::string line = std::to_string(r.customer.id) + " " + r.customer.name + " [" +
                               r.customer.address + "] " + r.customer.email + ":";
            for (const CustomerInvoice& i : r.invoices)
                line += " " + std::to_string(i.number) + "=" + formatMoney(i.totalCents, 0);
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(CustomersTest, ANewCustomerIsKeptOnceAndTheDealersEditsStay) {
    issue("John Smith", "1 Main St\nTown", 11500);
    auto kept = keepInvoicedCustomer(path(), "John Smith", "1 Main St\nTown");
    ASSERT_TRUE(kept.ok()) << kept.reason();
    EXPECT_TRUE(*kept);

    auto store = openCustomers(path(), false);
    ASSERT_TRUE(store.ok()) << store.reason();
    auto found = (*store)->find("John Smith");
    ASSERT_TRUE(found.ok() && found->has_value());
    Customer edited = **found;
    edited.email = "john@example.invalid";
    edited.address = "2 Side St\nTown";
    ASSERT_TRUE((*store)->keep(edited).ok());

    issue("John Smith", "1 Main St\nTown", 2300);
    kept = keepInvoicedCustomer(path(), "John Smith", "1 Main St\nTown");
    ASSERT_TRUE(kept.ok());
    EXPECT_FALSE(*kept);
    EXPECT_THAT(listed(**store), ::testing::ElementsAre("1 John Smith [2 Side St\nTown] "
                                                        "john@example.invalid: 1=115.00 2=23.00"));
}

TEST_F(CustomersTest, CustomersOnlyTheInvoicesNameAreListedWithTheirLatestAddress) {
    issue("M\xC3\xBCller GmbH", "Old Road 1", 100);
    issue("Zed", "", 200);
    issue("M\xC3\xBCller GmbH", "New Road 2", 300);
    auto store = openCustomers(path());
    ASSERT_TRUE(store.ok()) << store.reason();
    ASSERT_TRUE((*store)->keep(Customer{0, "Adams", "", "a@example.invalid", {}}).ok());
    EXPECT_THAT(listed(**store),
                ::testing::ElementsAre("1 Adams [] a@example.invalid:",
                                       "0 M\xC3\xBCller GmbH [New Road 2] : 1=1.00 3=3.00",
                                       "0 Zed [] : 2=2.00"));
}

TEST_F(CustomersTest, ANameIsOneCustomer) {
    ASSERT_TRUE(InvoiceRegister::create(path(), 1).ok());
    auto store = openCustomers(path());
    ASSERT_TRUE(store.ok()) << store.reason();
    const auto adams = (*store)->keep(Customer{0, "Adams", "", "", {}});
    ASSERT_TRUE(adams.ok());
    const auto baker = (*store)->keep(Customer{0, "Baker", "", "", {}});
    ASSERT_TRUE(baker.ok());
    Customer renamed = *baker;
    renamed.name = "Adams";
    const auto clash = (*store)->keep(renamed);
    ASSERT_FALSE(clash.ok());
    EXPECT_EQ(clash.reason().text, "there is a customer named Adams already");
    EXPECT_FALSE((*store)->keep(Customer{0, "Adams", "", "", {}}).ok());
    EXPECT_FALSE((*store)->keep(Customer{0, "", "", "", {}}).ok());
    EXPECT_FALSE(keepInvoicedCustomer(dir_ / "none.sqlite", "X", "").ok());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.sqlite"));
}

} // namespace
} // namespace zarv
