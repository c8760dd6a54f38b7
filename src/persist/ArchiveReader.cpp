#include "persist/ArchiveReader.h"

#include "persist/ArchiveFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zarv {

using namespace archive;

int ArchiveReader::getCharAtEnd() {
    if (!stopped_)
        complain(ReadMessage::Kind::EofGetChar);
    return -1;
}

std::size_t ArchiveReader::getData(void* buffer, std::size_t n) {
    if (stopped_)
        return 0;
    const std::size_t got = std::min(n, remaining());
    if (got > 0)
        std::memcpy(buffer, bytes_.data() + pos_, got);
    pos_ += got;
    if (got < n)
        complain(ReadMessage::Kind::EofGetData);
    return got;
}

std::int16_t ArchiveReader::getIntAtEnd() {
    unsigned char ignored[2] = {};
    unsigned char value[2] = {};
    getData(ignored, 2);
    getData(value, 2);
    return static_cast<std::int16_t>(value[0] | (value[1] << 8));
}

double ArchiveReader::getDouble() {
    unsigned char raw[8] = {};
    if (!stopped_ && remaining() >= sizeof raw) {
        if constexpr (std::endian::native == std::endian::little) {
            double value;
            std::memcpy(&value, bytes_.data() + pos_, sizeof value);
            pos_ += sizeof raw;
            return value;
        }
        std::memcpy(raw, bytes_.data() + pos_, sizeof raw);
        pos_ += sizeof raw;
    } else {
        getData(raw, 8);
    }
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | raw[i];
    return std::bit_cast<double>(bits);
}

std::string ArchiveReader::getCString(std::size_t limit) {
    std::string kept;
    int c = getChar();
    while (kept.size() < limit && c != 0 && c != -1) {
        kept.push_back(static_cast<char>(c));
        c = getChar();
    }
    while (c != 0 && c != -1)
        c = getChar();
    if (c == -1 && !stopped_)
        complain(ReadMessage::Kind::EofGetCString);
    return kept;
}

std::string_view ArchiveReader::cntrData(std::size_t n) {
    if (stopped_ || n == 0)
        return {};
    // Only the bytes the file still holds are ever taken; the rest of the
    // storage would be zero, so it adds nothing to the text.
    const std::size_t got = std::min(n, remaining());
    const auto* first = reinterpret_cast<const char*>(bytes_.data() + pos_);
    const auto* nul = static_cast<const char*>(std::memchr(first, 0, got));
    const std::string_view text(first, nul ? static_cast<std::size_t>(nul - first) : got);
    pos_ += got;
    if (got < n)
        complain(ReadMessage::Kind::EofGetCntrData);
    return text;
}

ArchiveReader::Reference ArchiveReader::getReferenceSlowly() {
    using Kind = Reference::Kind;
    if (stopped_)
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
    const std::size_t offset =
        chars.empty()
            ? 0
            : static_cast<std::size_t>(chars.data() - reinterpret_cast<const char*>(bytes_.data()));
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

void ArchiveReader::complain(ReadMessage::Kind kind, int value) {
    if (messages_.empty())
        firstProblemAt_ = pos_;
    messages_.add({kind, value});
}

// What getObject complains at the end of the file, `count` times over.
void ArchiveReader::referencesCutOff(std::uint64_t count) {
    using Kind = ReadMessage::Kind;
    static constexpr ReadMessage kCutOff[] = {{Kind::EofGetChar},
                                              {Kind::ExpectedObjectDefinition},
                                              {Kind::EofGetChar},
                                              {Kind::ExpectedObjectDefinition}};
    if (messages_.empty())
        firstProblemAt_ = pos_;
    messages_.add(kCutOff, count);
}

void ArchiveReader::unexpected(std::size_t place, std::uint64_t times) {
    if (messages_.empty())
        firstProblemAt_ = pos_;
    const ReadMessage message{ReadMessage::Kind::UnexpectedClass, static_cast<int>(place)};
    messages_.add({&message, 1}, times);
}

} // namespace zarv
