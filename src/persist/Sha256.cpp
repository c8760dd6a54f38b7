/*
 * Computes a SHA-256 digest with Nettle in one pass and spells it out as hexadecimal text.
 */
#include "persist/Sha256.h"

#include <nettle/sha2.h>

#include <cstdint>

namespace zarv {

std::string sha256Hex(std::string_view bytes) {
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&context, sizeof digest, digest);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * sizeof digest);
    for (const std::uint8_t b : digest) {
        // The high half goes first: a byte 0x3A gives '3', then 'a'.
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0F];
    }
    return hex;
}

} // namespace zarv
