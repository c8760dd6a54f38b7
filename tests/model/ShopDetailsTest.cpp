/*
 * Checks the shop's own details and what is made from them: faults in the fields, stored values,
 * the tax scheme, texts for new records, due dates and finished invoices. Most tests start from
 * one complete Quebec shop and change a single field, so that a different result can be laid to
 * that field. The last test joins the pieces: a record, the invoice's details and the shop go into
 * shopInvoice, which either gives an invoice or tells what is lacking.
 */
#include "model/ShopDetails.h"
#include "model/Computer.h"
#include "model/ShopInvoice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zarv {
namespace {

using ::testing::HasSubstr;

// Must itself be free of faults and complete enough for an invoice, since the tables below spoil
// one thing at a time. It has no custom taxes and no document language.
ShopDetails quebecShop() {
    return {"Boutique Inforoute",
            "12 rue Sainte-Catherine\nMontréal QC  H2X 1K4",
            "(514) 555-0199",
            "ventes@inforoute.example",
            "123456789RT0001",
            "1234567890TQ0001",
            "QC",
            "Interac e-Transfer",
            {}};
}

// Nine digits, RT and four digits for the one; ten digits, TQ and four digits for the other. Small
// letters, blanks, and a digit too many or too few are refused.
TEST(RegistrationNumbers, HaveTheirExactForm) {
    EXPECT_TRUE(isGstNumber("123456789RT0001"));
    for (const char* bad :
         {"", "12345678RT0001", "1234567890RT0001", "123456789rt0001", "123456789RT001",
          "123456789 RT 0001", "123456789TQ0001", "12345678xRT0001"})
        EXPECT_FALSE(isGstNumber(bad)) << bad;
    EXPECT_TRUE(isQstNumber("1234567890TQ0001"));
    for (const char* bad : {"", "123456789TQ0001", "1234567890RT0001", "1234567890TQ00011"})
        EXPECT_FALSE(isQstNumber(bad)) << bad;
}

TEST(ShopFaults, NameEachWrongField) {
    EXPECT_TRUE(shopFaults(quebecShop()).empty());
    EXPECT_TRUE(shopFaults(ShopDetails{}).empty()) << "nothing set is no fault";
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(ShopDetails&);
        const char* says;
    };
    const Case cases[] = {
        {[](ShopDetails& s) { s.gstNumber = "12345RT1"; }, "registration number \"12345RT1\""},
        {[](ShopDetails& s) { s.qstNumber = "123"; }, "Q.S.T. number \"123\""},
        {[](ShopDetails& s) { s.email = "ventes"; }, "e-mail address \"ventes\""},
        {[](ShopDetails& s) { s.email = "a@"; }, "e-mail address \"a@\""},
        {[](ShopDetails& s) { s.province = "QB"; }, "\"QB\" is no province"},
        {[](ShopDetails& s) { s.province = "custom"; }, "custom scheme has no tax"},
        {[](ShopDetails& s) {
             // The province is still QC here, so custom taxes are checked even while another
             // scheme is chosen.
             s.customTaxes = {{"", "5", false, ""}};
         },
         "Custom tax 1 has no name"},
        {[](ShopDetails& s) {
             s.customTaxes = {{"Levy", "100", false, ""}};
         },
         "Custom tax 1's rate \"100\""},
        {[](ShopDetails& s) {
             // Four taxes that are each in order, so that their number is the one fault.
             s.customTaxes.assign(4, {"Levy", "1", false, ""});
         },
         "at most three taxes"},
        {[](ShopDetails& s) { s.language = "de"; }, "document language \"de\""},
        {[](ShopDetails& s) { s.language = "FR"; }, "document language \"FR\""},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that no spoiled field carries over to the next.
        ShopDetails shop = quebecShop();
        c.spoil(shop);
        const auto faults = shopFaults(shop);
        // Exactly one, which also shows that a wrong field does not bring up faults in others; it
        // must hold before faults[0] is read.
        ASSERT_EQ(faults.size(), 1u) << c.says;
        EXPECT_THAT(faults[0], HasSubstr(c.says));
    }
}

TEST(ShopValues, KeepEveryFieldAndTheCustomTaxes) {
    ShopDetails shop = quebecShop();
    shop.province = "custom";
    shop.customTaxes = {{"Island Tax", "9.5", true, "IT-42"}, {"Levy", "1", false, ""}};
    const auto values = shopValues(shop);
    EXPECT_EQ(values.at("gst_number"), "123456789RT0001");
    // The keys count custom taxes from 1, and a true flag is stored as "1".
    EXPECT_EQ(values.at("custom_tax1_compound"), "1");
    // Reading the values back must give an equal shop, so a field added to ShopDetails has to be
    // both written and read.
    EXPECT_EQ(shopDetailsFrom(values), shop);
    EXPECT_TRUE(shopDetailsFrom({}).empty());
    EXPECT_FALSE(values.contains("document_language")) << "a shop that never chose keeps its keys";
    shop.language = "fr";
    EXPECT_EQ(shopValues(shop).at("document_language"), "fr");
    EXPECT_EQ(shopDetailsFrom(shopValues(shop)), shop);
}

