#include "persist/ReadMessage.h"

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
        return "Archiver cannot share object " + std::to_string(index);
    case Kind::UnexpectedClass:
        return "Unexpected object of class " + std::string(className);
    case Kind::NestingTooDeep:
        return "Archiver nesting too deep";
    }
    return {};
}

} // namespace zarv
