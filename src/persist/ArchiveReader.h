#pragma once

#include "model/Object.h"
#include "persist/ArchiveFormat.h"
#include "persist/ClassRegistry.h"
#include "persist/FieldVisitor.h"
#include "persist/ReadMessage.h"
#include "persist/StoredObjects.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// Reads one configuration from the bytes of an object archive.
///
/// A damaged file never stops the reading of a record: every failed read
/// gives a defined value and a message, and the caller looks at
/// `messages()` once the record is read. Only nesting deeper than
/// kMaxDepth, or texts that come to more than archive::kMaxTextBytes, stop
/// the reader for good.
class ArchiveReader final {
public:
    /// Deepest object nesting read; the record's own fields are at depth 1.
    static constexpr int kMaxDepth = 64;
    /// How many characters of a class name are looked up.
    static constexpr std::size_t kClassNameLimit = 50;

    /// A reader over `bytes`, which must outlive it; only their first kMaxFileSize bytes are
    /// read.
    explicit ArchiveReader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes.first(std::min(bytes.size(), archive::kMaxFileSize))) {}
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    /// One byte, as a signed 8-bit value widened; -1 at the end.
    int getChar() {
        if (!stopped_ && pos_ < bytes_.size())
            return static_cast<signed char>(bytes_[pos_++]);
        return getCharAtEnd();
    }
    /// Up to `n` bytes into `buffer`; the number read.
    std::size_t getData(void* buffer, std::size_t n);
    /// An integer field; bytes missing at the end count as zero.
    std::int16_t getInt() {
        if (!stopped_ && remaining() >= 4) {
            const std::uint8_t* field = bytes_.data() + pos_;
            pos_ += 4;
            return static_cast<std::int16_t>(field[2] | (field[3] << 8));
        }
        return getIntAtEnd();
    }
    /// A double field; bytes missing at the end count as zero.
    double getDouble();
    /// A text up to its NUL, keeping at most `limit` characters.
    std::string getCString(std::size_t limit);
    /// A container's storage of `n` bytes, answered as the text before its first NUL.
    std::string getCntrData(std::size_t n) {
        const std::string_view text = cntrData(n);
        return std::string(text);
    }

    /// An object reference: the object made from its record, or none.
    std::unique_ptr<Object> getObject() { return getAny().object; }

    /// A String field: its text, or the empty text for none.
    std::string getText() {
        std::string text;
        readText(text);
        return text;
    }
    /// Reads a String field into `field`, straight from the bytes.
    void readText(std::string& field) {
        const Reference reference = getReference();
        // A text's record holds no object, so it cannot nest any deeper.
        if (reference.kind == Reference::Kind::Record &&
            reference.info->place == kStoredPlace<StringObject> && depth_ < kMaxDepth) {
            const std::size_t index = objects_.size();
            objects_.emplace_back();
            field.assign(textRecord(index));
            return;
        }
        if (reference.kind == Reference::Kind::Shared) {
            if (const Entry* text = sharedText(reference.shared))
                field.assign(charsOf(*text));
            else
                field.clear();
            return;
        }
        readTextSlowly(reference, field);
    }
    /// An object reference that must be a T (or a subclass), or none.
    template <class T> std::unique_ptr<T> getComponent();
    /// An OrdCollect field of T elements; none reads as an empty collection.
    template <class T> std::vector<std::unique_ptr<T>> getCollection();

    /// Reads an object's record into it: its fields in file order.
    template <class T> void record(T& object) { object.fields(*this); }

    // The field visitor (FieldVisitor.h): each field read as the file holds it.
    void text(const char*, std::string& value) { readText(value); }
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
    /// Whether reading was given up because the texts came to more than archive::kMaxTextBytes.
    [[nodiscard]] bool tooMuchText() const { return tooMuchText_; }
    /// Bytes not read yet.
    [[nodiscard]] std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    // What an object reference introduces: nothing, an earlier object, or a record of a class.
    struct Reference {
        enum class Kind { None, Shared, Record } kind = Kind::None;
        int shared = 0;
        const ClassInfo* info = nullptr;
    };
    // An object read, with its class's place in the registry.
    // A repeated text for a field that cannot hold one is not made; it is only `unmade`.
    struct Made {
        std::unique_ptr<Object> object;
        std::size_t place = 0;
        bool unmade = false;
    };
    // An earlier object: a text as the place of its characters in the bytes, or another object.
    // The reader reads at most kMaxFileSize bytes, so both fit in 32 bits.
    struct Entry {
        static constexpr std::uint32_t kNotText = static_cast<std::uint32_t>(-1);
        std::uint32_t offset = 0;
        std::uint32_t size = kNotText;
    };

    int getCharAtEnd();
    std::int16_t getIntAtEnd();
    std::string_view cntrData(std::size_t n);
    // The common references are read here; anything else, and any reference the end cuts off,
    // by the slow path, from the start.
    Reference getReference() {
        if (!stopped_ && remaining() >= 6) {
            const std::uint8_t* at = bytes_.data() + pos_;
            const auto index = static_cast<std::int16_t>(at[3] | (at[4] << 8));
            if (at[0] == archive::kTagNone) {
                pos_ += 1;
                return {};
            }
            if (at[0] == archive::kTagShared) {
                pos_ += 5;
                return {Reference::Kind::Shared, index, nullptr};
            }
            if (at[0] == archive::kTagKnownClass && at[5] == archive::kTagRecord && index >= 0 &&
                static_cast<std::size_t>(index) < classes_.size()) {
                pos_ += 6;
                return {Reference::Kind::Record, 0, classes_[static_cast<std::size_t>(index)]};
            }
        }
        return getReferenceSlowly();
    }
    Reference getReferenceSlowly();
    void readTextSlowly(const Reference& reference, std::string& field);
    Made getAny() { return getFor<Object>(); }
    template <class T> Made getFor();
    Made makeObject(const ClassInfo& info);
    // Reads the record of the object numbered `index` into the blank object made for it.
    struct RecordInto {
        ArchiveReader& reader;
        std::size_t index;
        // A String's record: element count and size, then count x size bytes of storage.
        void storedText(std::string& text) { text = reader.textRecord(index); }
        // An OrdCollect's record: the number of elements, then each element.
        void storedElements(std::vector<std::unique_ptr<Object>>& elements) {
            elements = reader.elementsOf<Object>();
        }
        template <class T> void storedRecord(T& component) { component.fields(reader); }
    };
    Made sharedObject(int index);
    template <class Read> void readRecord(Read read);
    std::string_view stringRecord();
    std::string_view textRecord(std::size_t index);
    // Counts a text made; past the bound, reading is given up and the text is not made.
    bool countText(std::size_t size) {
        textBytes_ += size;
        if (textBytes_ <= archive::kMaxTextBytes)
            return true;
        tooMuchText_ = true;
        stopped_ = true;
        return false;
    }
    // The earlier text at `index`, counted once more; none for an index no object has, or (with
    // a complaint) for an object that is no text, or once the texts pass their bound.
    const Entry* sharedText(int index) {
        if (stopped_ || index < 0 || static_cast<std::size_t>(index) >= objects_.size())
            return nullptr;
        const Entry& entry = objects_[static_cast<std::size_t>(index)];
        if (entry.size == Entry::kNotText) {
            complain(ReadMessage::Kind::CannotShare, index);
            return nullptr;
        }
        return countText(entry.size) ? &entry : nullptr;
    }
    std::string_view charsOf(const Entry& entry) const {
        return {reinterpret_cast<const char*>(bytes_.data()) + entry.offset, entry.size};
    }
    template <class T> std::vector<std::unique_ptr<T>> elementsOf();
    void unexpected(std::size_t place, std::uint64_t times = 1);
    void complain(ReadMessage::Kind kind, int value = 0);
    void referencesCutOff(std::uint64_t count);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool stopped_ = false;
    bool tooMuchText_ = false;
    int depth_ = 0;
    std::uint64_t textBytes_ = 0;
    ReadMessages messages_;
    std::size_t firstProblemAt_ = 0;
    std::vector<const ClassInfo*> classes_;
    std::vector<Entry> objects_;
};

