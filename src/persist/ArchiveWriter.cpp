/*
 * Lays a configuration out as archive bytes in one growing buffer. Each object reference goes
 * through putObject, where visitStored calls back into the writer, and objects nested in a record
 * come back to putObject in their turn. Objects and classes are numbered in the order they are
 * written, and back-references and class tags name those numbers, so the order of writing is part
 * of the result. A failure only records its reason and the calls go on, so error() has to be
 * looked at before the bytes are used.
 */
#include "persist/ArchiveWriter.h"

#include "model/Object.h"
#include "model/Said.h"
#include "persist/ClassRegistry.h"
#include "persist/StoredObjects.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace zarv {

using namespace archive;

std::uint8_t* ArchiveWriter::claimGrowing(std::size_t n) {
    if (full_)
        return nullptr;
    // size_ never exceeds kMaxFileSize, so this subtraction cannot wrap, whereas size_ + n could.
    if (n > kMaxFileSize - size_) {
        // A file the reader would refuse is never written.
        fail(said("The configuration does not fit in a configuration file (at most %1 bytes)",
                  {std::to_string(kMaxFileSize)}));
        full_ = true;
        // No room is left, so that every later write comes here and is dropped.
        buffer_.resize(size_);
        return nullptr;
    }
    // Within the room reserved the bytes are laid out a block at a time, so that no page is
    // touched long before it is written; past it the buffer doubles.
    constexpr std::size_t kBlock = 64 * 1024;
    const std::size_t wanted = size_ + n;
    // For a request of 6 bytes, an empty buffer without capacity grows to 4096. With a capacity of
    // 100000 it grows to 65536 first, and once size_ is 65534 to the whole 100000 (file limit
    // permitting).
    const std::size_t grown = wanted <= buffer_.capacity()
                                  ? std::min(buffer_.capacity(), std::max(wanted, size_ + kBlock))
                                  : std::max({wanted, 2 * buffer_.size(), std::size_t{4096}});
    // The limit check above has already passed `wanted`, so this cut still leaves room for the n
    // bytes.
    buffer_.resize(std::min(grown, kMaxFileSize));
    std::uint8_t* to = buffer_.data() + size_;
    size_ += n;
    return to;
}

// For 100 parts this asks for 36096 bytes and room for 416 texts, unless the file limit is lower.
// It sets capacity only; claimGrowing still lays the bytes out.
void ArchiveWriter::reserveForParts(std::size_t parts) {
    constexpr std::size_t kBytesPerPart = 320;
    constexpr std::size_t kTextsPerPart = 4;
    buffer_.reserve(std::min(4096 + parts * kBytesPerPart, kMaxFileSize));
    textIndex_.reserve(16 + parts * kTextsPerPart);
}

std::vector<std::uint8_t> ArchiveWriter::take() && {
    buffer_.resize(size_);
    // The buffer moved from is empty; with the old size_ the subtraction in claim would wrap and
    // promise room that does not exist.
    size_ = 0;
    return std::move(buffer_);
}

void ArchiveWriter::putCString(std::string_view text) {
    putData(text.data(), text.size());
    putChar(0);
}

void ArchiveWriter::putCount(std::size_t count) {
    if (count > static_cast<std::size_t>(kMaxCount)) {
        fail(said("A collection of %1 elements does not fit in a configuration file (at most %2)",
                  {std::to_string(count), std::to_string(kMaxCount)}));
        count = 0;
    }
    putInt(static_cast<std::int16_t>(count));
}

void ArchiveWriter::putDouble(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    std::uint8_t field[8];
    // Shifting makes the result independent of the host's byte order: 1.0 becomes 00 00 00 00 00
    // 00 F0 3F.
    for (auto& byte : field) {
        byte = static_cast<std::uint8_t>(bits & 0xFF);
        bits >>= 8;
    }
    putData(field, sizeof field);
}

void ArchiveWriter::beginObject(std::size_t place) {
    ++nextObject_;
    int& index = classIndex_[place];
    if (index >= 0) {
        if (std::uint8_t* to = claim(6)) {
            to[0] = kTagKnownClass;
            integerAt(to + 1, static_cast<std::int16_t>(index));
            to[5] = kTagRecord;
        }
        return;
    }
    // Indexes follow first appearance, so the third class named gets 2, and its later objects take
    // the six-byte form above.
    index = classesNamed_++;
    putChar(kTagNewClass);
    putCString(classRegistry()[place].name);
    putChar(kTagRecord);
}

void ArchiveWriter::putText(std::string_view text) {
    // Counted before the search for an equal text, because the reader counts a shared text again
    // each time.
    textBytes_ += text.size();
    if (textBytes_ > kMaxTextBytes)
        fail(said("The configuration's texts come to more than a configuration file can hold (%1 "
                  "bytes, each repeat counted)",
                  {std::to_string(kMaxTextBytes)}));
    // A back-reference holds a 16-bit index, so only texts that got an index it can name are
    // offered to later equal texts.
    const TextScan seen = scanText(text);
    // The count so far is the zero-based index this text gets from beginObject below. Counting
    // another object in between would make later back-references name the wrong one.
    const int earlier = textIndex_.findOrAdd(
        text, seen.hash, nextObject_ <= kMaxCount ? static_cast<int>(nextObject_) : -1);
    if (earlier >= 0) {
        if (std::uint8_t* to = claim(5)) {
            to[0] = kTagShared;
            integerAt(to + 1, static_cast<std::int16_t>(earlier));
        }
        // A back-reference makes no new object, so nextObject_ stays as it is.
        return;
    }
    beginObject(kStoredPlace<StringObject>);
    putStringRecord(text, seen.holdsNul);
}

