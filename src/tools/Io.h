#pragma once

#include "persist/ConfigFile.h"
#include "tools/Tool.h"

#include <istream>
#include <string>
#include <string_view>

namespace zarv::tools {

/// The configuration FILE names: standard input for "-", else the file.
[[nodiscard]] Result<std::unique_ptr<Computer>, LoadFailure>
readInput(const std::filesystem::path& path, std::istream& in);

/// Writes `bytes` to OUT: standard output for "-", else the file, replaced safely. Data that is
/// not text (`binary` names what it is) is not sent to a terminal. Reports a failure on
/// `streams.err`; answers the exit code.
[[nodiscard]] int writeOutput(const std::string& out, std::string_view bytes, Streams& streams,
                              const char* binary = nullptr);

/// Saves `record` as the configuration file OUT, replaced safely, or writes it to standard
/// output for "-" (never to a terminal). Reports a failure on `streams.err`; answers the exit
/// code.
[[nodiscard]] int writeConfiguration(Computer& record, const std::string& out, Streams& streams);

} // namespace zarv::tools
