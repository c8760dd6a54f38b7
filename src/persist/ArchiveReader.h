#pragma once

#include "model/Object.h"
#include "persist/ReadMessage.h"
#include "persist/StoredObjects.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zarv {

struct ClassInfo;

/// Reads one configuration from the bytes of an object archive.
///
/// A damaged file never stops the reading of a record: every failed read
/// gives a defined value and a message, and the caller looks at
/// `messages()` once the record is read. Only nesting deeper than
/// kMaxDepth stops the reader for good.
class ArchiveReader final {
public:
    /// Deepest object nesting read; the record's own fields are at depth 1.
    static constexpr int kMaxDepth = 64;
    /// How many characters of a class name are looked up.
    static constexpr std::size_t kClassNameLimit = 50;

    /// A reader over `bytes`, which must outlive it.
    explicit ArchiveReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    /// One byte, as a signed 8-bit value widened; -1 at the end.
    int getChar();
    /// Up to `n` bytes into `buffer`; the number read.
    std::size_t getData(void* buffer, std::size_t n);
    /// An integer field; bytes missing at the end count as zero.
    std::int16_t getInt();
    /// A double field; bytes missing at the end count as zero.
    double getDouble();
    /// A text up to its NUL, keeping at most `limit` characters.
    std::string getCString(std::size_t limit);
    /// A container's storage of `n` bytes, answered as the text before its first NUL.
    std::string getCntrData(std::size_t n);

    /// An object reference: the object made from its record, or none.
    std::unique_ptr<Object> getObject();

    /// A String field: its text, or the empty text for none.
    std::string getText();
    /// An object reference that must be a T (or a subclass), or none.
    template <class T> std::unique_ptr<T> getComponent() { return fitting<T>(getObject()); }
    /// An OrdCollect field of T elements; none reads as an empty collection.
    template <class T> std::vector<std::unique_ptr<T>> getCollection();

    /// Reads an object's record into it: its fields in file order.
    template <class T> void record(T& object) { object.fields(*this); }
    /// A String's record: element count and size, then count x size bytes of storage.
    void record(StringObject& text);
    /// An OrdCollect's record: the number of elements, then each element.
    void record(CollectionObject& collection);

    // The field visitor (FieldVisitor.h): each field read as the file holds it.
    void text(const char*, std::string& value) { value = getText(); }
    void real(const char*, double& value) { value = getDouble(); }
    void count(const char*, std::int16_t& value) { value = getInt(); }
    void flag(const char*, std::int16_t& value) { value = getInt(); }
    void modifiedFlag(const char*, std::int16_t& value) { value = getInt(); }
    void derived(const char*, double) { (void)getDouble(); }
    template <class T> void object(const char*, std::unique_ptr<T>& value) {
        value = getComponent<T>();
    }
    void textObject(const char*, std::unique_ptr<Object>& value) {
        value = getComponent<StringObject>();
    }
    template <class T> void collection(const char*, std::vector<std::unique_ptr<T>>& value) {
        value = getCollection<T>();
    }

    /// Every complaint so far, in order.
    [[nodiscard]] const ReadMessages& messages() const { return messages_; }
    /// The offset at which the first complaint arose; only when there is one.
    [[nodiscard]] std::size_t firstProblemAt() const { return firstProblemAt_; }
    /// Whether reading was given up.
    [[nodiscard]] bool stopped() const { return stopped_; }
    /// Bytes not read yet.
    [[nodiscard]] std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    struct Entry {
        bool isString = false;
        std::string text;
    };

    template <class T> std::unique_ptr<T> fitting(std::unique_ptr<Object> object);
    std::unique_ptr<Object> makeObject(const ClassInfo& info);
    std::unique_ptr<Object> sharedObject(int index);
    void unexpected(const Object& object);
    void complain(ReadMessage::Kind kind, int value = 0);
    void referencesCutOff(std::uint64_t count);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool stopped_ = false;
    int depth_ = 0;
    ReadMessages messages_;
    std::size_t firstProblemAt_ = 0;
    std::vector<const ClassInfo*> classes_;
    std::vector<Entry> objects_;
};

template <class T> std::unique_ptr<T> ArchiveReader::fitting(std::unique_ptr<Object> object) {
    if (!object)
        return nullptr;
    if (auto* fit = dynamic_cast<T*>(object.get())) {
        object.release();
        return std::unique_ptr<T>(fit);
    }
    unexpected(*object);
    return nullptr;
}

template <class T> std::vector<std::unique_ptr<T>> ArchiveReader::getCollection() {
    std::vector<std::unique_ptr<T>> result;
    std::unique_ptr<Object> object = getObject();
    if (!object)
        return result;
    auto* collection = dynamic_cast<CollectionObject*>(object.get());
    if (!collection) {
        unexpected(*object);
        return result;
    }
    result.reserve(collection->elements.size());
    for (auto& element : collection->elements) {
        if (!element) {
            result.emplace_back();
            continue;
        }
        if (auto fit = fitting<T>(std::move(element)))
            result.push_back(std::move(fit));
    }
    return result;
}

} // namespace zarv
