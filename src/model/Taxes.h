#pragma once

#include "model/Money.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// A day of the calendar.
using Day = std::chrono::year_month_day;

/// A tax rate in thousandths of a percent: 9.975 % is 9975.
using Rate = std::int32_t;

/// Highest rate a tax may have (99.999 %).
inline constexpr Rate kMaxRate = 99'999;

/// Which of the shop's registration numbers a tax's documents show.
enum class TaxNumber { None, GstHst, Qst, Own };

/// One tax as a scheme charges it.
struct Tax {
    /// As documents name it: "H.S.T.".
    std::string name;
    Rate rate = 0;
    /// Charged on the subtotal plus the taxes before it.
    bool compound = false;
    TaxNumber number = TaxNumber::None;
    /// The registration number of a custom tax.
    std::string ownNumber;

    friend bool operator==(const Tax&, const Tax&) = default;
};

/// The taxes a scheme charges from a day on, until its next period starts.
struct TaxPeriod {
    Day from;
    std::vector<Tax> taxes;
};

/// The taxes of a province or territory, of 1991, or of the shop's own choosing.
struct TaxScheme {
    /// "ON", "QC", ..., "1991" or "custom".
    std::string code;
    /// "Ontario".
    std::string name;
    /// By start day; the first period also stands for any day before it.
    std::vector<TaxPeriod> periods;
};

/// A tax with what it comes to.
struct TaxLine {
    Tax tax;
    Cents cents = 0;
};

inline constexpr std::string_view k1991Scheme = "1991";
inline constexpr std::string_view kCustomScheme = "custom";
/// Most taxes a custom scheme may charge.
inline constexpr std::size_t kMaxCustomTaxes = 3;

/// Every scheme of the table: the provinces and territories by code, then "1991".
[[nodiscard]] std::span<const TaxScheme> taxSchemes();
/// The scheme of the table with `code` ("ON", "1991"), or none.
[[nodiscard]] const TaxScheme* findTaxScheme(std::string_view code);
/// The scheme used when the shop chose none: the taxes of 1991.
[[nodiscard]] const TaxScheme& defaultTaxScheme();
/// A scheme of the shop's own taxes, in force on every day.
[[nodiscard]] TaxScheme customTaxScheme(std::vector<Tax> taxes);

/// The taxes `scheme` charges on `day`.
[[nodiscard]] const std::vector<Tax>& taxesInForce(const TaxScheme& scheme, Day day);
/// The start of the period in force on `day`.
[[nodiscard]] Day periodStart(const TaxScheme& scheme, Day day);

/// `base` times `rate`, rounded half away from zero to the cent, in integers.
[[nodiscard]] Cents taxOn(Cents base, Rate rate);
/// Each tax on `subtotal` (a compound one on the subtotal plus the taxes before it).
[[nodiscard]] std::vector<TaxLine> taxLinesOn(Cents subtotal, const std::vector<Tax>& taxes);
/// The subtotal plus every tax line.
[[nodiscard]] Cents totalWith(Cents subtotal, const std::vector<TaxLine>& lines);

/// The rate as a percentage without trailing zeros: "13", "9.975", "7.5".
[[nodiscard]] std::string rateText(Rate rate);
/// Reads a percentage with up to three decimals ("9.975"), none when it is not one or not
/// below 100.
[[nodiscard]] std::optional<Rate> parseRate(std::string_view text);
/// The tax as documents name it: "Q.S.T. 9.975 %".
[[nodiscard]] std::string taxLabel(const Tax& tax);

/// A day written YYYY-MM-DD, or as a quotation's date DD/MM/YY (years 00 to 69 are 20YY) or
/// DD/MM/YYYY; none for anything else.
[[nodiscard]] std::optional<Day> parseDay(std::string_view text);
/// The day as YYYY-MM-DD.
[[nodiscard]] std::string dayText(Day day);

} // namespace zarv
