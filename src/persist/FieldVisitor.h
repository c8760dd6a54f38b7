#pragma once

// What the classes' field lists (`template <class V> void fields(V& v)`) ask of a visitor: the
// archive's writer and reader, the JSON dump and the tests' describer each answer
//
//   text(name, std::string&)                            a String; none reads as the empty text
//   real(name, double&)                                 a double
//   count(name, std::int16_t&)                          an integer
//   flag(name, std::int16_t&)                           an integer used as a flag
//   modifiedFlag(name, std::int16_t&)                   the record's flag; a file holds it as 0
//   derived(name, double)                               a double the record computes, never read
//   object(name, std::unique_ptr<T>&)                   a T or none; for T = Object any object
//   textObject(name, std::unique_ptr<Object>&)          a String kept as an object, or none
//   collection(name, std::vector<std::unique_ptr<T>>&)  an OrdCollect of T elements or none

#include "model/DiskDrive.h"
#include "model/Monitor.h"
#include "model/MotherBoard.h"
#include "model/PartsWithExtras.h"
#include "persist/StoredObjects.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace zarv {

template <class... T> struct ClassList {};

/// Every class a configuration file can hold, in the order a class name is looked up; a class's
/// place in this list is its place in the class registry.
using StoredClasses =
    ClassList<StringObject, CollectionObject, MotherBoard, Monitor, FixedDrive, FloppyDrive,
              OtherParts, KeyBoard, Case, Mouse, PrinterDevice, Modem>;

inline constexpr std::size_t kStoredClassCount = []<class... T>(ClassList<T...>) {
    return sizeof...(T);
}(StoredClasses{});

/// The place of T in StoredClasses.
template <class T>
inline constexpr std::size_t kStoredPlace = []<class... C>(ClassList<C...>) {
    constexpr bool same[] = {std::is_same_v<T, C>...};
    std::size_t place = 0;
    while (place < sizeof...(C) && !same[place])
        ++place;
    return place;
}(StoredClasses{});

/// The place of the object's own class in StoredClasses, or kStoredClassCount for a class that no
/// file holds.
[[nodiscard]] inline std::size_t storedPlace(const Object& object) {
    static constexpr std::array<const std::type_info*, kStoredClassCount> kTypes =
        []<class... T>(ClassList<T...>) {
            return std::array<const std::type_info*, kStoredClassCount>{&typeid(T)...};
        }(StoredClasses{});
    const std::type_info& type = typeid(object);
    // Within one program each class has one type_info, so its address names it; a comparison of
    // names, which is slower, is left for classes met through a shared library.
    for (std::size_t i = 0; i < kTypes.size(); ++i)
        if (&type == kTypes[i])
            return i;
    for (std::size_t i = 0; i < kTypes.size(); ++i)
        if (type == *kTypes[i])
            return i;
    return kStoredClassCount;
}

/// storedPlace, remembering the last class asked about: the parts of a collection are mostly of
/// one class.
class StoredPlaces {
public:
    [[nodiscard]] std::size_t of(const Object& object) {
        const std::type_info& type = typeid(object);
        if (&type != type_) {
            type_ = &type;
            place_ = storedPlace(object);
        }
        return place_;
    }

private:
    const std::type_info* type_ = nullptr;
    std::size_t place_ = kStoredClassCount;
};

/// Whether an object of the class at `place` in StoredClasses is a T.
template <class T> [[nodiscard]] bool storedAs(std::size_t place) {
    static constexpr std::array<bool, kStoredClassCount + 1> kIsA =
        []<class... C>(ClassList<C...>) {
            return std::array<bool, kStoredClassCount + 1>{std::is_base_of_v<T, C>..., false};
        }(StoredClasses{});
    return kIsA[std::min(place, kStoredClassCount)];
}

/// Calls `f` with `object` as the class at `place` in StoredClasses.
template <class F> void visitAsPlace(const Object& object, std::size_t place, F&& f) {
    [&]<class... T>(ClassList<T...>) {
        std::size_t i = 0;
        (void)((i++ == place ? (f(static_cast<const T&>(object)), true) : false) || ...);
    }(StoredClasses{});
}

/// Calls `f` with `object` as its own class; false, without calling it, for a class that no
/// file holds.
template <class F> bool visitAsStored(const Object& object, F&& f) {
    const std::size_t place = storedPlace(object);
    if (place == kStoredClassCount)
        return false;
    visitAsPlace(object, place, f);
    return true;
}

/// Visits the fields of an object that is only looked at. A field list hands out its fields by
/// reference so that the reader can fill them; a visitor that only looks takes each by value or
/// by const reference, so nothing is written through this cast.
template <class T, class V> void visitFields(const T& object, V& visitor) {
    const_cast<T&>(object).fields(visitor);
}

} // namespace zarv
