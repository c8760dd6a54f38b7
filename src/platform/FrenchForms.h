#pragma once

#include <QString>

#include <string>

namespace zarv {

// Numbers, money and tax names as Canadian French writes them, for what the program shows in a
// French session and for documents in French.

/// Whether the program shows its texts in French this session, as `SessionLanguage` last chose.
[[nodiscard]] bool speaksFrench();

/// "1129.00" with its whole part grouped by thousands: "1,129.00".
[[nodiscard]] QString groupedAmount(QString plain);
/// "12,345.67" in the French form, "12 345,67" (no currency).
[[nodiscard]] QString frenchNumber(const QString& grouped);
/// "12,345.67" as a French amount, "12 345,67 $".
[[nodiscard]] QString frenchAmount(const QString& grouped);
/// A tax's English label as French names it: "Q.S.T. 9.975 %" is "TVQ 9,975 %".
[[nodiscard]] QString frenchTaxLabel(const std::string& label);

} // namespace zarv
