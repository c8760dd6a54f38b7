#pragma once

#include <string_view>

// Whom the dealer and his customers are told to contact, kept in one place so that a dealer's
// copy of the program is re-labelled in one edit. The quotation header starts with the
// supplier's name and the dealer's own numbers.

namespace zarv::contact {

/// The supplier's company name.
inline constexpr std::string_view supplierName = "Velmoria";
/// The supplier's street address.
inline constexpr std::string_view street = "250 Front Street West, Suite 1200";
/// The supplier's city and province.
inline constexpr std::string_view cityProvince = "Toronto, Ontario";
/// The supplier's country and postal code.
inline constexpr std::string_view countryPostalCode = "Canada  M5V 3G5";
/// The supplier's telephone text.
inline constexpr std::string_view telephone = "Tel: (416) 555-0100";
/// The dealer's telephone number in the quotation header's default.
inline constexpr std::string_view dealerTelephone = "(416) 555-0142";
/// The dealer's fax number in the quotation header's default.
inline constexpr std::string_view dealerFax = "(416) 555-0143";
/// The line of the about text between the version and the supplier's name.
inline constexpr std::string_view aboutLine = "Configures and quotes PCs.";

} // namespace zarv::contact
