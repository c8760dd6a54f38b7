#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zarv {

class Object;

/// Writes one configuration as the bytes of an object archive.
///
/// Every operation ends in `putData`, the one byte writer. A value the
/// format cannot hold is not written; the first such problem is kept in
/// `error()` and the bytes must then not be saved.
class ArchiveWriter final {
public:
    /// Largest element count and object index the format's integers hold.
    static constexpr int kMaxCount = 32767;

    /// Writes `n` bytes from `data`.
    void putData(const void* data, std::size_t n);
    /// Writes one byte.
    void putChar(std::uint8_t c);
    /// Writes the text and its NUL.
    void putCString(std::string_view text);
    /// Writes an integer field: two zero bytes, then the value low byte first.
    void putInt(std::int16_t value);
    /// Writes an integer field from a wider count, refusing what does not fit.
    void putCount(std::size_t count);
    /// Writes a double, low byte first.
    void putDouble(double value);

    /// Writes an object reference: none, a component, or a String or
    /// OrdCollect object held in a spare reference.
    void putObject(const Object* object);
    /// Writes a text as a String object, or as a back-reference to an
    /// earlier equal text.
    void putText(std::string_view text);
    /// Writes an OrdCollect of the given objects (each may be none).
    template <class T> void putCollection(const std::vector<std::unique_ptr<T>>& elements) {
        beginObject("OrdCollect");
        putCount(elements.size());
        for (const auto& element : elements)
            putObject(element.get());
    }
    /// Writes a String's record: element count and size, the text, and zeros up to the end of
    /// its storage (at least one NUL). A text of up to 65534 characters has elements of one byte.
    void putStringRecord(std::string_view text);

    /// Writes the introduction of a new object of `className` and counts it.
    void beginObject(std::string_view className);

    // The field visitor (FieldVisitor.h): each field as the file holds it.
    void text(const char*, const std::string& value) { putText(value); }
    void real(const char*, double value) { putDouble(value); }
    void count(const char*, std::int16_t value) { putInt(value); }
    void flag(const char*, std::int16_t value) { putInt(value); }
    // A file holds the record as saved, so never as modified.
    void modifiedFlag(const char*, std::int16_t) { putInt(0); }
    void derived(const char*, double value) { putDouble(value); }
    template <class T> void object(const char*, const std::unique_ptr<T>& value) {
        putObject(value.get());
    }
    void textObject(const char*, const std::unique_ptr<Object>& value) { putObject(value.get()); }
    template <class T> void collection(const char*, const std::vector<std::unique_ptr<T>>& value) {
        putCollection(value);
    }

    /// The bytes written so far.
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    /// Why the configuration cannot be saved; empty when it can.
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    void fail(std::string why);

    std::vector<std::uint8_t> bytes_;
    bool full_ = false;
    std::string error_;
    std::vector<std::string_view> classes_;
    // Texts are looked up by value; the keys view the configuration's own
    // texts, which outlive the writer.
    std::unordered_map<std::string_view, int> textIndex_;
    long nextObject_ = 0;
};

} // namespace zarv
