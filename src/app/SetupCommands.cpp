/*
 * Carries out the Setup menu by asking the dealer in a box and passing the answer to the record,
 * the view or the register's settings. A dismissed box leaves the value it asked for unchanged.
 * The heading's texts go straight into the record, while the shop's details, the catalogue and the
 * customers are reached through the register's place, which is looked up afresh for each command.
 * After a change to what the status panel shows, the panel is redrawn by the command itself.
 */
#include "app/SetupCommands.h"

#include "app/CatalogueWindow.h"
#include "app/CustomersWindow.h"
#include "app/FileCommands.h"
#include "app/FileName.h"
#include "app/RegisterPlace.h"
#include "app/ShopCommand.h"
#include "app/ZARVView.h"
#include "persist/Catalogue.h"
#include "persist/Customers.h"
#include "persist/RegisterMemory.h"
#include "platform/Boxes.h"
#include "platform/Text.h"

namespace zarv {
namespace {

// A PostgreSQL address with its options, or a deep path.
constexpr int kMaxPlaceLength = 1024;

} // namespace

Computer& SetupCommands::record() const {
    return view_.record();
}

void SetupCommands::askCompanyName() {
    if (auto name =
            askText(view_.displayWindow(), {fromQt(tr("Enter company name (max 25 characters).")),
                                            fromQt(tr("Company name"))})) {
        record().setCompanyName(std::move(*name));
        view_.redrawStatusPanel();
        view_.setMessage(tr("Company name has been changed ..."));
    }
    // The telephone and fax text is asked for even when the company name was left alone.
    if (auto telephoneFax =
            askText(view_.displayWindow(),
                    {fromQt(tr("Enter Telephone and Fax numbers (max 50 characters).")),
                     fromQt(tr("Telephone and fax"))}))
        record().setTelephoneFax(std::move(*telephoneFax));
}

void SetupCommands::askDate() {
    auto date = askText(view_.displayWindow(),
                        {fromQt(tr("Enter current date (Format: DD/MM/YY).")), fromQt(tr("Date"))});
    // This tests whether an answer came, not whether it holds any text.
    if (!date)
        return;
    record().setDate(std::move(*date));
    view_.redrawStatusPanel();
    view_.setMessage(tr("Current date has been changed ..."));
}

void SetupCommands::askCustomerName() {
    auto typed =
        askText(view_.displayWindow(), {fromQt(tr("Enter customer name (max 8 characters).")),
                                        fromQt(tr("Customer name"))});
    if (!typed)
        return;
    std::string name = firstWordUpper(*typed);
    // The view is given the name before the record, because the move on the next line leaves
    // `name` with unspecified contents.
    view_.setShownCustomerName(name);
    record().setCustomerName(std::move(name));
    view_.redrawStatusPanel();
    view_.setMessage(tr("Customer name has been changed ..."));
}

void SetupCommands::resetSystem() {
    // Asked before anything is touched: when this answers false, the configuration and its file
    // stay as they are.
    if (!view_.files().offerToSave())
        return;
    view_.setMessage(tr("\nReset computer configuration ...\nYou may start a new one."));
    record().releaseContents();
    record().initialize();
    // Texts the shop does not have are skipped, so the record keeps for them what initialize()
    // left.
    takeShopTexts(record(), view_.shopDetails());
    // Cleared after the last change to the record, so that the fresh configuration does not count
    // as modified whatever the calls above did to the mark.
    record().setModified(0);
    view_.ownFiles().forget();
    view_.showDocument(std::nullopt);
    // Until this is set again, the Report menu asks the dealer to confirm before it makes a
    // quotation.
    view_.setConfigurationComplete(false);
    view_.restoreFrame();
    view_.redrawStatusPanel();
}

void SetupCommands::askShopDetails() {
    // registerPlace() is used here rather than registerPlaceOrEmpty(), because the alert needs the
    // reason for a failure.
    const auto path = registerPlace();
    if (!path.ok()) {
        showAlert(&view_, tr("The shop details were not saved.\n") + toQt(path.reason()));
        return;
    }
    (void)editShopDetails(view_, *path);
}

// Repeats the question until a place is kept or the box is dismissed. `place` starts as the
// present setting and then carries the last answer: if "shop.db" is typed, it is refused as a
// relative path and the next box is given "shop.db" again, not the old setting.
void SetupCommands::askShopDatabase() {
    std::string place = registerSetting();
    for (;;) {
        auto typed =
            askSystemText(view_.displayWindow(),
                          {fromQt(tr("Enter the invoice register's place: the full path of its "
                                     "file, or a PostgreSQL address (postgresql://...). Leave it "
                                     "empty for this machine's own.")),
                           fromQt(tr("Shop database")), kMaxPlaceLength},
                          place);
        if (!typed)
            return;
        place = std::move(*typed);
        // This fails for a settings file that cannot be written as well as for a bad place, so
        // dismissing the box is then the way out of the loop.
        if (Done kept = setRegisterSetting(place); !kept.ok()) {
            // Said without the password; the dealer mends what was typed.
            showAlert(&view_, tr("The shop database was not changed.\n") + toQt(kept.reason()));
            continue;
        }
        break;
    }
    // Looked up again instead of using `place`, which may be empty: the message then names the
    // default register's actual path.
    const auto path = registerPlace();
    view_.setMessage(path.ok() ? tr("\nThe invoice register is now %1.").arg(fromPath(*path))
                               : u'\n' + toQt(path.reason()));
    if (!path.ok())
        return;
    // The shop's details are the new register's.
    if (const auto shop = readShopDetails(*path); shop.ok())
        view_.setShopDetails(*shop);
    else
        view_.setMessage(view_.messageText() +
                         tr("\n\n The shop details cannot be read:\n ").toStdString() +
                         shop.reason().text);
}

void SetupCommands::showCatalogue() {
    // When the setting is unusable the store is given an empty path, which it refuses, so the one
    // check below covers both a bad setting and a register that does not open.
    auto store = openCatalogue(registerPlaceOrEmpty());
    if (!store.ok()) {
        showAlert(&view_, toQt(store.reason()));
        return;
    }
    // The window works on the opened store itself, so `store` has to outlive it; being declared
    // first, it is destroyed last.
    CatalogueWindow window(**store, view_.places().workingFolder(), &view_);
    window.exec();
    // exec() returns once the window is closed, so changed() covers the whole visit. The view's
    // catalogue is reloaded before the panel is redrawn, so that the panel is drawn with the new
    // entries at hand.
    if (window.changed()) {
        view_.reloadCatalogue();
        view_.redrawStatusPanel();
    }
}

void SetupCommands::showCustomers() {
    auto store = openCustomers(registerPlaceOrEmpty());
    if (!store.ok()) {
        showAlert(&view_, toQt(store.reason()));
        return;
    }
    // As with the catalogue, `store` must stay alive until the window is gone. Nothing in the view
    // is refreshed afterwards.
    CustomersWindow window(**store, &view_);
    window.exec();
}

} // namespace zarv
