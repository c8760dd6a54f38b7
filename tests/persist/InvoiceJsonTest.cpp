#include "persist/InvoiceJson.h"

#include "fixtures/Priced.h"
#include "model/Computer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zarv {
namespace {

using ::testing::HasSubstr;

Invoice issued(const std::string& language) {
    Invoice invoice = invoiceOf(*test::pricedRecord(), {7, "2026-12-25", "SMITH", "", ""}).value();
    invoice.currency = "CAD";
    invoice.language = language;
    return invoice;
}

TEST(IssuedAs, KeepsTheDocumentsLanguageWhereOlderProgramsCannotMisreadIt) {
    // An English document is kept exactly as before, so that any program reads it.
    const std::string english = issuedAsText(issued(""));
    EXPECT_THAT(english, HasSubstr("\"version\":1"));
    EXPECT_EQ(english.find("language"), std::string::npos);

    // A French one says so, under a version an older program refuses rather than print again
    // in English.
    const std::string french = issuedAsText(issued("fr"));
    EXPECT_THAT(french, HasSubstr("\"version\":2"));
    EXPECT_THAT(french, HasSubstr("\"language\":\"fr\""));

    const Result<Invoice> back = invoiceIssuedAs(french);
    ASSERT_TRUE(back.ok()) << back.reason();
    EXPECT_EQ(back->language, "fr");
    EXPECT_EQ(back->totalCents, issued("fr").totalCents);
    EXPECT_EQ(invoiceIssuedAs(english)->language, "");

    // The copy made years later from the register is in the language it was issued in.
    const auto record = test::pricedRecord();
    const Result<Invoice> copy =
        reprintedInvoice(*record, {7, "2026-12-25", "SMITH", "", ""}, french);
    ASSERT_TRUE(copy.ok()) << copy.reason();
    EXPECT_EQ(copy->language, "fr");

    std::string newer = french;
    newer.replace(newer.find("\"version\":2"), 11, "\"version\":3");
    const Result<Invoice> refused = invoiceIssuedAs(newer);
    ASSERT_FALSE(refused.ok());
    EXPECT_THAT(refused.reason().text, HasSubstr("newer version"));
}

TEST(InvoiceJson, CarriesTheLanguageOnlyWhereItIsNotEnglish) {
    EXPECT_FALSE(invoiceJson(issued("")).contains("language"));
    EXPECT_EQ(invoiceJson(issued("fr")).at("language"), "fr");
    EXPECT_EQ(invoiceFromJson(invoiceJson(issued("fr"))).language, "fr");
    EXPECT_EQ(invoiceFromJson(invoiceJson(issued(""))).language, "");
}

} // namespace
} // namespace zarv
