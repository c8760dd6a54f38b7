#include "app/ZARVView.h"

#include "app/CatalogueWindow.h"
#include "app/CustomersWindow.h"
#include "app/InvoiceCommand.h"
#include "app/RegisterPlace.h"
#include "app/SystemText.h"
#include "dialogs/CatalogueLink.h"
#include "persist/Catalogue.h"
#include "persist/Customers.h"
#include "platform/Boxes.h"

#include <system_error>

namespace zarv {
namespace {

// The catalogue and the customers live in the register the program issues into; where there
// is none to be had, the stores refuse the empty path and the catalogue is simply not offered.
std::filesystem::path catalogueRegister() {
    const auto place = registerPlace();
    return place ? *place : std::filesystem::path();
}

} // namespace

void ZARVView::reloadCatalogue() {
    catalogue_.clear();
    // Reading never makes a register: a shop without one simply has no catalogue yet.
    std::error_code unknown;
    if (!std::filesystem::exists(catalogueRegister(), unknown))
        return;
    auto store = openCatalogue(catalogueRegister(), false);
    if (!store.ok())
        return;
    if (auto all = (*store)->entries(); all.ok())
        catalogue_ = std::move(*all);
}

ZARVView::CatalogueSession::CatalogueSession(ZARVView& view) : view_(view) {
    std::error_code unknown;
    if (!std::filesystem::exists(catalogueRegister(), unknown))
        return;
    link_ = std::make_unique<CatalogueLink>();
    link_->entries = view.catalogue_;
    link_->keepMarked = view.keepInCatalogue_;
    link_->keep = [this](const CatalogueEntry& entry) -> Done {
        auto store = openCatalogue(catalogueRegister(), false);
        if (!store.ok())
            return Failed{store.reason()};
        const auto kept = (*store)->keep(entry);
        if (!kept.ok())
            return Failed{kept.reason()};
        kept_ = true;
        return {};
    };
    scope_ = std::make_unique<ScopedCatalogueLink>(*link_);
}

ZARVView::CatalogueSession::~CatalogueSession() {
    if (!link_)
        return;
    scope_.reset();
    view_.keepInCatalogue_ = link_->keepMarked;
    if (kept_) {
        view_.reloadCatalogue();
        view_.redrawStatusPanel();
    }
}

void ZARVView::showCatalogue() {
    auto store = openCatalogue(catalogueRegister());
    if (!store.ok()) {
        showAlert(this, toQt(store.reason()));
        return;
    }
    CatalogueWindow window(**store, workingFolder_, this);
    window.exec();
    if (window.changed()) {
        reloadCatalogue();
        redrawStatusPanel();
    }
}

void ZARVView::showCustomers() {
    auto store = openCustomers(catalogueRegister());
    if (!store.ok()) {
        showAlert(this, toQt(store.reason()));
        return;
    }
    CustomersWindow window(**store, this);
    window.exec();
}

} // namespace zarv
