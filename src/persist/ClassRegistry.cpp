/*
 * Turns the type list StoredClasses into a table of names and factories, built once on first use,
 * and finds classes by scanning it from the front. When names differ only in case, the lookup that
 * ignores case gives the earlier class, so the order of the list matters.
 */
#include "persist/ClassRegistry.h"

#include "persist/FieldVisitor.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zarv {

namespace {

// Every member of a stored class has its initializer, so default-initialization gives the blank
// object, without zeroing it first as value-initialization would.
template <class T> std::unique_ptr<Object> makeBlank() {
    return std::unique_ptr<Object>(new T);
}

template <class... T, std::size_t... Place>
auto registryOf(ClassList<T...>, std::index_sequence<Place...>) {
    // Both packs expand in step, so the first class gets place 0. Each name is asked of a
    // temporary object and kept as a view, so className must return text that outlives the object.
    return std::array<ClassInfo, sizeof...(T)>{ClassInfo{T().className(), &makeBlank<T>, Place}...};
}

const auto& classes() {
    static const auto registry =
        registryOf(StoredClasses{}, std::make_index_sequence<kStoredClassCount>{});
    return registry;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Given both ends, std::equal also compares lengths, so a mere prefix does not match.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

} // namespace

std::span<const ClassInfo> classRegistry() {
    return classes();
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
