#include "tools/Dump.h"

#include "model/CodePage.h"
#include "model/Computer.h"
#include "persist/FieldVisitor.h"

#include <cmath>
#include <type_traits>

namespace zarv::tools {

namespace {

using Json = nlohmann::ordered_json;

Json number(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

Json object(const Object* o);

template <class T> Json collection(const std::vector<std::unique_ptr<T>>& elements) {
    Json array = Json::array();
    for (const auto& element : elements)
        array.push_back(object(element.get()));
    return array;
}

// Visits a record's fields into one JSON object, in file order.
class JsonFields {
public:
    Json json = Json::object();

    void text(const char* name, const std::string& value) { json[name] = codepage::toUtf8(value); }
    void real(const char* name, double value) { json[name] = number(value); }
    void count(const char* name, std::int16_t value) { json[name] = value; }
    void flag(const char* name, std::int16_t value) { json[name] = value; }
    void modifiedFlag(const char* name, std::int16_t value) { json[name] = value; }
    void derived(const char* name, double value) { json[name] = number(value); }
    template <class T> void object(const char* name, const std::unique_ptr<T>& value) {
        json[name] = tools::object(value.get());
    }
    void textObject(const char* name, const std::unique_ptr<Object>& value) {
        json[name] = tools::object(value.get());
    }
    template <class T>
    void collection(const char* name, const std::vector<std::unique_ptr<T>>& value) {
        json[name] = tools::collection(value);
    }
};

Json object(const Object* o) {
    if (!o)
        return nullptr;
    JsonFields fields;
    fields.json["class"] = std::string(o->className());
    Json result;
    const bool known = visitAsStored(*o, [&](const auto& stored) {
        using Stored = std::decay_t<decltype(stored)>;
        // Texts and collections held where any object may stand look like any other.
        if constexpr (std::is_same_v<Stored, StringObject>) {
            result = codepage::toUtf8(stored.text);
        } else if constexpr (std::is_same_v<Stored, CollectionObject>) {
            result = collection(stored.elements);
        } else {
            visitFields(stored, fields);
            result = std::move(fields.json);
        }
    });
    return known ? result : fields.json;
}

} // namespace

Json dumpConfiguration(const Computer& record) {
    JsonFields fields;
    visitFields(record, fields);
    return fields.json;
}

} // namespace zarv::tools
