/*
 * Follows a record through invoiceOf into rows, taxes and totals, and then through creditNoteOf
 * into the negated copy. Amounts must agree with what the record computes for itself, so an
 * invoice cannot differ from its quotation by a cent. The unit price text, the invoice number and
 * the file stem are checked on their edge cases.
 */
#include "model/Invoice.h"

#include "fixtures/Priced.h"
#include "model/Computer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace zarv {
namespace {

TEST(Invoice, OneRowPerPartInQuotationOrderWithTheQuotationsTotals) {
    const auto record = test::pricedRecord(2);
    const Invoice invoice = invoiceOf(*record, {7, "2026-12-22", "Smith", "", "Net 30"}).value();

    std::vector<std::string> names;
    for (const InvoiceRow& row : invoice.rows)
        names.push_back(row.description);
    // The drives' names are read from the record, so this list fixes their place among the rows
    // without repeating what the fixture calls them.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "80386-25 CPU", "Color Super VGA Monitor", record->drives()[0]->name(),
                         record->drives()[1]->name(), "101 Key Enhanced Keyboard",
                         "System Unit Case", "Memory module 1", "Memory module 2"}));
    EXPECT_EQ(invoice.rows[0].manufacturer, "Any Computer, Inc.");
    EXPECT_EQ(invoice.rows[0].quantity, 1);
    EXPECT_EQ(invoice.rows[0].unitCents, 123455);
    EXPECT_EQ(invoice.rows[1].amountCents, 39999);
    // Memory module 2: 3 at 12.33.
    EXPECT_EQ(invoice.rows[7].quantity, 3);
    EXPECT_EQ(invoice.rows[7].unitCents, 1233);
    EXPECT_EQ(invoice.rows[7].amountCents, 3699);
    EXPECT_EQ(invoice.rows[7].unitText, "12.33");

    // Starting from Cents{0} makes accumulate add in Cents; a plain 0 would make it add in int.
    // The rounded rows must sum exactly to the subtotal, or the printed column would not add up.
    const Cents rows =
        std::accumulate(invoice.rows.begin(), invoice.rows.end(), Cents{0},
                        [](Cents sum, const InvoiceRow& row) { return sum + row.amountCents; });
    EXPECT_EQ(rows, invoice.subtotalCents);
    EXPECT_EQ(invoice.subtotalCents, record->subtotalCents().value());
    const std::vector<TaxLine> taxes = record->taxLines().value();
    // Stops the test before the indexing below could read past the end.
    ASSERT_EQ(invoice.taxes.size(), 2u);
    EXPECT_EQ(invoice.taxes[0].label, "G.S.T. 7 %");
    EXPECT_EQ(invoice.taxes[0].cents, taxes[0].cents);
    EXPECT_EQ(invoice.taxes[1].label, "P.S.T. 8 %");
    EXPECT_EQ(invoice.taxes[1].cents, taxes[1].cents);
    EXPECT_EQ(invoice.totalCents, record->totalCents().value());
    EXPECT_EQ(invoice.company, "Velmoria Computers");
    EXPECT_EQ(invoice.details.terms, "Net 30");
}

TEST(Invoice, UnitPriceShowsTheDecimalsThatMakeTheAmount) {
    struct Case {
        double unit;
        std::int16_t quantity;
        const char* shown;
        Cents amount;
    };
    // The amount is rounded once, after multiplying: 3 at 0.125 is 0.375, so 38 cents, where 3 at
    // a rounded 0.13 would make 39. The unit therefore keeps its extra decimals when two would not
    // give the amount. One at 1.005 shows 1.01, because 1.01 already makes the 101 cents.
    for (const Case& c :
         {Case{0.125, 3, "0.125", 38}, Case{0.125, 2, "0.125", 25}, Case{0.12, 2, "0.12", 24},
          Case{19.99, 3, "19.99", 5997}, Case{0.3333, 3, "0.3333", 100},
          Case{-0.125, 3, "-0.125", -38}, Case{0.285, 3, "0.285", 86}, Case{1.005, 1, "1.01", 101},
          Case{0.00001234, 1000, "0.00001234", 1}}) {
        SCOPED_TRACE(c.shown);
        Computer record;
        record.initialize();
        auto part = std::make_unique<OtherParts>();
        part->initialize();
        part->setQuantity(c.quantity);
        part->setUnitPrice(c.unit);
        record.appendOtherUpgrade(std::move(part));
        // The row is held by value because the invoice it comes from is a temporary that ends with
        // this statement.
        const InvoiceRow row = invoiceOf(record, {}).value().rows.at(0);
        EXPECT_EQ(row.unitText, c.shown);
        EXPECT_EQ(row.amountCents, c.amount);
    }
}