template <class Read> void ArchiveReader::readRecord(Read read) {
    if (depth_ >= kMaxDepth) {
        complain(ReadMessage::Kind::NestingTooDeep);
        stopped_ = true;
        return;
    }
    ++depth_;
    // The index is taken before the record is read, as the writer gave it.
    const std::size_t index = objects_.size();
    objects_.emplace_back();
    read(index);
    --depth_;
}

// An object for a field of T. A back-reference to a text is only checked and counted when a T
// cannot be a text, so that a file of many such references makes no objects for them.
template <class T> ArchiveReader::Made ArchiveReader::getFor() {
    const Reference reference = getReference();
    switch (reference.kind) {
    case Reference::Kind::None:
        return {};
    case Reference::Kind::Shared:
        if (storedAs<T>(kStoredPlace<StringObject>))
            return sharedObject(reference.shared);
        if (sharedText(reference.shared))
            return {nullptr, kStoredPlace<StringObject>, true};
        return {};
    case Reference::Kind::Record:
        break;
    }
    return makeObject(*reference.info);
}

template <class T> std::unique_ptr<T> ArchiveReader::getComponent() {
    Made made = getFor<T>();
    if (made.object && storedAs<T>(made.place))
        return std::unique_ptr<T>(static_cast<T*>(made.object.release()));
    if (made.object || made.unmade)
        unexpected(made.place);
    return nullptr;
}

