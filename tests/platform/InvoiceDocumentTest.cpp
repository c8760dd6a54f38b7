#include "platform/InvoiceDocument.h"

#include "model/Computer.h"
#include "support/Pdf.h"
#include "support/PricedRecord.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <sstream>

namespace zarv {
namespace {

using ::testing::HasSubstr;

std::vector<std::string> pagesOf(const std::string& text) {
    std::vector<std::string> pages;
    std::istringstream in(text);
    for (std::string page; std::getline(in, page, '\f');)
        if (!page.empty())
            pages.push_back(page);
    return pages;
}

/// The amount the quotation prints after `label` ("Total: $").
std::string quotedAmount(const Computer& record, const std::string& label) {
    const ReportLines body = record.reportBody().value();
    for (const std::string& line : body) {
        const auto at = line.find(label);
        if (at != std::string::npos && at == line.find_first_not_of(' '))
            return line.substr(line.find_first_not_of(' ', at + label.size()));
    }
    return "(not quoted)";
}

/// The line of `text` that starts with `label`, blanks squeezed and trimmed.
std::string lineWith(const std::string& text, const std::string& label) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line = std::regex_replace(line, std::regex("^ +| +$"), "");
        if (line.starts_with(label))
            return std::regex_replace(line, std::regex(" +"), " ");
    }
    return "(no line with " + label + ")";
}

class InvoiceDocumentTest : public test::TempFolderTest {
protected:
    std::string render(const Invoice& invoice) {
        const auto path = dir_ / "invoice.pdf";
        const Done written = writeInvoicePdf(path, invoice);
        EXPECT_TRUE(written.ok()) << (written.ok() ? "" : written.reason().text);
        return test::pdfText(path);
    }
};

TEST_F(InvoiceDocumentTest, HeaderRowsAndTotalsAsTheQuotationHasThem) {
    const auto record = test::pricedRecord(2);
    const Invoice invoice = invoiceOf(*record, {123, "2026-12-22", "John Smith",
                                                "1 Main Street\nSpringfield", "Net 30"})
                                .value();
    const std::string text = render(invoice);

    for (const char* expected :
         {"INVOICE", "No. 000123", "Date: 2026-12-22", "Velmoria Computers",
          "Tel: 555-0100 Fax: 555-0101", "Bill to:", "John Smith", "1 Main Street", "Springfield",
          "Payment terms: Net 30", "Page 1 of 1", "Invoice No. 000123"})
        EXPECT_THAT(std::regex_replace(text, std::regex(" +"), " "), HasSubstr(expected));
    for (const InvoiceRow& row : invoice.rows) {
        SCOPED_TRACE(row.description);
        EXPECT_EQ(lineWith(text, row.description),
                  row.description + " " + std::to_string(row.quantity) + " " + row.unitText + " " +
                      formatMoney(row.amountCents, 0));
        EXPECT_THAT(text, HasSubstr(row.manufacturer));
    }
    EXPECT_EQ(lineWith(text, "Sub Total"), "Sub Total " + quotedAmount(*record, "Sub Total: $"));
    EXPECT_EQ(lineWith(text, "G.S.T. 7 %"), "G.S.T. 7 % " + quotedAmount(*record, "G.S.T.: $"));
    EXPECT_EQ(lineWith(text, "P.S.T. 8 %"), "P.S.T. 8 % " + quotedAmount(*record, "P.S.T.: $"));
    EXPECT_EQ(lineWith(text, "Total "), "Total " + quotedAmount(*record, "Total: $"));
}

TEST_F(InvoiceDocumentTest, LongConfigurationBreaksBetweenRowsAndKeepsTheTotalsTogether) {
    auto record = test::pricedRecord(40);
    // A name too long for its column is wrapped, every word kept.
    record->otherUpgrades()[10]->setName(
        "Extended warranty covering parts and labour for three years at the customer's site "
        "including collection and return of the system unit");
    const Invoice invoice = invoiceOf(*record, {42, "2026-12-22", "Smith", "", ""}).value();
    const std::vector<std::string> pages = pagesOf(render(invoice));
    ASSERT_GE(pages.size(), 2U);

    std::string all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_THAT(pages[p], HasSubstr("Page " + std::to_string(p + 1) + " of " +
                                        std::to_string(pages.size())));
        EXPECT_THAT(pages[p], HasSubstr("Invoice No. 000042"));
        EXPECT_THAT(pages[p], HasSubstr("Description")) << "column heads on every page";
        all += pages[p];
    }
    for (const InvoiceRow& row : invoice.rows) {
        // A row's part and its manufacturer are on one page.
        const auto page = std::find_if(pages.begin(), pages.end(), [&](const std::string& text) {
            return text.find(row.manufacturer + "\n") != std::string::npos ||
                   text.find(row.manufacturer + " ") != std::string::npos;
        });
        ASSERT_NE(page, pages.end()) << row.manufacturer;
        EXPECT_THAT(*page, HasSubstr(formatMoney(row.amountCents, 0))) << row.manufacturer;
    }
    const std::string& last = pages.back();
    for (const char* label : {"Sub Total", "G.S.T. 7 %", "P.S.T. 8 %", "Total"})
        EXPECT_THAT(last, HasSubstr(label));
    std::string words = std::regex_replace(all, std::regex("\\s+"), " ");
    for (const char* word : {"Extended", "warranty", "customer's", "collection", "return", "unit"})
        EXPECT_THAT(words, HasSubstr(word));
}

TEST_F(InvoiceDocumentTest, FileThatCannotBeWrittenKeepsWhatWasThere) {
    const auto record = test::pricedRecord();
    const auto old = writeFile("SMITH-INV000001.PDF", {'o', 'l', 'd'});
    struct Full final : FileSystem {
        long write(int, const void*, std::size_t) override {
            errno = ENOSPC;
            return -1;
        }
    } full;
    const Done written =
        writeInvoicePdf(old, invoiceOf(*record, {1, "", "Smith", "", ""}).value(), full);
    ASSERT_FALSE(written.ok());
    EXPECT_THAT(written.reason().text, HasSubstr(std::strerror(ENOSPC)));
    EXPECT_EQ(readText(old), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{old.filename().string()});
}

} // namespace
} // namespace zarv