TEST(Invoice, TextsComeOutAsUtf8AndNumbersWithSixDigitsAtLeast) {
    Computer record;
    record.initialize();
    // The record holds Windows-1252 bytes, so 0xE9 here and 0xFC and 0x80 below must each become a
    // multi-byte UTF-8 character in the invoice.
    record.setCompanyName("Caf\xE9");
    auto part = std::make_unique<OtherParts>();
    part->initialize();
    part->setName("M\xFC"
                  "ller \x80");
    record.appendOtherUpgrade(std::move(part));
    const Invoice invoice = invoiceOf(record, {}).value();
    EXPECT_EQ(invoice.company, "Caf\u00e9");
    EXPECT_EQ(invoice.rows.at(0).description, "M\u00fcller \u20ac");

    // Six is the least width, not a limit: shorter numbers get leading zeros and a seventh digit
    // is kept.
    EXPECT_EQ(invoiceNumberText(1), "000001");
    EXPECT_EQ(invoiceNumberText(123), "000123");
    EXPECT_EQ(invoiceNumberText(1234567), "1234567");
}

TEST(Invoice, FileStemKeepsTheNameAsTypedAndNeverLeavesTheFolder) {
    struct Case {
        const char* customer;
        const char* stem;
    };
    // Leading spaces are skipped and the next space ends the stem, while a slash, a tab or a
    // control character becomes a hyphen. Letters outside ASCII keep their case, hence the small ü
    // in MüLLER-L, which is also cut at eight characters. The six Japanese characters take 18
    // bytes and stay whole, so the limit does not count bytes. A name that leaves nothing usable
    // gives INVOICE.
    const Case cases[] = {
        {"smith & sons", "SMITH"},
        {"  Łukasz Kowalski", "ŁUKASZ"},
        {"Müller-Lüdenscheidt GmbH", "MüLLER-L"},
        {"a/b\tc", "A-B-C"},
        {"\xC2\x85x", "-X"},
        {"..", "INVOICE"},
        {"   ", "INVOICE"},
        {"日本語の会社", "日本語の会社"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        EXPECT_EQ(invoiceFileStem(c.customer), c.stem);
    }
}

TEST(Invoice, CreditNoteNegatesTheTotalsToTheCentAndKeepsTheRows) {
    Computer record;
    record.initialize();
    auto part = std::make_unique<OtherParts>();
    part->initialize();
    // 3 at 0.125 is 37.5 cents, which rounds to 38, so the credit note is tested on an amount that
    // needed rounding.
    part->setQuantity(3);
    part->setUnitPrice(0.125);
    record.appendOtherUpgrade(std::move(part));
    const Invoice invoice = invoiceOf(record, {7, "2026-12-20", "Smith", "", ""}).value();
    const Invoice credit = creditNoteOf(invoice, 1, "2026-12-21", "Returned");
    EXPECT_EQ(credit.creditNumber, 1);
    EXPECT_EQ(credit.details.number, 7) << "it names the invoice it credits";
    // The rows stay positive; the sign changes in the subtotal, the taxes and the total.
    EXPECT_EQ(credit.rows.at(0).amountCents, invoice.rows.at(0).amountCents);
    ASSERT_EQ(credit.taxes.size(), invoice.taxes.size());
    for (std::size_t i = 0; i < invoice.taxes.size(); ++i)
        EXPECT_EQ(credit.taxes[i].cents, -invoice.taxes[i].cents);
    // In each pair the credit note's figure comes first and the invoice's second.
    for (const auto& [of, original] : {std::pair{credit.subtotalCents, invoice.subtotalCents},
                                       std::pair{credit.totalCents, invoice.totalCents}})
        EXPECT_EQ(of, -original);
}

} // namespace
} // namespace zarv
