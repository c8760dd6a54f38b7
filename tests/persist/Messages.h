#pragma once

#include "model/Computer.h"
#include "persist/ArchiveReader.h"
#include "persist/ConfigFile.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zarv::test {

inline std::vector<std::string> texts(const ReadMessages& messages) {
    std::vector<std::string> out;
    for (const auto& m : messages.first(messages.size()))
        out.push_back(m.text());
    return out;
}

/// A record read from bytes however damaged, with every complaint: what a load keeps when the
/// file reads cleanly, and what it throws away when not.
struct Decoded {
    std::unique_ptr<Computer> record;
    ReadMessages messages;
};

inline Decoded decode(std::span<const std::uint8_t> bytes) {
    ArchiveReader reader(bytes);
    auto record = std::make_unique<Computer>();
    reader.record(*record);
    return {std::move(record), reader.messages()};
}

inline const std::string kEofChar = "Premature EOF - getChar";
inline const std::string kEofData = "Premature EOF - getData";
inline const std::string kEofCntr = "Premature EOF - getCntrData";
inline const std::string kEofCString = "Premature EOF - getCString";
inline const std::string kExpected = "Archiver expected an object definition";

/// What an object reference that should start where the file ends gives.
inline std::vector<std::string> referenceAtEnd(int references = 1) {
    std::vector<std::string> out;
    for (int i = 0; i < references; ++i)
        out.insert(out.end(), {kEofChar, kExpected, kEofChar, kExpected});
    return out;
}

/// The sequences one after another.
inline std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

} // namespace zarv::test
