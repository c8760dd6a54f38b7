#include "app/ZARVView.h"

#include "app/FileName.h"
#include "app/InvoiceCommand.h"
#include "app/RegisterPlace.h"
#include "app/ShopCommand.h"
#include "app/SystemText.h"
#include "persist/RegisterMemory.h"
#include "platform/Boxes.h"

namespace zarv {
namespace {

// A PostgreSQL address with its options, or a deep path.
constexpr int kMaxPlaceLength = 1024;

} // namespace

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
    const auto path = registerPlace();
    if (!path.ok()) {
        showAlert(this, "The shop details were not saved.\n" + toQt(path.reason()));
        return;
    }
    (void)editShopDetails(*this, *path);
}

void ZARVView::askShopDatabase() {
    std::string place = registerSetting();
    for (;;) {
        auto typed = askSystemText(displayWindow_,
                                   {"Enter the invoice register's place: the full path of its "
                                    "file, or a PostgreSQL address (postgresql://...). Leave it "
                                    "empty for this machine's own.",
                                    "Shop database", kMaxPlaceLength},
                                   place);
        if (!typed)
            return;
        place = std::move(*typed);
        if (Done kept = setRegisterSetting(place); !kept.ok()) {
            // Said without the password; the dealer mends what was typed.
            showAlert(this, "The shop database was not changed.\n" + toQt(kept.reason()));
            continue;
        }
        break;
    }
    const auto path = registerPlace();
    setMessage(path.ok() ? "\nThe invoice register is now " + fromSystem(path->string()) + "."
                         : "\n" + to1252(path.reason()));
    if (!path.ok())
        return;
    // The shop's details are the new register's.
    if (const auto shop = readShopDetails(*path); shop.ok())
        setShopDetails(*shop);
    else
        setMessage(messageText() + "\n\n The shop details cannot be read:\n " +
                   to1252(shop.reason()));
}

void ZARVView::setShopDetails(ShopDetails shop) {
    shop_ = std::move(shop);
    record_.setTaxes(shopTaxScheme(shop_), today());
    redrawStatusPanel();
}

} // namespace zarv
