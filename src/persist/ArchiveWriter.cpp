#include "persist/ArchiveWriter.h"

#include "model/Object.h"
#include "persist/ArchiveFormat.h"
#include "persist/FieldVisitor.h"
#include "persist/StoredObjects.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace zarv {

using namespace archive;

void ArchiveWriter::putData(const void* data, std::size_t n) {
    if (full_)
        return;
    if (n > kMaxFileSize - bytes_.size()) {
        // A file the reader would refuse is never written.
        fail("The configuration does not fit in a configuration file (at most " +
             std::to_string(kMaxFileSize) + " bytes)");
        full_ = true;
        return;
    }
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), first, first + n);
}

void ArchiveWriter::putChar(std::uint8_t c) {
    putData(&c, 1);
}

void ArchiveWriter::putCString(std::string_view text) {
    putData(text.data(), text.size());
    putChar(0);
}

void ArchiveWriter::putInt(std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    const std::uint8_t field[4] = {0, 0, static_cast<std::uint8_t>(bits & 0xFF),
                                   static_cast<std::uint8_t>(bits >> 8)};
    putData(field, sizeof field);
}

void ArchiveWriter::putCount(std::size_t count) {
    if (count > static_cast<std::size_t>(kMaxCount)) {
        fail("A collection of " + std::to_string(count) +
             " elements does not fit in a configuration file (at most " +
             std::to_string(kMaxCount) + ")");
        count = 0;
    }
    putInt(static_cast<std::int16_t>(count));
}

void ArchiveWriter::putDouble(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    std::uint8_t field[8];
    for (auto& byte : field) {
        byte = static_cast<std::uint8_t>(bits & 0xFF);
        bits >>= 8;
    }
    putData(field, sizeof field);
}

void ArchiveWriter::beginObject(std::string_view className) {
    ++nextObject_;
    const auto known = std::find(classes_.begin(), classes_.end(), className);
    if (known != classes_.end()) {
        putChar(kTagKnownClass);
        putInt(static_cast<std::int16_t>(known - classes_.begin()));
    } else {
        classes_.push_back(className);
        putChar(kTagNewClass);
        putCString(className);
    }
    putChar(kTagRecord);
}

void ArchiveWriter::putText(std::string_view text) {
    if (const auto earlier = textIndex_.find(text); earlier != textIndex_.end()) {
        putChar(kTagShared);
        putInt(static_cast<std::int16_t>(earlier->second));
        return;
    }
    // A back-reference holds a 16-bit index, so only texts that got an
    // index it can name are offered to later equal texts.
    if (nextObject_ <= kMaxCount)
        textIndex_.emplace(text, static_cast<int>(nextObject_));
    beginObject("String");
    putStringRecord(text);
}

void ArchiveWriter::putStringRecord(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        // The reader keeps a text up to its first NUL, so the rest would be lost.
        fail("A text holding a NUL character cannot be kept in a configuration file");
        text = {};
    }
    if (text.size() >= kMaxFileSize) {
        fail("A text of " + std::to_string(text.size()) +
             " characters does not fit in a configuration file (at most " +
             std::to_string(kMaxFileSize) + " bytes)");
        full_ = true;
        return;
    }
    // Past 65535 bytes the element count no longer fits, so the elements grow instead; the
    // reader takes the text up to its first NUL whatever the element size.
    constexpr std::size_t kMostElements = 65535;
    const std::size_t storage = text.size() + 1;
    const std::size_t size = (storage + kMostElements - 1) / kMostElements;
    const std::size_t count = (storage + size - 1) / size;
    putInt(static_cast<std::int16_t>(static_cast<std::uint16_t>(count)));
    putInt(static_cast<std::int16_t>(static_cast<std::uint16_t>(size)));
    putData(text.data(), text.size());
    for (std::size_t i = text.size(); i < count * size; ++i)
        putChar(0);
}

void ArchiveWriter::putObject(const Object* object) {
    if (!object) {
        putChar(kTagNone);
        return;
    }
    const bool stored = visitAsStored(*object, [this](const auto& known) {
        using Known = std::decay_t<decltype(known)>;
        if constexpr (std::is_same_v<Known, StringObject>) {
            putText(known.text);
        } else if constexpr (std::is_same_v<Known, CollectionObject>) {
            putCollection(known.elements);
        } else {
            beginObject(known.className());
            visitFields(known, *this);
        }
    });
    if (!stored) {
        fail("Class " + std::string(object->className()) + " is not archivable");
        putChar(kTagNone);
    }
}

void ArchiveWriter::fail(std::string why) {
    if (error_.empty())
        error_ = std::move(why);
}

} // namespace zarv
