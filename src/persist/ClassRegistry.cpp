#include "persist/ClassRegistry.h"

#include "model/DiskDrive.h"
#include "model/Monitor.h"
#include "model/MotherBoard.h"
#include "model/OtherParts.h"
#include "persist/Records.h"
#include "persist/StoredObjects.h"

#include <algorithm>
#include <array>

namespace zarv {

namespace {

template <class T> std::unique_ptr<Object> makeBlank() {
    return std::make_unique<T>();
}

// The writer finds the entry by the object's class name, so the object is a T.
template <class T> void storeAs(ArchiveWriter& archive, const Object& object) {
    storeOn(archive, dynamic_cast<const T&>(object));
}

// The reader sends the record only to the blank object this entry made.
template <class T> void loadAs(ArchiveReader& archive, Object& object) {
    loadFrom(archive, static_cast<T&>(object));
}

template <class T> constexpr ClassInfo entry(std::string_view name) {
    return {name, &makeBlank<T>, &storeAs<T>, &loadAs<T>};
}

constexpr std::array kClasses = {
    entry<StringObject>("String"),
    entry<CollectionObject>("OrdCollect"),
    entry<MotherBoard>("MotherBoard"),
    entry<Monitor>("Monitor"),
    entry<FixedDrive>("FixedDrive"),
    entry<FloppyDrive>("FloppyDrive"),
    entry<OtherParts>("OtherParts"),
    entry<KeyBoard>("KeyBoard"),
    entry<Case>("Case"),
    entry<Mouse>("Mouse"),
    entry<PrinterDevice>("PrinterDevice"),
    entry<Modem>("Modem"),
};

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

} // namespace

std::span<const ClassInfo> classRegistry() {
    return kClasses;
}

const ClassInfo* findClass(std::string_view name) {
    const auto found = std::find_if(kClasses.begin(), kClasses.end(),
                                    [name](const ClassInfo& info) { return info.name == name; });
    return found == kClasses.end() ? nullptr : &*found;
}

const ClassInfo* findClassIgnoringCase(std::string_view name) {
    const auto found =
        std::find_if(kClasses.begin(), kClasses.end(),
                     [name](const ClassInfo& info) { return equalIgnoringCase(info.name, name); });
    return found == kClasses.end() ? nullptr : &*found;
}

} // namespace zarv
