/*
 * Turns error numbers and texts in the system's encoding into failures worded in UTF-8.
 * systemFailure joins the caller's words with errorText and takes the kind from kindOfError, while
 * errorText and pathText both go through systemText. Nothing is rejected on the way: bytes that
 * cannot be read become U+FFFD.
 */
#include "model/Failure.h"

#include "model/CodePage.h"
#include "model/Said.h"
#include "model/Text1252.h"

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <ostream>

namespace zarv {
namespace {

// Surrogates and values past U+10FFFF are replaced first, so the bytes written are valid UTF-8.
// U+00E9 gives 0xC0|3 and 0x80|0x29, that is C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

FailureKind kindOfError(int error) {
    // Labels must differ in value: on Linux EWOULDBLOCK equals EAGAIN, so adding it here would not
    // compile.
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
        return FailureKind::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return FailureKind::Permission;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case ENOMEM:
    case EMFILE:
    case ENFILE:
        return FailureKind::Full;
    case EBUSY:
    case EAGAIN:
    case ETXTBSY:
    case EDEADLK:
        return FailureKind::Busy;
    case EINVAL:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EEXIST:
    case ENOTEMPTY:
    case EXDEV:
        return FailureKind::InvalidInput;
    case EIO:
    case EILSEQ:
        return FailureKind::Damaged;
    case ECONNREFUSED:
    case ECONNRESET:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ETIMEDOUT:
    case EPIPE:
    case ENOEXEC:
        return FailureKind::Unavailable;
    default:
        return FailureKind::Other;
    }
}

std::ostream& operator<<(std::ostream& out, const Failure& failure) {
    return out << failure.text;
}

std::string errorText(int error) {
    return systemText(std::strerror(error));
}

Failure systemFailure(std::string_view what, int error) {
    return Failure(said("%1: %2", {what, errorText(error)}), kindOfError(error));
}

std::string systemText(std::string_view bytes) {
    // Tested before the locale is consulted, so UTF-8 text survives under any locale.
    if (isUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::mbstate_t state{};
    std::size_t at = 0;
    while (at < bytes.size()) {
        wchar_t c = 0;
        // An invalid sequence returns size_t's -1 and a truncated one -2; both exceed the bytes
        // left, so the single comparison below catches either.
        const std::size_t length = std::mbrtowc(&c, bytes.data() + at, bytes.size() - at, &state);
        // The length 0 says nothing of the byte consumed, so the position is advanced by hand;
        // otherwise the loop would never end.
        if (length == 0) { // a NUL byte
            out.push_back('\0');
            ++at;
        } else if (length > bytes.size() - at) { // not a character of the locale's encoding
            appendUtf8(out, 0xFFFD);
            ++at;
            // The conversion state is unspecified after an invalid sequence, so decoding restarts
            // afresh one byte further on.
            state = std::mbstate_t{};
        } else {
            appendUtf8(out, static_cast<char32_t>(c));
            at += length;
        }
    }
    return out;
}

std::string pathText(const std::filesystem::path& path) {
    return systemText(path.native());
}

std::string textOf1252(std::string_view text1252) {
    return codepage::toUtf8(text1252);
}

} // namespace zarv