template <class T> std::vector<std::unique_ptr<T>> ArchiveReader::getCollection() {
    const Reference reference = getReference();
    if (reference.kind == Reference::Kind::Record &&
        reference.info->place == kStoredPlace<CollectionObject>) {
        std::vector<std::unique_ptr<T>> elements;
        readRecord([&](std::size_t) { elements = elementsOf<T>(); });
        return elements;
    }
    // Anything else is no collection; a repeated text among it is only checked and counted.
    if (reference.kind == Reference::Kind::Shared) {
        if (sharedText(reference.shared))
            unexpected(kStoredPlace<StringObject>);
    } else if (reference.kind == Reference::Kind::Record) {
        if (const Made made = makeObject(*reference.info); made.object)
            unexpected(made.place);
    }
    return {};
}

// The elements of an OrdCollect record that are T or none, in file order. The others are
// complained of once the whole record is read, as the elements of a collection met where any
// object may stand would be.
template <class T> std::vector<std::unique_ptr<T>> ArchiveReader::elementsOf() {
    const int count = std::max<int>(getInt(), 0);
    std::vector<std::unique_ptr<T>> elements;
    // Every element takes at least one byte, so a damaged count cannot make
    // the reader reserve more than the file could fill.
    elements.reserve(std::min<std::size_t>(count, remaining()));
    std::vector<std::size_t> refused;
    for (int i = 0; i < count && !stopped_; ++i) {
        if (remaining() == 0) {
            // Every element left is a reference that the end cuts off, and would be none; a
            // damaged count in each of many nested collections must cost neither that many
            // reads nor room for that many nones in a record that is thrown away.
            referencesCutOff(static_cast<std::uint64_t>(count - i));
            break;
        }
        Made made = getFor<T>();
        if (made.unmade || (made.object && !storedAs<T>(made.place)))
            refused.push_back(made.place);
        else if (!made.object)
            elements.emplace_back();
        else
            elements.emplace_back(static_cast<T*>(made.object.release()));
    }
    // Runs of one class are complained of at once, as a file of many equal elements has them.
    for (std::size_t i = 0, run = 1; i < refused.size(); i += run) {
        run = 1;
        while (i + run < refused.size() && refused[i + run] == refused[i])
            ++run;
        unexpected(refused[i], run);
    }
    return elements;
}

} // namespace zarv
