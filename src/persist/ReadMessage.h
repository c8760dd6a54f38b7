#pragma once

#include <string>

namespace zarv {

/// One complaint of the archive reader, kept small because a damaged file
/// can give very many of them.
struct ReadMessage {
    enum class Kind : unsigned char {
        EofGetChar,
        EofGetData,
        EofGetCntrData,
        EofGetCString,
        ExpectedObjectDefinition,
        CannotShare,
        UnexpectedClass,
        NestingTooDeep,
    };

    Kind kind = Kind::EofGetChar;
    /// The object index of CannotShare; the class's place in the registry
    /// for UnexpectedClass.
    int value = 0;

    /// The message as the user reads it.
    [[nodiscard]] std::string text() const;

    friend bool operator==(const ReadMessage&, const ReadMessage&) = default;
};

} // namespace zarv
