#include "persist/ReadMessage.h"

#include "persist/ClassRegistry.h"

namespace zarv {

std::string ReadMessage::text() const {
    switch (kind) {
    case Kind::EofGetChar:
        return "Premature EOF - getChar";
    case Kind::EofGetData:
        return "Premature EOF - getData";
    case Kind::EofGetCntrData:
        return "Premature EOF - getCntrData";
    case Kind::EofGetCString:
        return "Premature EOF - getCString";
    case Kind::ExpectedObjectDefinition:
        return "Archiver expected an object definition";
    case Kind::CannotShare:
        return "Archiver cannot share object " + std::to_string(value);
    case Kind::UnexpectedClass: {
        const auto classes = classRegistry();
        const auto place = static_cast<std::size_t>(value);
        return "Unexpected object of class " +
               std::string(place < classes.size() ? classes[place].name : "unknown");
    }
    case Kind::NestingTooDeep:
        return "Archiver nesting too deep";
    }
    return {};
}

} // namespace zarv
