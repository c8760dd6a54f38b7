#pragma once

#include "model/Money.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// The register's two gapless series of numbers.
enum class Series { Invoice, CreditNote };

/// "INV" or "CN", as file names and credit note numbers show them.
[[nodiscard]] std::string_view seriesPrefix(Series series);

/// One invoice or credit note as the register keeps it. Texts are UTF-8.
struct RegisteredInvoice {
    Series series = Series::Invoice;
    std::int64_t number = 0;
    /// The date the document shows, as the dealer gave it.
    std::string date;
    std::string customer;
    std::string address;
    std::string terms;
    /// A credit note's is the credited invoice's, negated.
    Cents totalCents = 0;
    /// The document's absolute path.
    std::string file;
    /// The document's SHA-256 as it was issued.
    std::string sha256;
    /// The configuration's bytes as saved, so that the document can be made again.
    std::vector<std::uint8_t> configuration;
    /// When it was issued, UTC, as "YYYY-MM-DDTHH:MM:SSZ".
    std::string issued;
    /// What the document showed beyond the configuration, kept untouched.
    std::string issuedAs;
    /// A credit note's invoice; 0 for an invoice.
    std::int64_t credits = 0;
    /// Why a credit note was made.
    std::string reason;
    /// An invoice's credit note, 0 while none; filled by `list` and `find`.
    std::int64_t creditedBy = 0;
    /// Recorded, but not yet known to be in place as its file.
    bool pending = false;
    /// Whether placing the document may replace a file already at `file`.
    bool replaces = false;
    /// The document's bytes, kept only while pending.
    std::string document;
};

} // namespace zarv
