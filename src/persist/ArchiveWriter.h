#pragma once

#include "persist/ArchiveFormat.h"
#include "persist/ArchiveTextIndex.h"
#include "persist/FieldVisitor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

class Object;

/// Writes one configuration as the bytes of an object archive.
///
/// Every operation takes its room through `claim`, the one place the bytes grow and the file's
/// size limit is kept. A value the format cannot hold is not written; the first such problem is
/// kept in `error()` and the bytes must then not be saved.
class ArchiveWriter final {
public:
    /// Largest element count and object index the format's integers hold.
    static constexpr int kMaxCount = 32767;

    ArchiveWriter() { classIndex_.fill(-1); }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    /// Writes `n` bytes from `data`.
    void putData(const void* data, std::size_t n) {
        // An empty text may have no characters to point at.
        if (std::uint8_t* to = claim(n); to && n > 0)
            std::memcpy(to, data, n);
    }
    /// Writes one byte.
    void putChar(std::uint8_t c) {
        if (std::uint8_t* to = claim(1))
            *to = c;
    }
    /// Writes the text and its NUL.
    void putCString(std::string_view text);
    /// Writes an integer field: two zero bytes, then the value low byte first.
    void putInt(std::int16_t value) {
        if (std::uint8_t* to = claim(4))
            integerAt(to, value);
    }
    /// Writes an integer field from a wider count, refusing what does not fit.
    void putCount(std::size_t count);
    /// Writes a double, low byte first.
    void putDouble(double value);

    /// Writes an object reference: none, a component, or a String or OrdCollect object held in
    /// a spare reference.
    void putObject(const Object* object);
    /// Writes a text as a String object, or as a back-reference to an earlier equal text.
    void putText(std::string_view text);
    /// Writes an OrdCollect of the given objects (each may be none).
    template <class T> void putCollection(const std::vector<std::unique_ptr<T>>& elements) {
        beginObject(kStoredPlace<CollectionObject>);
        putCount(elements.size());
        // The part two ahead and the texts of the next are asked for while one is written.
        for (std::size_t i = 0, n = elements.size(); i < n; ++i) {
            prefetch(i + 2 < n ? elements[i + 2].get() : nullptr, sizeof(T),
                     i + 1 < n ? elements[i + 1].get() : nullptr);
            putObject(elements[i].get());
        }
    }
    /// Writes a String's record: element count and size, the text, and zeros up to the end of
    /// its storage (at least one NUL). A text of up to 65534 characters has elements of one byte.
    void putStringRecord(std::string_view text);
    /// Writes the introduction of an object of the class at `place` in StoredClasses; counts it.
    void beginObject(std::size_t place);

    // The field visitor (FieldVisitor.h): each field as the file holds it.
    void text(const char*, const std::string& value) { putText(value); }
    void real(const char*, double value) { putDouble(value); }
    void count(const char*, std::int16_t value) { putInt(value); }
    void flag(const char*, std::int16_t value) { putInt(value); }
    void modifiedFlag(const char*, std::int16_t) { putInt(0); } // saved, so never modified
    void derived(const char*, double value) { putDouble(value); }
    template <class T> void object(const char*, const std::unique_ptr<T>& v) { putObject(v.get()); }
    void textObject(const char*, const std::unique_ptr<Object>& value) { putObject(value.get()); }
    template <class T> void collection(const char*, const std::vector<std::unique_ptr<T>>& value) {
        putCollection(value);
    }
    // The stored-object visitor (FieldVisitor.h): what an object reference holds.
    void storedText(const std::string& text) { putText(text); }
    void storedElements(const std::vector<std::unique_ptr<Object>>& elements) {
        putCollection(elements);
    }
    template <class T> void storedRecord(const T& component) {
        beginObject(kStoredPlace<T>);
        visitFields(component, *this);
    }

    /// Makes room for a configuration of about `parts` parts without moving the bytes: room for
    /// a few long texts each, of which only what is written is touched; more grows by doubling.
    /// (Counting the bytes exactly would walk the whole configuration once more.)
    void reserveForParts(std::size_t parts);

    /// The bytes written so far.
    [[nodiscard]] std::span<const std::uint8_t> bytes() const { return {buffer_.data(), size_}; }
    /// The bytes written, handed over; the writer is spent.
    [[nodiscard]] std::vector<std::uint8_t> take() &&;
    /// Why the configuration cannot be saved; empty when it can.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    // Room for the next `n` bytes, counted as written; none once the file is full.
    std::uint8_t* claim(std::size_t n) {
        if (n > buffer_.size() - size_)
            return claimGrowing(n);
        std::uint8_t* to = buffer_.data() + size_;
        size_ += n;
        return to;
    }
    std::uint8_t* claimGrowing(std::size_t n);
    static void integerAt(std::uint8_t* to, std::int16_t value) {
        const auto bits = static_cast<std::uint16_t>(value);
        to[0] = 0;
        to[1] = 0;
        to[2] = static_cast<std::uint8_t>(bits & 0xFF);
        to[3] = static_cast<std::uint8_t>(bits >> 8);
    }
    // Asks for the `size` bytes of `object` and for the characters of the texts of `textsOf`.
    void prefetch(const Object* object, std::size_t size, const Object* textsOf);
    void fail(std::string why);
    void putStringRecord(std::string_view text, bool holdsNul);

    // Grows ahead of the bytes written, and is cut to them when handed over.
    std::vector<std::uint8_t> buffer_;
    std::size_t size_ = 0;
    bool full_ = false;
    std::string error_;
    // Each stored class's index in the file's class table, or -1 before it is named.
    std::array<int, kStoredClassCount> classIndex_;
    int classesNamed_ = 0;
    ArchiveTextIndex textIndex_;
    long nextObject_ = 0;
    std::uint64_t textBytes_ = 0;
    StoredPlaces places_;
};

} // namespace zarv
