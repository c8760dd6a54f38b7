/*
 * Holds the sales taxes of each province and territory by period, and computes tax amounts, rates
 * and dates. A scheme is found by its code or built from custom taxes, taxesInForce picks the
 * taxes of a day, taxLinesOn works out their cents and totalWith adds them up. Rates are whole
 * thousandths of a percent and money is whole cents, so no floating point is involved. The table
 * is built once, on first use, and stays in place until the program ends.
 */
#include "model/Taxes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace zarv {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

constexpr Day on(int y, unsigned m, unsigned d) {
    return Day{year{y}, month{m}, day{d}};
}

// G.S.T. and H.S.T. share one kind of registration number, so an invoice with either asks the shop
// for the same one.
Tax gst(Rate rate) {
    return {"G.S.T.", rate, false, TaxNumber::GstHst, {}};
}
Tax hst(Rate rate) {
    return {"H.S.T.", rate, false, TaxNumber::GstHst, {}};
}
// No registration number is shown for these taxes. A compound one is charged on the price plus the
// taxes listed before it.
Tax provincial(const char* name, Rate rate, bool compound = false) {
    return {name, rate, compound, TaxNumber::None, {}};
}
Tax qst(Rate rate, bool compound) {
    return {"Q.S.T.", rate, compound, TaxNumber::Qst, {}};
}

// The federal rate has been 5 % since 2008-01-01; the table starts there.
constexpr Day kFrom = on(2008, 1, 1);
// 5'000 thousandths of a percent are 5 %.
constexpr Rate kGst = 5'000;

