#pragma once

#include <memory>

namespace zarv {

struct CatalogueLink;
class ScopedCatalogueLink;
class ZARVView;

/// Offers the view's catalogue to the component dialogs while it lives, when the register has
/// one; reads the catalogue again afterwards when a part was kept in it.
class CatalogueSession final {
public:
    explicit CatalogueSession(ZARVView& view);
    CatalogueSession(const CatalogueSession&) = delete;
    CatalogueSession& operator=(const CatalogueSession&) = delete;
    ~CatalogueSession();

private:
    ZARVView& view_;
    std::unique_ptr<CatalogueLink> link_;
    std::unique_ptr<ScopedCatalogueLink> scope_;
    bool kept_ = false;
};

} // namespace zarv
