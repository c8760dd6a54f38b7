#pragma once

#include "model/CatalogueEntry.h"
#include "model/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zarv {

/// "clockSpeed" as "clock_speed": a file field's name as the catalogue keys it.
[[nodiscard]] std::string catalogueKey(std::string_view fieldName);

namespace detail {

/// Passes on the file fields that are keys of `kind`; skips the rest (objects, the name, the
/// manufacturer, the price).
class KindFieldFilter {
public:
    KindFieldFilter(PartKind kind, KindFieldSink& sink) : kind_(kind), sink_(sink) {}

    void text(const char* name, const std::string& value) {
        if (const auto key = keyOf(name); !key.empty())
            sink_.text(key, value);
    }
    void real(const char* name, double value) {
        if (const auto key = keyOf(name); !key.empty())
            sink_.real(key, value);
    }
    void count(const char* name, std::int16_t value) {
        if (const auto key = keyOf(name); !key.empty())
            sink_.count(key, value);
    }
    void flag(const char* name, std::int16_t value) {
        if (const auto key = keyOf(name); !key.empty())
            sink_.flag(key, value);
    }
    template <class Field> void object(const char*, const Field&) {}
    template <class Field> void textObject(const char*, const Field&) {}

private:
    /// The key of the kind's field filed as `name`; empty when the kind has none.
    std::string_view keyOf(const char* name) const;

    PartKind kind_;
    KindFieldSink& sink_;
};

/// Gives each field it visits the value a new part of `kind` has for it (`newPartOf`,
/// `fieldsOf`), and every other field its blank: an empty text, zero, no object.
class DefaultGiver {
public:
    explicit DefaultGiver(PartKind kind) : kind_(kind), part_(newPartOf(kind)) {}

    void text(const char* name, std::string& field);
    void real(const char* name, double& field) { field = number(name); }
    void count(const char* name, std::int16_t& field) {
        field = static_cast<std::int16_t>(number(name));
    }
    void flag(const char* name, std::int16_t& field) {
        field = static_cast<std::int16_t>(number(name));
    }
    template <class Field> void object(const char*, Field& field) { field.reset(); }
    template <class Field> void textObject(const char*, Field& field) { field.reset(); }

private:
    double number(const char* name) const;

    PartKind kind_;
    const NewPart& part_;
};

} // namespace detail

/// Gives every field of `part` the value a new part of its kind has.
template <class Part> void giveDefaults(Part& part) {
    detail::DefaultGiver giver(part.kind());
    part.fields(giver);
}

/// Hands `sink` the fields of `part` that the catalogue keeps for its kind: its file fields
/// whose names are keys of the kind, so that each part lists its fields once.
template <class Part> void listKindFields(const Part& part, KindFieldSink& sink) {
    detail::KindFieldFilter filter(part.kind(), sink);
    // The field list hands out references for the reader to fill; this visitor only looks.
    const_cast<Part&>(part).fields(filter);
}

/// A part of class `Part`, derived from `Base` (a component class), whose kind is
/// `Part::kKind`, whose kind's fields come from its own field list and whose new part holds
/// its kind's defaults.
template <class Part, class Base> class PartOfKind : public Base {
public:
    PartKind kind() const final { return Part::kKind; }
    void initialize() final { giveDefaults(static_cast<Part&>(*this)); }
    void kindFields(KindFieldSink& sink) const final {
        listKindFields(static_cast<const Part&>(*this), sink);
    }
};

} // namespace zarv
