/*
 * Lets the dealer edit the shop's details and keeps them with the invoice register, making a
 * register first when there is none and this machine remembers none. The view receives the details
 * only after the register has stored them, so a failure on the way leaves the view with its
 * earlier ones. The shop's name and telephone also serve as heading texts for a quotation's
 * record.
 */
#include "app/ShopCommand.h"

#include "app/ZARVView.h"
#include "dialogs/ShopDetailsDlg.h"
#include "model/Computer.h"
#include "persist/InvoiceRegister.h"
#include "persist/InvoiceService.h"
#include "persist/RegisterMemory.h"
#include "platform/Boxes.h"
#include "platform/Text.h"

#include <QDate>

namespace zarv {

// The day by the machine's local clock. QDate counts months from 1 as std::chrono::month does, so
// 5 March gives month 3 without any shift.
Day today() {
    const QDate now = QDate::currentDate();
    return Day{std::chrono::year{now.year()},
               std::chrono::month{static_cast<unsigned>(now.month())},
               std::chrono::day{static_cast<unsigned>(now.day())}};
}

// An empty name or telephone leaves the record's own text in place instead of blanking it.
void takeShopTexts(Computer& record, const ShopDetails& shop) {
    if (!shop.name.empty())
        record.setCompanyName(shopCompanyText(shop));
    if (!shop.phone.empty())
        record.setTelephoneFax(shopTelephoneText(shop));
}

std::string noShopDetailsNote() {
    return "\n Taxes are those of 1991 (G.S.T. 7 %, P.S.T. 8 %).\n Set your province in Setup > "
           "Shop Details...";
}

Outcome editShopDetails(ZARVView& view, const std::filesystem::path& registerPath) {
    // The view's details are the fallback for the dialog when the register cannot be read, as when
    // it does not exist yet.
    ShopDetails shop = view.shopDetails();
    if (auto kept = readShopDetails(registerPath); kept.ok())
        shop = std::move(*kept);
    // The dialog edits `shop` in place. The register is opened for writing only after acceptance,
    // so cancelling here neither makes nor changes one.
    if (ShopDetailsDlg::edit(shop, &view) != Outcome::Accepted) {
        view.showHint();
        return Outcome::Cancelled;
    }
    auto opened = openRegisterStore(registerPath);
    // The details are kept with the register, which is made on purpose only.
    if (!opened.ok() && opened.reason().kind == OpenFailure::Kind::NoRegister) {
        const auto memory = defaultMemoryPath();
        const auto known = memory.ok() ? RegisterMemory::load(*memory)
                                       : Result<RegisterMemory>(Failed{memory.reason()});
        // A new register is offered only if the memory can be read and is empty. An unreadable
        // memory counts like one that knows a register, since starting again at 000001 could
        // repeat numbers already issued. The order of the tests matters: `known` may be
        // dereferenced only once it is ok.
        if (!memory.ok() || !known.ok() || !known->empty()) {
            showAlert(&view, "The shop details were not saved.\n" +
                                 toQt(opened.reason().reason.plus(
                                     " This machine issued invoices from another register; "
                                     "restore it (zarv-cfg register restore BACKUP) or make one "
                                     "with zarv-cfg register init.")));
            view.setMessage("\nThe shop details were not saved.");
            return Outcome::Cancelled;
        }
        if (!askYesNo(&view, "There is no invoice register yet. Start numbering at 000001?")) {
            view.showHint();
            return Outcome::Cancelled;
        }
        // Numbering starts at 1, the 000001 of the question. A failed creation is put into
        // `opened` as a refusal, so the check after storing reports it like a failed opening.
        if (Done made = InvoiceService::create(registerPath, 1, *memory); !made.ok())
            opened = Failed{OpenFailure{OpenFailure::Kind::Refused, made.reason()}};
        else
            opened = openRegisterStore(registerPath);
    }
    // The store is touched only if it opened; otherwise the reason for that becomes the result,
    // and one alert below serves both cases.
    const Done kept = opened.ok() ? (*opened)->setShopValues(shopValues(shop))
                                  : Done(Failed{opened.reason().reason});
    if (!kept.ok()) {
        showAlert(&view, "The shop details were not saved.\n" + toQt(kept.reason()));
        view.setMessage("\nThe shop details were not saved.");
        return Outcome::Cancelled;
    }
    view.setShopDetails(std::move(shop));
    // Read after setShopDetails(), so that the message reflects whatever the new details changed
    // in the record.
    const TaxScheme& scheme = view.record().taxScheme();
    std::string taxes;
    // The separator goes before each label but the first: labels A and B give "A, B", and no tax
    // in force leaves the list empty.
    for (const Tax& tax : taxesInForce(scheme, view.record().taxDay()))
        taxes += (taxes.empty() ? "" : ", ") + taxLabel(tax);
    view.setMessage("\nShop details have been saved ...\n Taxes: " + taxes);
    return Outcome::Accepted;
}

} // namespace zarv
