#include "persist/ArchiveReader.h"

#include "persist/ArchiveFormat.h"

#include <algorithm>

namespace zarv {

using namespace archive;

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
    if (const Entry* text = sharedText(index))
        return {std::make_unique<StringObject>(std::string(charsOf(*text))),
                kStoredPlace<StringObject>};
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
    if (index >= objects_.size())
        return chars;
    // The bytes of a window move on, so a text that a back-reference may name is kept.
    const std::size_t offset =
        windowed() ? kept_.keep(chars)
        : chars.empty()
            ? 0
            : static_cast<std::size_t>(chars.data() - reinterpret_cast<const char*>(wholeBytes()));
    objects_[index] =
        Entry{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(chars.size())};
    return chars;
}

void ArchiveReader::readTextSlowly(const Reference& reference, std::string& field) {
    field.clear();
    switch (reference.kind) {
    case Reference::Kind::None:
        return;
    case Reference::Kind::Shared:
        if (const Entry* text = sharedText(reference.shared))
            field.assign(charsOf(*text));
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