void ArchiveWriter::putStringRecord(std::string_view text) {
    putStringRecord(text, text.find('\0') != std::string_view::npos);
}

void ArchiveWriter::putStringRecord(std::string_view text, bool holdsNul) {
    if (holdsNul) {
        // The reader keeps a text up to its first NUL, so the rest would be lost.
        fail(said("A text holding a NUL character cannot be kept in a configuration file"));
        text = {};
    }
    if (text.size() >= kMaxFileSize) {
        fail(said("A text of %1 characters does not fit in a configuration file (at most %2 bytes)",
                  {std::to_string(text.size()), std::to_string(kMaxFileSize)}));
        // Cutting the buffer as well matters: claim tests only the buffer's size, and would
        // otherwise go on using the spare room.
        full_ = true;
        buffer_.resize(size_);
        return;
    }
    // Past 65535 bytes the element count no longer fits, so the elements grow instead; the
    // reader takes the text up to its first NUL whatever the element size.
    constexpr std::size_t kMostElements = 65535;
    if (text.size() < kMostElements) {
        std::uint8_t* to = claim(8 + text.size() + 1);
        if (!to)
            return;
        // The count is kept as unsigned bits: 39999 characters give 40000, stored as 40 9C.
        integerAt(to, static_cast<std::int16_t>(static_cast<std::uint16_t>(text.size() + 1)));
        integerAt(to + 4, 1);
        if (!text.empty())
            std::memcpy(to + 8, text.data(), text.size());
        to[8 + text.size()] = 0;
        return;
    }
    const std::size_t storage = text.size() + 1;
    // Both divisions round up, so the storage always covers the text and a NUL. For 100000
    // characters, size is 2 and count 50001: 100002 bytes, the last two zero.
    const std::size_t size = (storage + kMostElements - 1) / kMostElements;
    const std::size_t count = (storage + size - 1) / size;
    std::uint8_t* to = claim(8 + count * size);
    if (!to)
        return;
    integerAt(to, static_cast<std::int16_t>(static_cast<std::uint16_t>(count)));
    integerAt(to + 4, static_cast<std::int16_t>(static_cast<std::uint16_t>(size)));
    if (!text.empty())
        std::memcpy(to + 8, text.data(), text.size());
    std::memset(to + 8 + text.size(), 0, count * size - text.size());
}

void ArchiveWriter::putObject(const Object* object) {
    if (!object) {
        putChar(kTagNone);
        return;
    }
    const std::size_t place = places_.of(*object);
    if (place == kStoredClassCount) {
        fail(said("Class %1 is not archivable", {object->className()}));
        // Writing none keeps the reference complete for the fields that follow.
        putChar(kTagNone);
        return;
    }
    visitStored(*object, place, *this);
}

namespace {

// Asks for the characters of an object's texts ahead of their writing.
struct TextPrefetcher {
    void text(const char*, const std::string& value) { __builtin_prefetch(value.data()); }
    void real(const char*, double) {}
    void count(const char*, std::int16_t) {}
    void flag(const char*, std::int16_t) {}
    void modifiedFlag(const char*, std::int16_t) {}
    void derived(const char*, double) {}
    // Held objects and collections are not followed, so a prefetch never walks down the tree.
    template <class T> void object(const char*, const std::unique_ptr<T>&) {}
    void textObject(const char*, const std::unique_ptr<Object>&) {}
    template <class T> void collection(const char*, const std::vector<std::unique_ptr<T>>&) {}
    void storedText(const std::string& text) { __builtin_prefetch(text.data()); }
    void storedElements(const std::vector<std::unique_ptr<Object>>&) {}
    template <class T> void storedRecord(const T& component) { visitFields(component, *this); }
};

} // namespace

// While element 3 is written, this asks for the bytes of element 5 and reads element 4, whose
// bytes were asked for one step earlier. Near the end either pointer may be null.
void ArchiveWriter::prefetch(const Object* object, std::size_t size, const Object* textsOf) {
    for (std::size_t at = 0; object && at < size; at += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(object) + at);
    if (!textsOf)
        return;
    const std::size_t place = places_.of(*textsOf);
    // Not reported here, since putObject does so on reaching the element.
    if (place == kStoredClassCount)
        return;
    TextPrefetcher prefetcher;
    visitStored(*textsOf, place, prefetcher);
}

static_assert(FieldVisitor<ArchiveWriter> && StoredVisitor<ArchiveWriter, const Object>);

void ArchiveWriter::fail(std::string why) {
    if (error_.empty())
        error_ = std::move(why);
}

} // namespace zarv
