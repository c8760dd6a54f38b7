#pragma once

#include "model/Result.h"
#include "model/Taxes.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// A tax of the shop's own scheme as the dealer typed it.
struct CustomTax {
    std::string name;
    /// A percentage with up to three decimals, "9.975".
    std::string rate;
    bool compound = false;
    std::string number;

    friend bool operator==(const CustomTax&, const CustomTax&) = default;
};

/// Who sells: what every invoice of the shop shows and which taxes it charges. Texts are UTF-8,
/// kept as typed.
struct ShopDetails {
    std::string name;
    /// Several lines, apart by line feeds.
    std::string address;
    std::string phone;
    std::string email;
    /// G.S.T./H.S.T. registration number: nine digits, "RT", four digits.
    std::string gstNumber;
    /// Q.S.T. number: ten digits, "TQ", four digits.
    std::string qstNumber;
    /// A province's or territory's code, "1991", "custom", or empty for 1991's taxes.
    std::string province;
    std::string payment;
    /// The taxes of the "custom" scheme.
    std::vector<CustomTax> customTaxes;
    /// The language of its invoices and credit notes: "fr" French, "en" or empty English.
    std::string language{};

    friend bool operator==(const ShopDetails&, const ShopDetails&) = default;

    /// Whether nothing at all is set.
    [[nodiscard]] bool empty() const { return *this == ShopDetails{}; }
};

/// The codes of the languages the shop's invoices and credit notes may be in.
inline constexpr std::string_view kEnglishDocuments = "en";
inline constexpr std::string_view kFrenchDocuments = "fr";

/// The details as the register keeps them, one text per key.
[[nodiscard]] std::map<std::string, std::string> shopValues(const ShopDetails& shop);
/// The details from the register's texts; unknown keys are left alone.
[[nodiscard]] ShopDetails shopDetailsFrom(const std::map<std::string, std::string>& values);

/// Every fault of the details, one sentence each; empty when they are sound.
[[nodiscard]] std::vector<std::string> shopFaults(const ShopDetails& shop);

/// Whether `text` is a G.S.T./H.S.T. registration number, 123456789RT0001.
[[nodiscard]] bool isGstNumber(const std::string& text);
/// Whether `text` is a Q.S.T. number, 1234567890TQ0001.
[[nodiscard]] bool isQstNumber(const std::string& text);

/// The tax scheme the shop chose; 1991's when it chose none. Only for sound details.
[[nodiscard]] TaxScheme shopTaxScheme(const ShopDetails& shop);
/// The scheme `code` names ("ON", "1991", "custom" with the shop's own taxes), or why none.
[[nodiscard]] Result<TaxScheme> taxSchemeFor(const std::string& code, const ShopDetails& shop);

/// The registration number the shop's documents show for `tax`, empty when none.
[[nodiscard]] std::string registrationNumber(const Tax& tax, const ShopDetails& shop);

/// What a sent invoice still lacks (name, address, the number of a G.S.T. or H.S.T. charged),
/// as one sentence; empty when the shop may issue invoices under `scheme` on `day`.
[[nodiscard]] std::string missingForInvoice(const ShopDetails& shop, const TaxScheme& scheme,
                                            Day day);

/// A new record's company text: the shop's name (Windows-1252), or none when unset.
[[nodiscard]] std::string shopCompanyText(const ShopDetails& shop);
/// A new record's telephone and fax text, "Tel: NUMBER" from the shop, or none when unset.
[[nodiscard]] std::string shopTelephoneText(const ShopDetails& shop);

} // namespace zarv
