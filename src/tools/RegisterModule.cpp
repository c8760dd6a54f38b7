// The entry of zarv-cfg-register.so, the only symbol it shows.

#include "tools/RegisterModule.h"

#include "tools/CatalogueCommands.h"
#include "tools/InvoiceCommands.h"
#include "tools/Messages.h"

#include "Identity.h"

namespace zarv::tools {
namespace {

constexpr RegisterModule kModule{kVersion, sizeof(Tool),
                                 RegisterCommands{addInvoiceCommands, addCatalogueCommands},
                                 openRegisterStore};

} // namespace
} // namespace zarv::tools

extern "C" [[gnu::visibility("default")]] const zarv::tools::RegisterModule*
zarv_register_module() {
    // The module holds its own copy of the messages' choice, made as the program made its own.
    zarv::tools::chooseMessageLanguage();
    return &zarv::tools::kModule;
}
