#include "persist/ArchiveReader.h"

#include "persist/ArchiveFormat.h"
#include "persist/ClassRegistry.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zarv {

namespace {

using namespace archive;

// Lowers the nesting count again however the record's reading ends.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

} // namespace

int ArchiveReader::getChar() {
    if (stopped_)
        return -1;
    if (pos_ == bytes_.size()) {
        complain(ReadMessage::Kind::EofGetChar);
        return -1;
    }
    return static_cast<signed char>(bytes_[pos_++]);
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

std::int16_t ArchiveReader::getInt() {
    unsigned char ignored[2] = {};
    unsigned char value[2] = {};
    getData(ignored, 2);
    getData(value, 2);
    return static_cast<std::int16_t>(value[0] | (value[1] << 8));
}

double ArchiveReader::getDouble() {
    unsigned char raw[8] = {};
    getData(raw, 8);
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

std::string ArchiveReader::getCntrData(std::size_t n) {
    if (stopped_ || n == 0)
        return {};
    // Only the bytes the file still holds are ever taken; the rest of the
    // storage would be zero, so it adds nothing to the text.
    const std::size_t got = std::min(n, remaining());
    const auto* first = reinterpret_cast<const char*>(bytes_.data() + pos_);
    const auto* nul = static_cast<const char*>(std::memchr(first, 0, got));
    std::string text(first, nul ? static_cast<std::size_t>(nul - first) : got);
    pos_ += got;
    if (got < n)
        complain(ReadMessage::Kind::EofGetCntrData);
    return text;
}

std::unique_ptr<Object> ArchiveReader::getObject() {
    if (stopped_)
        return nullptr;
    // The tag is compared as an unsigned 16-bit value, so -1 and bytes
    // from 0x80 up are no tag.
    const auto tag = static_cast<std::uint16_t>(getChar());
    if (tag == kTagNone)
        return nullptr;
    if (tag == kTagShared)
        return sharedObject(getInt());

    const ClassInfo* info = nullptr;
    if (tag == kTagNewClass) {
        info = findClassIgnoringCase(getCString(kClassNameLimit));
        if (info && std::find(classes_.begin(), classes_.end(), info) == classes_.end())
            classes_.push_back(info);
    } else if (tag == kTagKnownClass) {
        const int index = getInt();
        if (index >= 0 && static_cast<std::size_t>(index) < classes_.size())
            info = classes_[static_cast<std::size_t>(index)];
    } else {
        complain(ReadMessage::Kind::ExpectedObjectDefinition);
    }
    if (getChar() != kTagRecord || !info) {
        complain(ReadMessage::Kind::ExpectedObjectDefinition);
        return nullptr;
    }
    return makeObject(*info);
}

std::unique_ptr<Object> ArchiveReader::makeObject(const ClassInfo& info) {
    if (depth_ >= kMaxDepth) {
        complain(ReadMessage::Kind::NestingTooDeep);
        stopped_ = true;
        return nullptr;
    }
    DepthGuard guard(depth_);
    // The index is taken before the record is read, as the writer gave it.
    const std::size_t index = objects_.size();
    objects_.emplace_back();
    std::unique_ptr<Object> object = info.make();
    info.read(*this, *object);
    if (auto* text = dynamic_cast<StringObject*>(object.get()))
        objects_[index] = Entry{true, text->text};
    return object;
}

std::unique_ptr<Object> ArchiveReader::sharedObject(int index) {
    if (stopped_ || index < 0 || static_cast<std::size_t>(index) >= objects_.size())
        return nullptr;
    const Entry& entry = objects_[static_cast<std::size_t>(index)];
    // A text is handed out as a copy so that no two fields share one object.
    if (entry.isString)
        return std::make_unique<StringObject>(entry.text);
    complain(ReadMessage::Kind::CannotShare, index);
    return nullptr;
}

void ArchiveReader::record(StringObject& text) {
    const auto count = static_cast<std::uint16_t>(getInt());
    const auto size = static_cast<std::uint16_t>(getInt());
    text.text = getCntrData(std::size_t{count} * size);
}

void ArchiveReader::record(CollectionObject& collection) {
    const int count = std::max<int>(getInt(), 0);
    // Every element takes at least one byte, so a damaged count cannot make
    // the reader reserve more than the file could fill.
    collection.elements.reserve(std::min<std::size_t>(count, remaining()));
    for (int i = 0; i < count && !stopped_; ++i) {
        if (remaining() == 0) {
            // Every element left is a reference that the end cuts off, and would be none; a
            // damaged count in each of many nested collections must cost neither that many
            // reads nor room for that many nones in a record that is thrown away.
            referencesCutOff(static_cast<std::uint64_t>(count - i));
            break;
        }
        collection.elements.push_back(getObject());
    }
}

std::string ArchiveReader::getText() {
    std::unique_ptr<StringObject> text = getComponent<StringObject>();
    return text ? std::move(text->text) : std::string();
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

void ArchiveReader::unexpected(const Object& object) {
    const ClassInfo* info = findClass(object.className());
    const int place = info ? static_cast<int>(info - classRegistry().data()) : -1;
    complain(ReadMessage::Kind::UnexpectedClass, place);
}

} // namespace zarv
