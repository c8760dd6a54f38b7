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
    // The module has a copy of its own of the tool's code, and so of the language zarv-cfg
    // chose: without this its commands would speak English whatever the user's language.
    zarv::tools::chooseMessageLanguage();
    return &zarv::tools::kModule;
}
