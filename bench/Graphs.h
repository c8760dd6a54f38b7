#pragma once

// The configurations the bench measures, shared by its programs.

#include "model/Computer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zarv::bench {

/// How a configuration's part texts repeat.
enum class Texts {
    /// Each part has its own name, one of seven makers and the default speed, so most texts
    /// are written as back-references.
    Repeated,
    /// Every text is its own 64 characters, as in a shop's real catalogue.
    Distinct,
};

/// A configuration with the heading texts and `parts` modems as other upgrades.
[[nodiscard]] std::unique_ptr<Computer> configuration(std::int64_t parts,
                                                      Texts texts = Texts::Repeated);

/// The bytes of that configuration's file.
[[nodiscard]] std::vector<std::uint8_t> encoded(std::int64_t parts, Texts texts = Texts::Repeated);

} // namespace zarv::bench
