#include "persist/ClassRegistry.h"

#include "persist/ArchiveReader.h"
#include "persist/FieldVisitor.h"

#include <algorithm>
#include <array>

namespace zarv {

namespace {

template <class T> std::unique_ptr<Object> makeBlank() {
    return std::make_unique<T>();
}

// The reader sends the record only to the blank object this entry made.
template <class T> void readAs(ArchiveReader& archive, Object& object) {
    archive.record(static_cast<T&>(object));
}

template <class... T> auto registryOf(ClassList<T...>) {
    return std::array<ClassInfo, sizeof...(T)>{
        ClassInfo{T().className(), &makeBlank<T>, &readAs<T>}...};
}

const auto& classes() {
    static const auto registry = registryOf(StoredClasses{});
    return registry;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

} // namespace

std::span<const ClassInfo> classRegistry() {
    return classes();
}

std::size_t placeOf(const ClassInfo& info) {
    return static_cast<std::size_t>(&info - classes().data());
}

const ClassInfo* findClass(std::string_view name) {
    const auto& all = classes();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [name](const ClassInfo& info) { return info.name == name; });
    return found == all.end() ? nullptr : &*found;
}

const ClassInfo* findClassIgnoringCase(std::string_view name) {
    const auto& all = classes();
    const auto found = std::find_if(all.begin(), all.end(), [name](const ClassInfo& info) {
        return equalIgnoringCase(info.name, name);
    });
    return found == all.end() ? nullptr : &*found;
}

} // namespace zarv
