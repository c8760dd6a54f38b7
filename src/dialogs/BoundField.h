#pragma once

#include "dialogs/Fields.h"
#include "platform/Dialog.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace zarv {

/// What a bound field holds, and so how it is shown and taken back.
enum class FieldKind { Text, Count, Decimal };

/// How a bound field is shown when the dialog opens.
enum class Shown { Plain, Selected };

/// One edit line of a component dialog bound to the value of the part it edits: the line (a
/// row of the control table, whose label names it in messages), its kind, the part's reader
/// and writer, and how its value is laid out. Write them with `Bind<D, Part>`.
template <class D, class Part> struct BoundField {
    EditLine* D::*field = nullptr;
    FieldKind kind = FieldKind::Text;
    Shown shown = Shown::Plain;
    const std::string& (*readText)(const Part&) = nullptr;
    void (*writeText)(Part&, std::string) = nullptr;
    std::int16_t (*readCount)(const Part&) = nullptr;
    void (*writeCount)(Part&, std::int16_t) = nullptr;
    std::string (*countFormat)(int) = nullptr;
    double (*readDecimal)(const Part&) = nullptr;
    void (*writeDecimal)(Part&, double) = nullptr;
    ExactNumber::Format decimalFormat = nullptr;
};

/// Builders of bound fields for dialog D editing a Part, given the part's reader and writer
/// (which may be members of a base of Part).
template <class D, class Part> struct Bind {
    using Field = BoundField<D, Part>;
    using Line = EditLine* D::*;

    template <auto read, auto write>
    static constexpr Field text(Line line, Shown shown = Shown::Plain) {
        return {.field = line,
                .kind = FieldKind::Text,
                .shown = shown,
                .readText = [](const Part& part) -> const std::string& { return (part.*read)(); },
                .writeText = [](Part& part, std::string v) { (part.*write)(std::move(v)); }};
    }
    template <auto read, auto write>
    static constexpr Field count(Line line, std::string (*format)(int)) {
        return {.field = line,
                .kind = FieldKind::Count,
                .readCount = [](const Part& part) -> std::int16_t { return (part.*read)(); },
                .writeCount = [](Part& part, std::int16_t v) { (part.*write)(v); },
                .countFormat = format};
    }
    /// A number kept exactly as shown while its text is untouched.
    template <auto read, auto write>
    static constexpr Field decimal(Line line, ExactNumber::Format format,
                                   Shown shown = Shown::Plain) {
        return {.field = line,
                .kind = FieldKind::Decimal,
                .shown = shown,
                .readDecimal = [](const Part& part) -> double { return (part.*read)(); },
                .writeDecimal = [](Part& part, double v) { (part.*write)(v); },
                .decimalFormat = format};
    }
};

/// The text of the label that the control table ties to `field`, as the table writes it;
/// empty when no label names it.
template <class D, std::size_t N>
constexpr std::string_view labelOf(const ControlRow<D> (&rows)[N], EditLine* D::*field) {
    for (const ControlRow<D>& row : rows)
        if (row.kind == ControlKind::Text && row.labelled == field)
            return row.text;
    return {};
}

/// A label as messages name its field: without its closing colon and the blanks before it.
std::string messageName(std::string_view label);

} // namespace zarv