TEST(ShopTaxScheme, ChargesTheChosenProvinceOr1991) {
    // Without a province the scheme of 1991 applies.
    EXPECT_EQ(shopTaxScheme(ShopDetails{}).code, "1991");
    EXPECT_EQ(shopTaxScheme(quebecShop()).code, "QC");
    ShopDetails custom = quebecShop();
    custom.province = "custom";
    custom.customTaxes = {{"Island Tax", "9.5", true, "IT-42"}};
    const TaxScheme scheme = shopTaxScheme(custom);
    ASSERT_EQ(scheme.code, "custom");
    const auto& taxes = taxesInForce(scheme, Day{});
    ASSERT_EQ(taxes.size(), 1u);
    EXPECT_EQ(taxLabel(taxes[0]), "Island Tax 9.5 %");
    // A custom tax shows the number entered with it, not the shop's G.S.T. number.
    EXPECT_EQ(registrationNumber(taxes[0], custom), "IT-42");
    // An unknown code is an error here and does not fall back to the 1991 scheme.
    EXPECT_FALSE(taxSchemeFor("XX", custom).ok());
}

TEST(MissingForInvoice, NamesWhatTheShopStillLacks) {
    // A fixed day, so that the taxes in force do not change with the day the test is run.
    const Day today{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{22}};
    struct Case {
        void (*spoil)(ShopDetails&);
        const char* says;
    };
    // An address of blanks counts as none. A missing Q.S.T. number does not hold up an invoice
    // even in Quebec, and the G.S.T. number is asked for only when the scheme charges that tax or
    // H.S.T.
    const Case cases[] = {
        {[](ShopDetails& s) { s = {}; },
         "An invoice needs the shop's name, its address and its G.S.T./H.S.T. registration "
         "number; set them in Setup > Shop Details."},
        {[](ShopDetails& s) { s.address = " \n "; }, "An invoice needs its address;"},
        {[](ShopDetails& s) { s.gstNumber.clear(); }, "its G.S.T./H.S.T. registration number"},
        {[](ShopDetails& s) { s.qstNumber.clear(); }, ""},
        // A scheme without G.S.T. or H.S.T. needs no such number.
        {[](ShopDetails& s) {
             s.gstNumber.clear();
             s.province = "custom";
             s.customTaxes = {{"Sales Tax", "6", false, ""}};
         },
         ""},
    };
    for (const Case& c : cases) {
        ShopDetails shop = quebecShop();
        c.spoil(shop);
        const std::string missing = missingForInvoice(shop, shopTaxScheme(shop), today);
        // Each text contains the empty string, so HasSubstr would pass whatever was missing; a
        // case that expects nothing is compared for equality.
        if (*c.says == '\0')
            EXPECT_EQ(missing, "");
        else
            EXPECT_THAT(missing, HasSubstr(c.says));
    }
}

TEST(NewRecordTexts, ComeFromTheShopInTheFilesCodePage) {
    EXPECT_EQ(shopCompanyText(quebecShop()), "Boutique Inforoute");
    ShopDetails shop = quebecShop();
    shop.name = "Café Ωmega";
    // The accented letter becomes the single byte \xE9, and the Greek capital, which Windows-1252
    // lacks, becomes a question mark.
    EXPECT_EQ(shopCompanyText(shop), "Caf\xE9 ?mega");
    EXPECT_EQ(shopTelephoneText(shop), "Tel: (514) 555-0199");
    // Without a number the label is left out too.
    EXPECT_EQ(shopTelephoneText(ShopDetails{}), "");
}

