#include "persist/RegisterOpen.h"

#include "model/Said.h"
#include "persist/PgConnection.h"
#include "persist/RegisterStore.h"

// Apart from the register's service and the database clients, so that a program that only reads
// the shop's details links neither.

namespace zarv {

namespace fs = std::filesystem;

bool isPostgresAddress(std::string_view address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

bool isRegisterServer(const fs::path& place) {
    return isPostgresAddress(place.native());
}

OpenFailure noRegisterAt(const fs::path& place) {
    return OpenFailure{OpenFailure::Kind::NoRegister,
                       Failure(said("There is no invoice register %1.", {pathText(place)}),
                               FailureKind::NotFound)};
}

Result<ShopDetails> readShopDetails(const fs::path& place) {
    auto opened = openRegisterStore(place);
    if (!opened.ok())
        return opened.reason().kind == OpenFailure::Kind::NoRegister
                   ? Result<ShopDetails>(ShopDetails{})
                   : Result<ShopDetails>(Failed{opened.reason().reason});
    return (*opened)->shopDetails();
}

} // namespace zarv
