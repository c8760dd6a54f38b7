/*
 * Writes a record as indented JSON straight to a stream, without building the document in memory.
 * visitFields hands each field to JsonFields, which writes key and value through the one shared
 * JsonWriter. A field that holds an object goes to writeObject, where visitStored picks the method
 * of JsonStored that fits, and a nested record has its own fields visited in the same way.
 * JsonWriter places commas and indentation, provided that each key is followed by exactly one
 * value and each begin is matched by its end.
 */
#include "tools/Dump.h"

#include "model/CodePage.h"
#include "model/Computer.h"
#include "persist/FieldVisitor.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace zarv::tools {

namespace {

using Json = nlohmann::json;

// JSON has no notation for these values and nlohmann would write null, the same as for a missing
// object, so they become strings.
Json number(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// Writes JSON laid out as nlohmann's dump(2) lays out a whole document, one value at a time;
// each single value is written by nlohmann itself.
class JsonWriter {
public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void key(const char* name) {
        element();
        out_ << Json(name).dump() << ": ";
        // Tells the next element() that its value belongs on the key's line and is not to be
        // counted again.
        afterKey_ = true;
    }
    void value(const Json& scalar) {
        element();
        out_ << scalar.dump();
    }

private:
    // Runs before each key, value and opening bracket. After a key it just clears the flag, and at
    // the top level there is no line to begin; otherwise it separates the new element from the one
    // before. The second key of the outermost object finds a count of 1, so a comma, a line feed
    // and two spaces go out.
    void element() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (open_.empty())
            return;
        out_ << (open_.back()++ > 0 ? ",\n" : "\n");
        indent(open_.size());
    }
    void open(char bracket) {
        // Must come before the push, as the bracket is an element of the level around it.
        element();
        out_ << bracket;
        open_.push_back(0);
    }
    void close(char bracket) {
        const std::size_t elements = open_.back();
        open_.pop_back();
        // An empty object or array closes on the same line, as {} or []. Otherwise the bracket
        // gets its own line, indented as the level around it, hence the pop above.
        if (elements > 0) {
            out_ << '\n';
            indent(open_.size());
        }
        out_ << bracket;
    }
    void indent(std::size_t levels) {
        for (std::size_t i = 0; i < levels; ++i)
            out_ << "  ";
    }

    std::ostream& out_;
    // How many elements each open object or array has so far, innermost last.
    std::vector<std::size_t> open_;
    bool afterKey_ = false;
};

// Declared ahead because the recursion is mutual: collections and fields call it, and it leads
// back to them.
void writeObject(JsonWriter& json, const Object* o);

template <class T>
void writeCollection(JsonWriter& json, const std::vector<std::unique_ptr<T>>& elements) {
    json.beginArray();
    // A null element is written as null, so places in the array match those in the collection.
    for (const auto& element : elements)
        writeObject(json, element.get());
    json.endArray();
}

// Visits a record's fields into the open JSON object, in file order.
class JsonFields {
public:
    explicit JsonFields(JsonWriter& json) : json_(json) {}

    void text(const char* name, const std::string& value) {
        json_.key(name);
        // The conversion must come first: nlohmann's dump throws on text that is not valid UTF-8.
        json_.value(codepage::toUtf8(value));
    }
    void real(const char* name, double value) { field(name, number(value)); }
    // Counts and flags alike go out as numbers; a flag does not become true or false.
    void count(const char* name, std::int16_t value) { field(name, value); }
    void flag(const char* name, std::int16_t value) { field(name, value); }
    void modifiedFlag(const char* name, std::int16_t value) { field(name, value); }
    void derived(const char* name, double value) { field(name, number(value)); }
    template <class T> void object(const char* name, const std::unique_ptr<T>& value) {
        json_.key(name);
        writeObject(json_, value.get());
    }
    void textObject(const char* name, const std::unique_ptr<Object>& value) {
        json_.key(name);
        writeObject(json_, value.get());
    }
    template <class T>
    void collection(const char* name, const std::vector<std::unique_ptr<T>>& value) {
        json_.key(name);
        writeCollection(json_, value);
    }

private:
    void field(const char* name, const Json& value) {
        json_.key(name);
        json_.value(value);
    }

    JsonWriter& json_;
};

// Opens a component's object with its class.
void beginComponent(JsonWriter& json, const Object& o) {
    // Leaves the object open, so the caller adds the fields, if there are some, and must end it.
    json.beginObject();
    json.key("class");
    json.value(std::string(o.className()));
}

// Writes what an object reference holds. Texts and collections held where any object may
// stand look like any other.
class JsonStored {
public:
    explicit JsonStored(JsonWriter& json) : json_(json) {}

    void storedText(const std::string& text) { json_.value(codepage::toUtf8(text)); }
    void storedElements(const std::vector<std::unique_ptr<Object>>& elements) {
        writeCollection(json_, elements);
    }
    template <class T> void storedRecord(const T& component) {
        beginComponent(json_, component);
        JsonFields fields(json_);
        visitFields(component, fields);
        json_.endObject();
    }

private:
    JsonWriter& json_;
};

void writeObject(JsonWriter& json, const Object* o) {
    if (!o) {
        json.value(nullptr);
        return;
    }
    JsonStored stored(json);
    // A false answer is taken to mean that nothing was written for the object; it then appears
    // with its class alone instead of breaking the JSON after its key.
    if (!visitStored(*o, stored)) {
        beginComponent(json, *o);
        json.endObject();
    }
}

} // namespace

void writeJson(const Computer& record, std::ostream& out) {
    JsonWriter json(out);
    JsonFields fields(json);
    // The outermost record gets no "class" key; components get theirs in beginComponent.
    json.beginObject();
    visitFields(record, fields);
    json.endObject();
}

} // namespace zarv::tools
