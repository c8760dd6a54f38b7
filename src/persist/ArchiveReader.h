#pragma once

#include "model/Object.h"
#include "persist/ArchiveEarlier.h"
#include "persist/ArchiveFormat.h"
#include "persist/ArchiveInput.h"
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

class Computer;

/// Reads one configuration from the bytes of an object archive, held whole or read from a
/// source through a window (ArchiveInput).
///
/// A damaged file never stops the reading of a record: every failed read gives a defined value
/// and a message, and the caller looks at `messages()` once the record is read. Only nesting
/// deeper than kMaxDepth, or texts that come to more than archive::kMaxTextBytes, stop the
/// reader for good. Its inner loop, a text or an object reference, is inline here; the rest,
/// and the templates of every field list, are in ArchiveReader.cpp.
class ArchiveReader final : public ArchiveInput {
public:
    /// Deepest object nesting read; the record's own fields are at depth 1.
    static constexpr int kMaxDepth = 64;
    /// How many characters of a class name are looked up.
    static constexpr std::size_t kClassNameLimit = 50;

    /// A reader over `bytes`, which must outlive it; only their first kMaxFileSize bytes are
    /// read.
    explicit ArchiveReader(std::span<const std::uint8_t> bytes)
        : ArchiveInput(bytes), earlier_(expectedSize(), wholeBytes()) {}
    /// A reader of `source`, which must outlive it, through a window of `window` bytes.
    explicit ArchiveReader(ByteSource& source, std::size_t window = kWindow)
        : ArchiveInput(source, window), earlier_(expectedSize(), nullptr) {}

    /// An object reference: the object made from its record, or none.
    std::unique_ptr<Object> getObject();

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
            field.assign(textRecord(earlier_.add()));
            return;
        }
        if (reference.kind == Reference::Kind::Shared) {
            if (const std::string_view text = sharedText(reference.shared); text.data())
                field.assign(text);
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

    /// Reads a configuration's record into it: its fields in file order.
    void record(Computer& record);

    // The field visitor (FieldVisitor.h): each field read as the file holds it.
    void text(const char*, std::string& value) { readText(value); }
    void real(const char*, double& value) { value = getDouble(); }
    void count(const char*, std::int16_t& value) { value = getInt(); }
    void flag(const char*, std::int16_t& value) { value = getInt(); }
    // A record read is unmodified, whatever flag the file holds, as are its parts (made blank,
    // their fields set in place), so that the load need not walk them again to clear theirs.
    void modifiedFlag(const char*, std::int16_t& value) {
        (void)getInt();
        value = 0;
    }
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
    template <class T> Made getFor();
    Made makeObject(const ClassInfo& info);
    // Reads the record of the object numbered `index` into the blank object made for it.
    struct RecordInto;
    Made sharedObject(int index);
    // Taken by reference: GCC built a copy of the closure on the stack and stalled on it.
    template <class Read> void readRecord(Read&& read);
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
    // The earlier text at `index`, counted once more; none (null data) for an index no object
    // has, or (with a complaint) for an object that is no text, or once the texts pass their
    // bound. Not an optional: GCC copied that through the stack, stalling the load on it.
    std::string_view sharedText(int index) {
        if (stopped())
            return {};
        const ArchiveEarlier::Named named = earlier_.named(index);
        if (named.kind == ArchiveEarlier::Named::Kind::NotText)
            complain(ReadMessage::Kind::CannotShare, index);
        if (named.kind != ArchiveEarlier::Named::Kind::Text || !countText(named.chars.size()))
            return {};
        return named.chars;
    }
    template <class T> std::vector<std::unique_ptr<T>> elementsOf();
    void unexpected(std::size_t place, std::uint64_t times = 1);
    void referencesCutOff(std::uint64_t count);

    bool tooMuchText_ = false;
    int depth_ = 0;
    std::uint64_t textBytes_ = 0;
    std::vector<const ClassInfo*> classes_;
    ArchiveEarlier earlier_;
};

} // namespace zarv
