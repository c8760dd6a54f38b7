#pragma once

// Finding a register where the dealer keeps it, a file or a database server, for reading.
// (`openRegisterStore` is defined beside the invoice service's own open, which shares its
// checks; zarv-cfg defines its own, which loads the register module only when there may be a
// register to read.)

#include "model/Result.h"
#include "model/ShopDetails.h"
#include "persist/RegisterStore.h"
#include "persist/RegisterTables.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zarv {

/// How an open register was refused.
struct OpenFailure {
    enum class Kind {
        /// There is none, and this machine knows of none there: one may be made.
        NoRegister,
        Refused,
    };
    Kind kind = Kind::Refused;
    Failure reason;
};

/// Whether `place` names a register on a database server (a libpq address) rather than a file.
[[nodiscard]] bool isRegisterServer(const std::filesystem::path& place);

/// Why there is no register at `place` (a file that is not there), in the words every opener uses.
[[nodiscard]] OpenFailure noRegisterAt(const std::filesystem::path& place);

/// The register at `place`, an SQLite file or a PostgreSQL database, for reading and checking.
[[nodiscard]] Result<std::unique_ptr<RegisterStore>, OpenFailure>
openRegisterStore(const std::filesystem::path& place);

/// The side table `table` kept with `store`, as `Kept` (one `Interface`); made there when
/// first used.
template <class Interface, class Kept>
[[nodiscard]] Result<std::unique_ptr<Interface>> sideTableIn(std::unique_ptr<RegisterStore> store,
                                                             const SideTable& table) {
    if (Done made = store->tables().keepTable(table); !made.ok())
        return Failed{made.reason()};
    return std::unique_ptr<Interface>(std::make_unique<Kept>(std::move(store)));
}

/// The same of the register at `place`.
template <class Interface, class Kept>
[[nodiscard]] Result<std::unique_ptr<Interface>> sideTableAt(const std::filesystem::path& place,
                                                             const SideTable& table) {
    auto store = openRegisterStore(place);
    if (!store.ok())
        return Failed{store.reason().reason};
    return sideTableIn<Interface, Kept>(std::move(*store), table);
}

/// The shop details kept with the register at `place`: none set while there is no register
/// yet; why not when it cannot be read. Nothing is made here.
[[nodiscard]] Result<ShopDetails> readShopDetails(const std::filesystem::path& place);

} // namespace zarv
