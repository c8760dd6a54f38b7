#pragma once

#include "model/ComputerParts.h"
#include "model/Money.h"
#include "model/Object.h"
#include "model/Report.h"
#include "model/Result.h"
#include "model/Taxes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarv {

/// The one configuration record: heading texts, flags, components and quotation.
///
/// The record owns every component (its `ComputerParts`) and everything here skips null ones.
/// The record is modified when one of its setters or appends changed it, or when a component it
/// holds was changed in place (the components note their own changes); `setModified(0)` clears
/// both after a save or load. The subtotal is never stored: it is the sum of the
/// components' amounts at the moment it is asked for.
class Computer final : public Object, public ComputerParts {
public:
    /// A blank record: empty texts, no components, both flags 0.
    Computer() = default;

    std::string_view className() const override { return "Computer"; }

    /// Releases every component and gives every field its default (active, not modified).
    void initialize();
    /// Releases the texts, the components and both collections' elements.
    void releaseContents();
    /// Takes everything `other` holds but its taxes: those are the shop's, not a file's.
    void takeContents(Computer&& other);

    /// The six header lines of the quotation.
    [[nodiscard]] ReportLines reportHeader() const;
    /// The component blocks and the totals block, or "Nothing to report."; none, and why in
    /// the dealer's words, when a price is not an amount (see `subtotalCents`).
    [[nodiscard]] Result<ReportLines> reportBody() const;
    /// The header lines followed by the body lines: what report files and printouts hold.
    [[nodiscard]] Result<ReportLines> quotation() const;

    /// Sum of the components' amounts, in cents; none when a part's price is NaN, infinite or
    /// beyond the largest amount, or the sum is, and the reason names the part and its value.
    [[nodiscard]] Result<Cents> subtotalCents() const;
    /// The subtotal in dollars (what a configuration file stores); where it is no amount, the
    /// plain sum of the prices, NaN or infinite as they make it.
    [[nodiscard]] double subtotal() const;
    /// The subtotal laid out as "%7.2lf", or "no amount".
    [[nodiscard]] std::string subtotalText() const;
    /// Calls `visit` with every component present, in the quotation's order.
    void forEachPart(const std::function<void(const Component&)>& visit) const;

    /// The taxes the quotation charges: those `scheme` has in force on the record's date, or on
    /// `today` while the date is no day. Not part of the file; a new record charges 1991's.
    void setTaxes(TaxScheme scheme, Day today);
    const TaxScheme& taxScheme() const { return taxScheme_; }
    /// The day whose taxes apply.
    [[nodiscard]] Day taxDay() const;
    /// Each tax on the subtotal, in the scheme's order; none where the subtotal is none.
    [[nodiscard]] Result<std::vector<TaxLine>> taxLines() const;
    /// Subtotal plus every tax, in cents; none where the subtotal is none.
    [[nodiscard]] Result<Cents> totalCents() const;

    const std::string& companyName() const { return companyName_; }
    void setCompanyName(std::string v);
    const std::string& telephoneFax() const { return telephoneFax_; }
    void setTelephoneFax(std::string v);
    const std::string& customerName() const { return customerName_; }
    void setCustomerName(std::string v);
    const std::string& date() const { return date_; }
    void setDate(std::string v);

    /// The modified flag as a number: 1 when `isModified` (a saved file holds 0).
    std::int16_t modified() const { return isModified() ? 1 : 0; }
    /// Sets the record's own flag; clears every component's.
    void setModified(std::int16_t v);
    /// Whether the record or a component it holds changed since the flag was cleared.
    bool isModified() const;
    std::int16_t active() const { return active_; }
    void setActive(std::int16_t v) { active_ = v; }
    bool isActive() const { return active_ != 0; }
    /// Marks the record as no longer live (the program is quitting).
    void close() { active_ = 0; }

    /// The fields in file order, for the archive and its kin to visit. The file keeps the other
    /// upgrades ahead of the single parts; its subtotal is derived, so never read back, and it
    /// holds the record as saved, so never as modified.
    template <class V> void fields(V& v) {
        v.text("companyName", companyName_);
        v.text("telephoneFax", telephoneFax_);
        v.text("customerName", customerName_);
        v.text("date", date_);
        v.derived("subtotal", subtotal());
        v.modifiedFlag("modified", modified_);
        v.flag("active", active_);
        v.object("motherBoard", motherBoard_);
        v.object("monitor", monitor_);
        v.collection("drives", drives_);
        v.collection("otherUpgrades", otherUpgrades_);
        v.object("keyBoard", keyBoard_);
        v.object("systemUnitCase", systemUnitCase_);
        v.object("mouse", mouse_);
        v.object("printerDevice", printerDevice_);
        v.object("modem", modem_);
    }

private:
    void changeText(std::string& field, std::string v);

    std::string companyName_;
    std::string telephoneFax_;
    std::string customerName_;
    std::string date_;
    std::int16_t active_ = 0;
    TaxScheme taxScheme_ = defaultTaxScheme();
    Day today_ = Day{std::chrono::year{1991}, std::chrono::month{1}, std::chrono::day{1}};
};

} // namespace zarv
