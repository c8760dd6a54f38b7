#pragma once

// Every field of a configuration as text, doubles by their bits, so that two
// records can be compared field by field with a readable difference.

#include "model/Computer.h"
#include "persist/FieldVisitor.h"

#include <bit>
#include <cstdio>
#include <string>

namespace zarv::test {

inline std::string bitsOf(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a/%016llx", value,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

// A field visitor that writes one line per field, nested objects indented.
class Describer {
public:
    std::string out;

    void text(const char* field, const std::string& value) { line(field, "\"" + value + "\""); }
    void real(const char* field, double value) { line(field, bitsOf(value)); }
    void count(const char* field, int value) { line(field, std::to_string(value)); }
    void flag(const char* field, int value) { line(field, std::to_string(value)); }
    // Whether the work is saved is no part of what the record holds: a saved record reads back
    // unmodified.
    void modifiedFlag(const char*, int) {}
    void derived(const char* field, double value) { line(field, bitsOf(value)); }
    template <class T> void object(const char* field, const std::unique_ptr<T>& value) {
        describeObject(field, value.get());
    }
    void textObject(const char* field, const std::unique_ptr<Object>& value) {
        describeObject(field, value.get());
    }
    template <class T>
    void collection(const char* field, const std::vector<std::unique_ptr<T>>& c) {
        line(field, "[" + std::to_string(c.size()));
        ++depth_;
        for (const auto& element : c)
            describeObject("-", element.get());
        --depth_;
        line("", "]");
    }
    // What an object reference holds.
    void storedText(const std::string& value) { text("text", value); }
    void storedElements(const std::vector<std::unique_ptr<Object>>& elements) {
        collection("elements", elements);
    }
    template <class T> void storedRecord(const T& component) { visitFields(component, *this); }

private:
    void line(const char* field, const std::string& value) {
        out += std::string(2 * depth_, ' ') + field + " " + value + "\n";
    }

    void describeObject(const char* field, const Object* o) {
        if (!o) {
            line(field, "none");
            return;
        }
        line(field, std::string(o->className()) + " {");
        ++depth_;
        if (!visitStored(*o, *this))
            line("unknown", "class");
        --depth_;
        line("", "}");
    }

    int depth_ = 0;
};

inline std::string describe(const Computer& record) {
    Describer d;
    visitFields(record, d);
    return d.out;
}

} // namespace zarv::test
