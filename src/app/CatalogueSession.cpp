/*
 * Lends the view's catalogue and keep mark to dialogs for the session's lifetime, then hands the
 * mark back. Without a register link_ stays null and nothing is lent or handed back.
 */
#include "app/CatalogueSession.h"

#include "app/RegisterPlace.h"
#include "app/ZARVView.h"
#include "dialogs/CatalogueLink.h"
#include "persist/Catalogue.h"
#include "persist/InvoiceService.h"

#include <system_error>

namespace zarv {

CatalogueSession::CatalogueSession(ZARVView& view) : view_(view) {
    if (!registerIsThere())
        return;
    link_ = std::make_unique<CatalogueLink>();
    link_->entries = view.catalogue();
    link_->keepMarked = view.keepInCatalogue();
    link_->keep = [this](const CatalogueEntry& entry) -> Done {
        auto store = openCatalogue(registerPlaceOrEmpty());
        if (!store.ok())
            return Failed{store.reason()};
        const auto kept = (*store)->keep(entry);
        if (!kept.ok())
            return Failed{kept.reason()};
        // Set only after the store kept the entry, so a session of refusals causes no reload.
        kept_ = true;
        return {};
    };
    scope_ = std::make_unique<ScopedCatalogueLink>(*link_);
}

CatalogueSession::~CatalogueSession() {
    if (!link_)
        return;
    // The offer ends before the view reloads.
    scope_.reset();
    view_.setKeepInCatalogue(link_->keepMarked);
    if (kept_) {
        view_.reloadCatalogue();
        view_.redrawStatusPanel();
    }
}

} // namespace zarv
