#include "model/Computer.h"

#include "model/Contact.h"

namespace zarv {
namespace {

std::string headerLine(const char* format, const std::string& value) {
    return formatLine(format, firstChars(value, 58).c_str());
}

std::string amountLine(const char* label, Cents amount) {
    return formatLine("%71s %s", label, formatMoney(amount, 8).c_str());
}

template <typename Visit> void forEachComponent(const Computer& record, Visit visit) {
    const auto visitIfPresent = [&](Component* component) {
        if (component != nullptr)
            visit(*component);
    };
    visitIfPresent(record.motherBoard());
    visitIfPresent(record.monitor());
    for (const auto& drive : record.drives())
        visitIfPresent(drive.get());
    visitIfPresent(record.keyBoard());
    visitIfPresent(record.systemUnitCase());
    visitIfPresent(record.mouse());
    visitIfPresent(record.printerDevice());
    visitIfPresent(record.modem());
    for (const auto& part : record.otherUpgrades())
        visitIfPresent(part.get());
}

} // namespace

void Computer::initialize() {
    releaseContents();
    companyName_ = std::string(contact::supplierName);
    telephoneFax_ = "Tel: " + std::string(contact::dealerTelephone) +
                    "  Fax: " + std::string(contact::dealerFax);
    customerName_ = "********";
    date_ = "DD/MM/YY";
    modified_ = 0;
    active_ = 1;
}

void Computer::releaseContents() {
    companyName_.clear();
    telephoneFax_.clear();
    customerName_.clear();
    date_.clear();
    motherBoard_.reset();
    monitor_.reset();
    drives_.clear();
    keyBoard_.reset();
    systemUnitCase_.reset();
    mouse_.reset();
    printerDevice_.reset();
    modem_.reset();
    otherUpgrades_.clear();
}

void Computer::takeContents(Computer&& other) {
    TaxScheme scheme = std::move(taxScheme_);
    const Day today = today_;
    *this = std::move(other);
    taxScheme_ = std::move(scheme);
    today_ = today;
}

ReportLines Computer::reportHeader() const {
    const std::string stars(80, '*');
    return {stars,
            headerLine("*     Company Name: %-58s *", companyName_),
            headerLine("*  Telephone & Fax: %-58s *", telephoneFax_),
            headerLine("*             Date: %-58s *", date_),
            stars,
            ""};
}

ReportLines Computer::quotation() const {
    ReportLines lines = reportHeader();
    ReportLines body = reportBody();
    lines.insert(lines.end(), std::make_move_iterator(body.begin()),
                 std::make_move_iterator(body.end()));
    return lines;
}

ReportLines Computer::reportBody() const {
    ReportLines lines;
    forEachComponent(*this, [&](const Component& component) { component.reportOn(lines); });
    if (lines.empty())
        return {"Nothing to report."};
    const Cents sub = subtotalCents();
    const std::vector<TaxLine> taxes = taxLines();
    // The quotation of 1991 named its taxes without their rates.
    const bool withRates = taxScheme_.code != k1991Scheme;
    lines.push_back(std::string(19, ' ') + std::string(61, '-'));
    lines.push_back(amountLine("Sub Total: $", sub));
    for (const TaxLine& tax : taxes)
        lines.push_back(amountLine(((withRates ? taxLabel(tax.tax) : tax.tax.name) + ": $").c_str(),
                                   tax.cents));
    lines.push_back(amountLine("Total: $", totalWith(sub, taxes)));
    lines.emplace_back();
    lines.emplace_back("Display format can be tailored to dealer specification.");
    return lines;
}

void Computer::forEachPart(const std::function<void(const Component&)>& visit) const {
    forEachComponent(*this, visit);
}

Cents Computer::subtotalCents() const {
    Cents sum = 0;
    forEachComponent(*this,
                     [&](const Component& component) { sum = addCents(sum, component.amount()); });
    return sum;
}

double Computer::subtotal() const {
    return static_cast<double>(subtotalCents()) / 100.0;
}

std::string Computer::subtotalText() const {
    return formatMoney(subtotalCents(), 7);
}

void Computer::setTaxes(TaxScheme scheme, Day today) {
    taxScheme_ = std::move(scheme);
    today_ = today;
}

Day Computer::taxDay() const {
    return parseDay(date_).value_or(today_);
}

std::vector<TaxLine> Computer::taxLines() const {
    return taxLinesOn(subtotalCents(), taxesInForce(taxScheme_, taxDay()));
}

Cents Computer::totalCents() const {
    return totalWith(subtotalCents(), taxLines());
}

void Computer::setModified(std::int16_t v) {
    modified_ = v;
    forEachComponent(*this, [](Component& component) { component.setModified(false); });
}

bool Computer::isModified() const {
    bool modified = modified_ != 0;
    forEachComponent(
        *this, [&](const Component& component) { modified = modified || component.isModified(); });
    return modified;
}

void Computer::setCompanyName(std::string v) {
    changeText(companyName_, std::move(v));
}

void Computer::setTelephoneFax(std::string v) {
    changeText(telephoneFax_, std::move(v));
}

void Computer::setCustomerName(std::string v) {
    changeText(customerName_, std::move(v));
}

void Computer::setDate(std::string v) {
    changeText(date_, std::move(v));
}

void Computer::changeText(std::string& field, std::string v) {
    if (field != v)
        markModified();
    field = std::move(v);
}

void Computer::appendDrive(std::unique_ptr<DiskDrive> v) {
    drives_.push_back(std::move(v));
    markModified();
}

void Computer::appendOtherUpgrade(std::unique_ptr<OtherParts> v) {
    otherUpgrades_.push_back(std::move(v));
    markModified();
}

} // namespace zarv
