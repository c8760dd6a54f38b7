#include "persist/ArchiveReader.h"

#include "model/Computer.h"
#include "persist/ArchiveFormat.h"

#include <algorithm>

namespace zarv {

using namespace archive;

// The field lists of the record and of every stored class are read here, the one place where
// the reader's templates are defined.
void ArchiveReader::record(Computer& record) {
    record.fields(*this);
}

std::unique_ptr<Object> ArchiveReader::getObject() {
    return getFor<Object>().object;
}

template <class Read> void ArchiveReader::readRecord(Read&& read) {
    if (depth_ >= kMaxDepth) {
        complain(ReadMessage::Kind::NestingTooDeep);
        stop();
        return;
    }
    ++depth_;
    // The index is taken before the record is read, as the writer gave it.
    read(earlier_.add());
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
        if (sharedText(reference.shared).data())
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
        if (sharedText(reference.shared).data())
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

ArchiveReader::Reference ArchiveReader::getReferenceSlowly() {
    using Kind = Reference::Kind;
    if (stopped())
        return {};
    // The tag is compared as an unsigned 16-bit value, so -1 and bytes
    // from 0x80 up are no tag.
    const auto tag = static_cast<std::uint16_t>(getChar());
    if (tag == kTagNone)
        return {};
    if (tag == kTagShared)
        return {Kind::Shared, getInt(), nullptr};

    const ClassInfo* info = nullptr;
    if (tag == kTagKnownClass) {
        const int index = getInt();
        if (index >= 0 && static_cast<std::size_t>(index) < classes_.size())
            info = classes_[static_cast<std::size_t>(index)];
    } else if (tag == kTagNewClass) {
        info = findClassIgnoringCase(getCString(kClassNameLimit));
        if (info && std::find(classes_.begin(), classes_.end(), info) == classes_.end())
            classes_.push_back(info);
    } else {
        complain(ReadMessage::Kind::ExpectedObjectDefinition);
    }
    if (getChar() != kTagRecord || !info) {
        complain(ReadMessage::Kind::ExpectedObjectDefinition);
        return {};
    }
    return {Kind::Record, 0, info};
}

// Reads the record of the object numbered `index` into the blank object made for it.
struct ArchiveReader::RecordInto {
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

ArchiveReader::Made ArchiveReader::makeObject(const ClassInfo& info) {
    Made made;
    readRecord([&](std::size_t index) {
        made.place = info.place;
        made.object = info.make();
        RecordInto into{*this, index};
        static_assert(StoredVisitor<RecordInto, Object>);
        visitStored(*made.object, info.place, into);
    });
    return made;
}

static_assert(FieldVisitor<ArchiveReader>);

ArchiveReader::Made ArchiveReader::sharedObject(int index) {
    // A text is handed out as a copy so that no two fields share one object.
    if (const std::string_view text = sharedText(index); text.data())
        return {std::make_unique<StringObject>(std::string(text)), kStoredPlace<StringObject>};
    return {};
}

// The characters of a String's record, as they stand in the bytes.
std::string_view ArchiveReader::stringRecord() {
    const auto count = static_cast<std::uint16_t>(getInt());
    const auto size = static_cast<std::uint16_t>(getInt());
    return cntrData(std::size_t{count} * size);
}

// Reads a String's record as the object at `index`: its characters as they stand in the bytes,
// or none once the texts pass their bound.
std::string_view ArchiveReader::textRecord(std::size_t index) {
    const std::string_view chars = stringRecord();
    if (!countText(chars.size()))
        return {};
    earlier_.setText(index, chars);
    return chars;
}

void ArchiveReader::readTextSlowly(const Reference& reference, std::string& field) {
    field.clear();
    switch (reference.kind) {
    case Reference::Kind::None:
        return;
    case Reference::Kind::Shared:
        if (const std::string_view text = sharedText(reference.shared); text.data())
            field.assign(text);
        return;
    case Reference::Kind::Record:
        break;
    }
    if (reference.info->place != kStoredPlace<StringObject>) {
        if (const Made made = makeObject(*reference.info); made.object)
            unexpected(made.place);
        return;
    }
    readRecord([&](std::size_t index) { field.assign(textRecord(index)); });
}

// What getObject complains at the end of the file, `count` times over.
void ArchiveReader::referencesCutOff(std::uint64_t count) {
    using Kind = ReadMessage::Kind;
    static constexpr ReadMessage kCutOff[] = {{Kind::EofGetChar},
                                              {Kind::ExpectedObjectDefinition},
                                              {Kind::EofGetChar},
                                              {Kind::ExpectedObjectDefinition}};
    complainOf(kCutOff, count);
}

void ArchiveReader::unexpected(std::size_t place, std::uint64_t times) {
    const ReadMessage message{ReadMessage::Kind::UnexpectedClass, static_cast<int>(place)};
    complainOf({&message, 1}, times);
}

} // namespace zarv
