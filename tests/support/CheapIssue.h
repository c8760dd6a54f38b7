#pragma once

// Issuing through the invoice service without the PDF maker: each document a few bytes that
// show its number, and the check that a register and its folder of documents agree after
// whatever happened (kills, crashes, refusals).

#include "model/Invoice.h"
#include "persist/InvoiceService.h"
#include "persist/Sha256.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace zarv::test {

/// A cheap document that shows its number, as a PDF shows it.
inline std::string cheapDocument(std::int64_t number, const std::string& customer) {
    return "%PDF-1.4\n% Invoice No. " + invoiceNumberText(number) + " for " + customer +
           "\n%%EOF\n";
}

/// The number a cheap document shows; 0 for anything else.
inline std::int64_t shownNumber(const std::string& bytes) {
    const auto at = bytes.find("Invoice No. ");
    return at == std::string::npos ? 0 : std::stoll(bytes.substr(at + 12, 6));
}

/// An invoice for `customer` whose cheap document goes to `folder`/`stem`.PDF.
inline DocumentRequest cheapRequest(const std::filesystem::path& folder,
                                    const std::string& customer, const std::string& stem) {
    DocumentRequest request;
    request.entry.date = "2026-12-22";
    request.entry.customer = customer;
    request.entry.address = "1 Main St\nSpringfield";
    request.entry.terms = "Net 30";
    request.entry.totalCents = 12345;
    request.entry.configuration = {0x01, 0x00, 0xFF, 0x7F};
    request.fileFor = [folder, stem](std::int64_t) { return folder / (stem + ".PDF"); };
    request.render = [customer](std::int64_t n) -> Result<std::string> {
        return cheapDocument(n, customer);
    };
    return request;
}

/// The service's options for a test: the list of registers this machine issued from at
/// `memory`, a backup after each issue only when asked.
inline InvoiceService::Options serviceOptions(const std::filesystem::path& memory,
                                              bool backups = false) {
    InvoiceService::Options options;
    options.memory = memory;
    options.backups = backups;
    return options;
}

/// `Base`, a test with a folder of its own (`dir_`), with what issuing needs beside the
/// register: a folder for the documents and a list of the registers issued from.
template <class Base> class IssuingTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        docs_ = this->dir_ / "docs";
        std::filesystem::create_directories(docs_);
    }
    std::filesystem::path memory() const { return this->dir_ / "config" / "registers"; }
    InvoiceService::Options options(bool backups = false) const {
        return serviceOptions(memory(), backups);
    }
    /// Makes the register at `place` on purpose, as the dealer does, numbered from `first`.
    void makeRegister(const std::filesystem::path& place, std::int64_t first = 1) const {
        const Done made = InvoiceService::create(place, first, memory());
        ASSERT_TRUE(made.ok()) << made.reason();
    }

    std::filesystem::path docs_;
};

/// The register's rule, checked after whatever happened: numbers from `first` without a gap or
/// repeat, each row issued with its whole document in place, and no document in `folder` that
/// shows a number other than its row's. Opening the register finishes what killed programs left.
inline void expectSoundRegister(const std::filesystem::path& place,
                                const std::filesystem::path& memory,
                                const std::filesystem::path& folder, std::int64_t first = 1) {
    const auto readText = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    auto opened = InvoiceService::open(place, serviceOptions(memory));
    ASSERT_TRUE(opened.ok()) << opened.reason().reason;
    const auto rows = opened->store().list(Series::Invoice);
    ASSERT_TRUE(rows.ok()) << rows.reason();
    std::map<std::string, std::int64_t> numberOfFile;
    std::int64_t expected = first;
    for (const RegisteredInvoice& row : *rows) {
        EXPECT_EQ(row.number, expected++) << "a gap or a repeat";
        EXPECT_FALSE(row.pending) << "invoice " << row.number << " was left unfinished";
        const std::string bytes = readText(row.file);
        EXPECT_EQ(sha256Hex(bytes), row.sha256) << row.file << " is not whole";
        EXPECT_EQ(shownNumber(bytes), row.number);
        numberOfFile[row.file] = row.number;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("."))
            continue;
        const auto row = numberOfFile.find(entry.path().string());
        ASSERT_NE(row, numberOfFile.end()) << name << " shows a number the register lacks";
        EXPECT_EQ(shownNumber(readText(entry.path())), row->second);
    }
}

} // namespace zarv::test
