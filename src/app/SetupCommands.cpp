#include "app/ZARVView.h"

#include "app/FileName.h"
#include "app/InvoiceCommand.h"
#include "app/ShopCommand.h"
#include "app/SystemText.h"
#include "persist/RegisterMemory.h"
#include "platform/Boxes.h"

namespace zarv {

void ZARVView::askCompanyName() {
    if (auto name =
            askText(displayWindow_, {"Enter company name (max 25 characters).", "Company name"})) {
        shownCompanyName_ = *name;
        record_.setCompanyName(std::move(*name));
        redrawStatusPanel();
        setMessage("Company name has been changed ...");
    }
    // The telephone and fax text is asked for even when the company name was left alone.
    if (auto telephoneFax =
            askText(displayWindow_,
                    {"Enter Telephone and Fax numbers (max 50 characters).", "Telephone and fax"}))
        record_.setTelephoneFax(std::move(*telephoneFax));
}

void ZARVView::askDate() {
    auto date = askText(displayWindow_, {"Enter current date (Format: DD/MM/YY).", "Date"});
    if (!date)
        return;
    shownDate_ = *date;
    record_.setDate(std::move(*date));
    redrawStatusPanel();
    setMessage("Current date has been changed ...");
}

void ZARVView::askCustomerName() {
    auto typed =
        askText(displayWindow_, {"Enter customer name (max 8 characters).", "Customer name"});
    if (!typed)
        return;
    shownCustomerName_ = firstWordUpper(*typed);
    record_.setCustomerName(shownCustomerName_);
    redrawStatusPanel();
    setMessage("Customer name has been changed ...");
}

void ZARVView::resetSystem() {
    if (!offerToSave())
        return;
    setMessage("\nReset computer configuration ...\nYou may start a new one.");
    record_.releaseContents();
    record_.initialize();
    takeShopTexts(record_, shop_);
    record_.setModified(0);
    ownFiles_.forget();
    showDocument(std::nullopt);
    configurationComplete_ = false;
    restoreFrame();
    redrawStatusPanel();
}

void ZARVView::askShopDetails() {
    const auto path = defaultRegisterPath();
    if (!path.ok()) {
        showAlert(this, "The shop details were not saved.\n" + fromSystem(path.reason()));
        return;
    }
    (void)editShopDetails(*this, *path);
}

void ZARVView::setShopDetails(ShopDetails shop) {
    shop_ = std::move(shop);
    record_.setTaxes(shopTaxScheme(shop_), today());
    redrawStatusPanel();
}

} // namespace zarv
