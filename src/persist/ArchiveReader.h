#pragma once

#include "model/Object.h"
#include "persist/ArchiveFormat.h"
#include "persist/ArchiveInput.h"
#include "persist/ArchiveKeptTexts.h"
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

/// Reads one configuration from the bytes of an object archive, held whole or read from a
/// source through a window (ArchiveInput).
///
/// A damaged file never stops the reading of a record: every failed read
/// gives a defined value and a message, and the caller looks at
/// `messages()` once the record is read. Only nesting deeper than
/// kMaxDepth, or texts that come to more than archive::kMaxTextBytes, stop
/// the reader for good.
class ArchiveReader final : public ArchiveInput {
public:
    /// Deepest object nesting read; the record's own fields are at depth 1.
    static constexpr int kMaxDepth = 64;
    /// How many characters of a class name are looked up.
    static constexpr std::size_t kClassNameLimit = 50;

    /// A reader over `bytes`, which must outlive it; only their first kMaxFileSize bytes are
    /// read.
    explicit ArchiveReader(std::span<const std::uint8_t> bytes) : ArchiveInput(bytes) {
        reserveEntries();
    }
    /// A reader of `source`, which must outlive it, through a window of `window` bytes.
    explicit ArchiveReader(ByteSource& source, std::size_t window = kWindow)
        : ArchiveInput(source, window) {
        reserveEntries();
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
            field.assign(textRecord(newIndex()));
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

    /// Whether reading was given up because the texts came to more than archive::kMaxTextBytes.
    [[nodiscard]] bool tooMuchText() const { return tooMuchText_; }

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
    // An earlier object: a text as the place of its characters in the bytes held whole (at most
    // kMaxFileSize, so 32 bits hold it) or among the kept texts of a window; or another object.
    struct Entry {
        static constexpr std::uint32_t kNotText = static_cast<std::uint32_t>(-1);
        std::uint32_t offset = 0;
        std::uint32_t size = kNotText;
    };

    // The common references are read here; anything else, and any reference the end cuts off,
    // by the slow path, from the start.
    Reference getReference() {
        if (!stopped() && holds(6)) {
            const std::uint8_t* at = next();
            const auto index = static_cast<std::int16_t>(at[3] | (at[4] << 8));
            if (at[0] == archive::kTagNone) {
                skip(1);
                return {};
            }
            if (at[0] == archive::kTagShared) {
                skip(5);
                return {Reference::Kind::Shared, index, nullptr};
            }
            if (at[0] == archive::kTagKnownClass && at[5] == archive::kTagRecord && index >= 0 &&
                static_cast<std::size_t>(index) < classes_.size()) {
                skip(6);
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
        stop();
        return false;
    }
    // The earlier text at `index`, counted once more; none for an index no object has, or (with
    // a complaint) for an object that is no text, or once the texts pass their bound.
    const Entry* sharedText(int index) {
        if (stopped() || index < 0 || static_cast<std::size_t>(index) >= objects_.size())
            return nullptr;
        const Entry& entry = objects_[static_cast<std::size_t>(index)];
        if (entry.size == Entry::kNotText) {
            complain(ReadMessage::Kind::CannotShare, index);
            return nullptr;
        }
        return countText(entry.size) ? &entry : nullptr;
    }
    std::string_view charsOf(const Entry& entry) const {
        if (windowed())
            return kept_.at(entry.offset, entry.size);
        return {reinterpret_cast<const char*>(wholeBytes()) + entry.offset, entry.size};
    }
    // Room for the entries of as many objects as the bytes can hold, each at least six bytes
    // long, so that they are not moved as they grow: moving them costs the load a tenth.
    void reserveEntries() { objects_.reserve(std::min(kMaxShared + 1, expectedSize() / 6 + 1)); }
    // The index of the object about to be read; only the indexes a back-reference can name
    // (kMaxShared and below) get an entry.
    std::size_t newIndex() {
        const std::size_t index = made_++;
        if (index <= kMaxShared)
            objects_.emplace_back();
        return index;
    }
    template <class T> std::vector<std::unique_ptr<T>> elementsOf();
    void unexpected(std::size_t place, std::uint64_t times = 1);
    void referencesCutOff(std::uint64_t count);

    // A back-reference holds a 16-bit index.
    static constexpr std::size_t kMaxShared = 32767;

    bool tooMuchText_ = false;
    int depth_ = 0;
    std::uint64_t textBytes_ = 0;
    std::vector<const ClassInfo*> classes_;
    std::size_t made_ = 0;
    std::vector<Entry> objects_;
    ArchiveKeptTexts kept_;
};

template <class Read> void ArchiveReader::readRecord(Read read) {
    if (depth_ >= kMaxDepth) {
        complain(ReadMessage::Kind::NestingTooDeep);
        stop();
        return;
    }
    ++depth_;
    // The index is taken before the record is read, as the writer gave it.
    read(newIndex());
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
    // Every element takes at least one byte, so a damaged count cannot make the reader reserve
    // more than the bytes at hand could fill.
    (void)holds(std::min<std::size_t>(count, kWindow));
    elements.reserve(std::min<std::size_t>(count, remaining()));
    std::vector<std::size_t> refused;
    for (int i = 0; i < count && !stopped(); ++i) {
        if (atEnd()) {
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
