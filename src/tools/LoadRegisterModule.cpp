// zarv-cfg's side of the register module: it is loaded when a command first needs it, so that
// a run of quote or check does not wait for the database libraries to be mapped and relocated.

#include "tools/RegisterModule.h"

#include "tools/Companion.h"

#include "Identity.h"

#include <dlfcn.h>
#include <system_error>

namespace zarv {

namespace fs = std::filesystem;

// The store behind the shop details that quote, report and pdf charge taxes from.
Result<std::unique_ptr<RegisterStore>, OpenFailure> openRegisterStore(const fs::path& place) {
    // On a machine that has never issued there is nothing to read and nothing to load; the
    // answer is the one the module gives. A server's address, or a file that may be there,
    // goes to the module.
    std::error_code error;
    if (!isRegisterServer(place) && !fs::exists(place, error) && !error)
        return Failed{noRegisterAt(place)};
    const auto module = tools::registerModule();
    if (!module.ok())
        return Failed{OpenFailure{OpenFailure::Kind::Refused, module.reason()}};
    return (*module)->openRegisterStore(place);
}

namespace tools {
namespace {

Result<const RegisterModule*> load() {
    const fs::path folder = runningFolder();
    const fs::path beside = folder / kRegisterModuleFile;
    const fs::path installed =
        (folder / ZARV_REGISTER_MODULE_DIR / kRegisterModuleFile).lexically_normal();
    std::error_code error;
    const fs::path& file = fs::exists(beside, error) ? beside : installed;
    if (folder.empty() || !fs::exists(file, error))
        return Failed{std::string(kRegisterModuleFile) + " is not installed: it belongs at " +
                      beside.string() + " or " + installed.string()};
    // Never closed: the commands it adds and the stores it opens live until the program ends.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        return Failed{"cannot load " + file.string() + ": " + (why != nullptr ? why : "")};
    }
    using Entry = const RegisterModule* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kRegisterModuleEntry));
    const RegisterModule* module = entry != nullptr ? entry() : nullptr;
    if (module == nullptr || module->version != kVersion || module->toolSize != sizeof(Tool))
        return Failed{file.string() + " belongs to another version of zarv-cfg (" +
                      std::string(kVersion) + "); install them together"};
    return module;
}

} // namespace

Result<const RegisterModule*> registerModule() {
    static const Result<const RegisterModule*> loaded = load();
    return loaded;
}

} // namespace tools
} // namespace zarv