// Periods must run from oldest to newest, since periodOn takes the last one that has begun; each
// lasts until the next starts. A compound tax must come after the taxes it is charged on.
std::vector<TaxScheme> makeTable() {
    const std::vector<TaxPeriod> gstOnly{{kFrom, {gst(kGst)}}};
    return {
        {"AB", "Alberta", gstOnly},
        {"BC",
         "British Columbia",
         {{kFrom, {gst(kGst), provincial("P.S.T.", 7'000)}},
          {on(2010, 7, 1), {hst(12'000)}},
          {on(2013, 4, 1), {gst(kGst), provincial("P.S.T.", 7'000)}}}},
        {"MB",
         "Manitoba",
         {{kFrom, {gst(kGst), provincial("R.S.T.", 7'000)}},
          {on(2013, 7, 1), {gst(kGst), provincial("R.S.T.", 8'000)}},
          {on(2019, 7, 1), {gst(kGst), provincial("R.S.T.", 7'000)}}}},
        {"NB", "New Brunswick", {{kFrom, {hst(13'000)}}, {on(2016, 7, 1), {hst(15'000)}}}},
        {"NL",
         "Newfoundland and Labrador",
         {{kFrom, {hst(13'000)}}, {on(2016, 7, 1), {hst(15'000)}}}},
        {"NS",
         "Nova Scotia",
         {{kFrom, {hst(13'000)}},
          {on(2010, 7, 1), {hst(15'000)}},
          {on(2025, 4, 1), {hst(14'000)}}}},
        {"NT", "Northwest Territories", gstOnly},
        {"NU", "Nunavut", gstOnly},
        {"ON",
         "Ontario",
         {{kFrom, {gst(kGst), provincial("P.S.T.", 8'000)}}, {on(2010, 7, 1), {hst(13'000)}}}},
        {"PE",
         "Prince Edward Island",
         {{kFrom, {gst(kGst), provincial("P.S.T.", 10'000, true)}},
          {on(2013, 4, 1), {hst(14'000)}},
          {on(2016, 10, 1), {hst(15'000)}}}},
        // Until 2013 the Q.S.T. was charged on the price with the G.S.T.
        {"QC",
         "Quebec",
         {{kFrom, {gst(kGst), qst(7'500, true)}},
          {on(2011, 1, 1), {gst(kGst), qst(8'500, true)}},
          {on(2012, 1, 1), {gst(kGst), qst(9'500, true)}},
          {on(2013, 1, 1), {gst(kGst), qst(9'975, false)}}}},
        {"SK",
         "Saskatchewan",
         {{kFrom, {gst(kGst), provincial("P.S.T.", 5'000)}},
          {on(2017, 3, 23), {gst(kGst), provincial("P.S.T.", 6'000)}}}},
        {"YT", "Yukon", gstOnly},
        defaultTaxScheme(),
    };
}

// The result refers into `scheme`, or to a shared empty period when the scheme has none, so it
// must not outlive the scheme.
const TaxPeriod& periodOn(const TaxScheme& scheme, Day when) {
    static const TaxPeriod none{kFrom, {}};
    if (scheme.periods.empty())
        return none;
    // A day before the first period gets that first period. For Ontario, 2010-06-30 gives G.S.T.
    // and P.S.T., 2010-07-01 gives H.S.T., and a day in 2007 gets the rates of 2008.
    const TaxPeriod* found = &scheme.periods.front();
    for (const TaxPeriod& period : scheme.periods)
        if (period.from <= when)
            found = &period;
    return *found;
}

} // namespace

std::span<const TaxScheme> taxSchemes() {
    static const std::vector<TaxScheme> table = makeTable();
    return table;
}

// The pointer stays valid for the whole run, as the table is not changed after it is built; an
// unknown code gives null.
const TaxScheme* findTaxScheme(std::string_view code) {
    for (const TaxScheme& scheme : taxSchemes())
        if (scheme.code == code)
            return &scheme;
    return nullptr;
}

const TaxScheme& defaultTaxScheme() {
    // Every new configuration starts with it, so it is built alone, not by building the table.
    static const TaxScheme scheme{std::string(k1991Scheme),
                                  "1991 (G.S.T. 7 %, P.S.T. 8 %)",
                                  {{on(1991, 1, 1), {gst(7'000), provincial("P.S.T.", 8'000)}}}};
    return scheme;
}

// Whatever kind of number a tax came with, it is marked as the shop's own. The single period
// applies to every day, as periodOn falls back to the first one even for days before 1900.
TaxScheme customTaxScheme(std::vector<Tax> taxes) {
    for (Tax& tax : taxes)
        tax.number = TaxNumber::Own;
    return {std::string(kCustomScheme), "Custom", {{on(1900, 1, 1), std::move(taxes)}}};
}

// The reference points into `scheme`, so do not keep it when the scheme passed is a temporary.
const std::vector<Tax>& taxesInForce(const TaxScheme& scheme, Day when) {
    return periodOn(scheme, when).taxes;
}

Day periodStart(const TaxScheme& scheme, Day when) {
    return periodOn(scheme, when).from;
}

Cents taxOn(Cents base, Rate rate) {
    // The product of a bounded base and a rate could pass 64 bits, so the base is split into
    // whole hundred thousands, which multiply exactly, and the rest, which is rounded.
    base = addCents(base, 0);
    const bool negative = (base < 0) != (rate < 0);
    const Cents magnitude = base < 0 ? -base : base;
    const Cents r = rate < 0 ? -static_cast<Cents>(rate) : rate;
    // Halves round away from zero. 250'050 cents at 5 % are 2 * 5'000 = 10'000 for the whole part
    // and 2'502.5, rounded to 2'503, for the rest: 12'503 in all. The sign is put back afterwards,
    // so a credit cancels the matching charge to the cent.
    const Cents rounded = magnitude / 100'000 * r + (magnitude % 100'000 * r + 50'000) / 100'000;
    return negative ? -rounded : rounded;
}

std::vector<TaxLine> taxLinesOn(Cents subtotal, const std::vector<Tax>& taxes) {
    std::vector<TaxLine> lines;
    Cents soFar = subtotal;
    for (const Tax& tax : taxes) {
        // Order matters here: `soFar` holds the subtotal and the taxes already worked out. In
        // Quebec in 2012, 10'000 cents bear 500 of G.S.T., and the Q.S.T. of 9.5 % on 10'500 is
        // 997.5, rounded to 998.
        const Cents cents = taxOn(tax.compound ? soFar : subtotal, tax.rate);
        soFar = addCents(soFar, cents);
        lines.push_back({tax, cents});
    }
    return lines;
}

Cents totalWith(Cents subtotal, const std::vector<TaxLine>& lines) {
    // Every amount is bounded and there are at most a few, so the plain sum cannot overflow;
    // a printed total always shows the sum of what it adds.
    Cents total = subtotal;
    for (const TaxLine& line : lines)
        total += line.cents;
    return total;
}

std::string rateText(Rate rate) {
    const bool negative = rate < 0;
    const auto magnitude = static_cast<unsigned>(negative ? -static_cast<long>(rate) : rate);
    char text[32];
    std::snprintf(text, sizeof text, "%s%u.%03u", negative ? "-" : "", magnitude / 1000,
                  magnitude % 1000);
    std::string shown = text;
    // The point stops the loop, so zeros of the whole part survive: 10'000 goes from "10.000" to
    // "10." and then to "10", while 9'975 stays "9.975".
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown;
}

std::optional<Rate> parseRate(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digitsOnly = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // At most two whole digits keep the rate below 100. Signs, blanks, a second point, ".5" and
    // "5." are refused, but "0" is a valid rate.
    if (whole.empty() || whole.size() > 2 || !digitsOnly(whole) || decimals.size() > 3 ||
        !digitsOnly(decimals) || (point != std::string_view::npos && decimals.empty()))
        return std::nullopt;
    Rate rate = 0;
    for (char c : whole)
        rate = rate * 10 + (c - '0');
    rate *= 1000;
    Rate scale = 100;
    // Missing decimals count as zeros: "9.5" is 9'000 + 5 * 100 = 9'500, and "9.975" is 9'000 +
    // 900 + 70 + 5.
    for (char c : decimals) {
        rate += (c - '0') * scale;
        scale /= 10;
    }
    return rate;
}

std::string taxLabel(const Tax& tax) {
    return tax.name + " " + rateText(tax.rate) + " %";
}

// Reads YYYY-MM-DD, and DD/MM/YY or DD/MM/YYYY with the day first; anything else gives no date.
std::optional<Day> parseDay(std::string_view text) {
    const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + at;
        const char* last = first + length;
        // from_chars would accept a minus sign or stop early at a letter, so every character must
        // be a digit first. The sizes tested below keep the range inside the text.
        if (std::any_of(first, last, [](char c) { return c < '0' || c > '9'; }))
            return std::nullopt;
        std::from_chars(first, last, value);
        return value;
    };
    std::optional<int> y, m, d;
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        y = number(0, 4), m = number(5, 2), d = number(8, 2);
    } else if ((text.size() == 8 || text.size() == 10) && text[2] == '/' && text[5] == '/') {
        d = number(0, 2), m = number(3, 2), y = number(6, text.size() - 6);
        // Two-digit years from 70 up belong to the 1900s and lower ones to the 2000s: 91 is 1991,
        // 69 is 2069.
        if (y && text.size() == 8)
            *y += *y < 70 ? 2000 : 1900;
    }
    if (!y || !m || !d)
        return std::nullopt;
    const Day when{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    // Days the calendar lacks, such as 2023-02-29, are refused here.
    if (!when.ok())
        return std::nullopt;
    return when;
}

// Zero padding keeps the form that parseDay reads back and dueDateFor asks for.
std::string dayText(Day when) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(when.year()),
                  static_cast<unsigned>(when.month()), static_cast<unsigned>(when.day()));
    return text;
}

} // namespace zarv
