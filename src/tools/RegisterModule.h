#pragma once

#include "model/Result.h"
#include "persist/InvoiceService.h"
#include "tools/Commands.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace zarv::tools {

/// What the register module (zarv-cfg-register.so) gives zarv-cfg: the commands it holds, and
/// the register's store for the shop details the others read.
struct RegisterModule {
    /// The version and the size of a `Tool` it was built with: zarv-cfg takes only its own.
    std::string_view version;
    std::size_t toolSize = 0;
    RegisterCommands commands;
    Result<std::unique_ptr<RegisterStore>, OpenFailure> (*openRegisterStore)(
        const std::filesystem::path& place) = nullptr;
};

/// The file name of the module, and the name of the function in it that answers its
/// `RegisterModule`.
inline constexpr const char* kRegisterModuleFile = "zarv-cfg-register.so";
inline constexpr const char* kRegisterModuleEntry = "zarv_register_module";

/// The module, loaded on first use from beside the running program (the build tree) or from
/// Quorvane's private library folder (as installed); or why it cannot be loaded. Defined in
/// zarv-cfg only: the module itself and the tests link the commands directly.
[[nodiscard]] Result<const RegisterModule*> registerModule();

} // namespace zarv::tools
