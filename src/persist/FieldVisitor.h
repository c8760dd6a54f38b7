#pragma once

// What the classes' field lists (`template <class V> void fields(V& v)`) ask of a visitor: the
// archive's writer and reader, the JSON dump and the tests' describer each answer (checked by
// the concept `FieldVisitor` below)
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
//
// What an object reference holds is handed out by `visitStored`, by its kind (`StoredVisitor`).

#include "persist/StoredClasses.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace zarv {

/// A visitor of a class's field list, as the top of this file lists what it answers. One that
/// only looks takes each field by value or by const reference.
template <class V>
concept FieldVisitor = requires(V& v, const char* name, std::string& text, double& real,
                                std::int16_t& integer, std::unique_ptr<MotherBoard>& component,
                                std::unique_ptr<Object>& any,
                                std::vector<std::unique_ptr<OtherParts>>& parts) {
    v.text(name, text);
    v.real(name, real);
    v.count(name, integer);
    v.flag(name, integer);
    v.modifiedFlag(name, integer);
    v.derived(name, real);
    v.object(name, component);
    v.object(name, any);
    v.textObject(name, any);
    v.collection(name, parts);
};

/// A visitor of what an object reference holds (`O` is Object, or const Object for one that
/// only looks), by its kind: a String's text, an OrdCollect's elements, a component's record.
template <class V, class O>
concept StoredVisitor = requires(V& v, ConstLike<O, std::string>& text,
                                 ConstLike<O, std::vector<std::unique_ptr<Object>>>& elements,
                                 ConstLike<O, MotherBoard>& component) {
    v.storedText(text);
    v.storedElements(elements);
    v.storedRecord(component);
};

/// Hands `object`, of the class at `place` in StoredClasses, to `visitor` by its kind: the one
/// place where texts and collections held as objects part from components.
template <class O, StoredVisitor<O> V>
requires std::same_as<std::remove_const_t<O>, Object>
void visitStored(O& object, std::size_t place, V& visitor) {
    visitAsPlace(object, place, [&](auto& known) {
        using Known = std::remove_cvref_t<decltype(known)>;
        if constexpr (std::is_same_v<Known, StringObject>)
            visitor.storedText(known.text);
        else if constexpr (std::is_same_v<Known, CollectionObject>)
            visitor.storedElements(known.elements);
        else
            visitor.storedRecord(known);
    });
}

/// `visitStored` of an object looked at as its own class; false, visiting nothing, for a class
/// that no file holds.
template <StoredVisitor<const Object> V> bool visitStored(const Object& object, V& visitor) {
    const std::size_t place = storedPlace(object);
    if (place == kStoredClassCount)
        return false;
    visitStored(object, place, visitor);
    return true;
}

/// Visits the fields of an object that is only looked at. A field list hands out its fields by
/// reference so that the reader can fill them; a visitor that only looks takes each by value or
/// by const reference, so nothing is written through this cast.
template <class T, FieldVisitor V> void visitFields(const T& object, V& visitor) {
    const_cast<T&>(object).fields(visitor);
}

} // namespace zarv