TEST(DueDate, FollowsTheTerms) {
    struct Case {
        const char* terms;
        const char* due;
    };
    // Net 30 from 22 December takes 9 days to the end of the month and 21 more, giving 21 January.
    // Blank terms mean due on the invoice's own date, and a date may stand as the terms itself.
    for (const Case& c : {Case{"Net 30", "2027-01-21"}, Case{"net 0", "2026-12-22"},
                          Case{"Due on receipt", "2026-12-22"}, Case{"", "2026-12-22"},
                          Case{"2027-02-01", "2027-02-01"}, Case{" Net  10 ", "2027-01-01"}}) {
        const auto due = dueDateFor("2026-12-22", c.terms);
        ASSERT_TRUE(due.ok()) << c.terms << ": " << due.reason();
        EXPECT_EQ(*due, c.due) << c.terms;
    }
    // The date in this list is one day before the invoice's; terms may not fall due earlier than
    // the invoice.
    for (const char* bad : {"Net", "Net -5", "Net 30 days", "2026-12-21", "soon", "Net 99999"})
        EXPECT_FALSE(dueDateFor("2026-12-22", bad).ok()) << bad;
    EXPECT_FALSE(dueDateFor("22/12/26", "Net 30").ok()) << "an invoice's date is YYYY-MM-DD";
}

TEST(GroupedMoney, SeparatesThousands) {
    struct Case {
        Cents cents;
        const char* shown;
    };
    // The values lie on both sides of the first comma, 999.99 and 1,000.00. Minus five cents shows
    // that the sign is kept when the whole part is zero.
    for (const Case& c : {Case{0, "0.00"}, Case{99999, "999.99"}, Case{100000, "1,000.00"},
                          Case{332539, "3,325.39"}, Case{123456789, "1,234,567.89"},
                          Case{-123456789, "-1,234,567.89"}, Case{-5, "-0.05"}})
        EXPECT_EQ(groupedMoney(c.cents), c.shown) << c.cents;
}

TEST(ShopInvoice, ShowsTheSellerTheNumbersAndTheInvoiceDatesTaxes) {
    Computer record;
    record.initialize();
    // The day before the invoice's date below, with a change of the Nova Scotia rate between the
    // two.
    record.setDate("31/03/25");
    auto board = std::make_unique<MotherBoard>();
    board->initialize();
    board->setExactPrice(2892.28);
    record.setMotherBoard(std::move(board));
    ShopDetails shop = quebecShop();
    shop.province = "NS";
    // The record gets its own scheme and day, yet the invoice below is taxed by the date in its
    // details.
    record.setTaxes(shopTaxScheme(shop), Day{});

    const InvoiceDetails details{0, "2025-04-01", "SMITH", "", "Net 30"};
    const auto invoice = shopInvoice(record, details, shop, "SMITH.CFG", InvoiceUse::Issued);
    ASSERT_TRUE(invoice.ok()) << invoice.reason();
    ASSERT_EQ(invoice->taxes.size(), 1u);
    EXPECT_EQ(invoice->taxes[0].label, "H.S.T. 14 %") << "the invoice's date, not the quotation's";
    EXPECT_EQ(invoice->taxes[0].number, "123456789RT0001");
    // 14 % of 2,892.28 is 404.9192, rounded to 404.92.
    EXPECT_EQ(invoice->taxes[0].cents, 40492);
    EXPECT_EQ(invoice->totalCents, 289228 + 40492);
    EXPECT_EQ(invoice->seller.name, "Boutique Inforoute");
    EXPECT_EQ(invoice->dueDate, "2025-05-01");
    EXPECT_EQ(invoice->currency, "CAD");
    EXPECT_EQ(totalLabel(*invoice), "Total (CAD)");
    EXPECT_EQ(invoice->reference, "SMITH.CFG");
    EXPECT_FALSE(invoice->proof);
    EXPECT_EQ(invoice->language, "");
    shop.language = "en";
    // English is the default and is given as an empty language, the same as for a shop that never
    // chose.
    EXPECT_EQ(shopInvoice(record, details, shop, "", InvoiceUse::Issued)->language, "");
    shop.language = "fr";
    EXPECT_EQ(shopInvoice(record, details, shop, "", InvoiceUse::Issued)->language, "fr");
    shop.language.clear();

    // The same empty shop is tried for both uses: an issued invoice is refused with the reason,
    // while a proof is made.
    const auto refused = shopInvoice(record, details, ShopDetails{}, "", InvoiceUse::Issued);
    ASSERT_FALSE(refused.ok());
    EXPECT_THAT(refused.reason().text, HasSubstr("the shop's name"));
    const auto proof = shopInvoice(record, details, ShopDetails{}, "", InvoiceUse::Proof);
    ASSERT_TRUE(proof.ok());
    EXPECT_TRUE(proof->proof);
    EXPECT_EQ(proof->seller.name, "") << "a proof shows the record's company instead";
    // Terms that give no due date refuse the invoice even when the shop is complete.
    EXPECT_FALSE(shopInvoice(record, {0, "2025-04-01", "SMITH", "", "whenever"}, shop, "",
                             InvoiceUse::Issued)
                     .ok());
}

} // namespace
} // namespace zarv
