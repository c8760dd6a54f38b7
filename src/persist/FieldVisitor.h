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
#include "model/OtherParts.h"
#include "persist/StoredObjects.h"

#include <typeinfo>

namespace zarv {

template <class... T> struct ClassList {};

/// Every class a configuration file can hold, in the order a class name is looked up.
using StoredClasses =
    ClassList<StringObject, CollectionObject, MotherBoard, Monitor, FixedDrive, FloppyDrive,
              OtherParts, KeyBoard, Case, Mouse, PrinterDevice, Modem>;

/// Calls `f` with `object` as its own class; false, without calling it, for a class that no
/// file holds.
template <class F> bool visitAsStored(const Object& object, F&& f) {
    return []<class... T>(const Object& o, F& call, ClassList<T...>) {
        return ((typeid(o) == typeid(T) ? (call(static_cast<const T&>(o)), true) : false) || ...);
    }(object, f, StoredClasses{});
}

/// Visits the fields of an object that is only looked at. A field list hands out its fields by
/// reference so that the reader can fill them; a visitor that only looks takes each by value or
/// by const reference, so nothing is written through this cast.
template <class T, class V> void visitFields(const T& object, V& visitor) {
    const_cast<T&>(object).fields(visitor);
}

} // namespace zarv
