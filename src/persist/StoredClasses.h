#pragma once

// The classes a configuration file can hold, and how an object is found to be one of them.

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

/// T, const when `Like` is.
template <class Like, class T>
using ConstLike = std::conditional_t<std::is_const_v<Like>, const T, T>;

/// Calls `f` with `object` (an Object, const or not) as the class at `place` in StoredClasses.
template <class O, class F> void visitAsPlace(O& object, std::size_t place, F&& f) {
    [&]<class... T>(ClassList<T...>) {
        std::size_t i = 0;
        (void)((i++ == place ? (f(static_cast<ConstLike<O, T>&>(object)), true) : false) || ...);
    }(StoredClasses{});
}

} // namespace zarv
