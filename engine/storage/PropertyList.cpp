/*
 * Converts between XML property lists and trees of Value. Reading parses the text into a document
 * and walks its elements recursively through readMap and readValue; writing mirrors that with
 * printMap and printValue. Lookups on a Value do not fail: a wrong type or an absent key leads to
 * a shared empty object, so they can be chained.
 */
#include "engine/storage/PropertyList.h"

#include "QDCore/QDLog.h"
#include "engine/storage/Files.h"

#include <tinyxml2.h>

namespace engine {

// Integers are tried first and converted; beyond 2^53 a double can no longer hold each of them
// exactly.
std::optional<double> Value::asNumber() const {
    const std::optional<i64> integer = asInt();
    return integer ? std::optional(static_cast<double>(*integer)) : as<double>();
}

const ValueMap& Value::asMap() const {
    static const ValueMap kEmpty;
    const ValueMap* map = std::get_if<ValueMap>(&m_value);
    return map ? *map : kEmpty;
}

// Does not insert. A missing key, or a value that is no map, gives kMissing, whose own lookups
// give kMissing again. A found reference points into this value's map and is good only as long as
// that entry.
const Value& Value::operator[](std::string_view key) const {
    static const Value kMissing;
    const auto entry = asMap().find(key);
    return entry != asMap().end() ? entry->second : kMissing;
}

namespace PropertyList {
namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLPrinter;

// GetText is null for an element without text, which must not reach the std::string constructor.
std::string textOf(const XMLElement& element) {
    return element.GetText() ? element.GetText() : "";
}

ValueMap readMap(const XMLElement& dictionary);

// The element's name decides the type, and for a bool it is the value as well. An unknown name, or
// a number that does not parse, falls through to a Value holding nothing.
Value readValue(const XMLElement& element) {
    const std::string_view type = element.Name();
    if (type == "dict") {
        return readMap(element); // the XML parser bounds the depth
    }
    if (type == "string") {
        return textOf(element);
    }
    if (type == "true" || type == "false") {
        return type == "true";
    }
    if (i64 integer = 0; type == "integer" && element.QueryInt64Text(&integer) == tinyxml2::XML_SUCCESS) {
        return integer;
    }
    if (double real = 0; type == "real" && element.QueryDoubleText(&real) == tinyxml2::XML_SUCCESS) {
        return real;
    }
    return {};
}

ValueMap readMap(const XMLElement& dictionary) {
    ValueMap map;
    for (auto* key = dictionary.FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        // The value is whichever element follows the key. With keys a and b in a row and then the
        // integer 1, a takes the second key as its value and holds nothing, while b holds 1. A
        // last key with nothing after it is dropped, and of equal keys the last one wins.
        if (const XMLElement* value = key->NextSiblingElement()) {
            map[textOf(*key)] = readValue(*value);
        }
    }
    return map;
}

// Without text the element closes at once, as the bools need. Otherwise the arguments pick the
// PushText overload; a bool after a text asks for a CDATA section.
void printElement(XMLPrinter& printer, const char* name, auto... text) {
    printer.OpenElement(name);
    if constexpr (sizeof...(text) > 0) {
        printer.PushText(text...);
    }
    printer.CloseElement();
}

void printMap(XMLPrinter& printer, const ValueMap& map);

void printValue(XMLPrinter& printer, const Value& value) {
    if (const auto text = value.asString()) {
        // The parser drops a text of nothing but white space unless it is a CDATA section.
        const bool blank = !text->empty() && text->find_first_not_of(" \t\r\n") == std::string::npos;
        printElement(printer, "string", text->c_str(), blank);
    } else if (const auto flag = value.asBool()) {
        // The integer test has to come before asNumber, which accepts integers too and would turn
        // 3 into a real. A value holding nothing reaches the last branch and is written as an
        // empty dict.
        printElement(printer, *flag ? "true" : "false");
    } else if (const auto integer = value.asInt()) {
        printElement(printer, "integer", *integer);
    } else if (const auto real = value.asNumber()) {
        printElement(printer, "real", *real);
    } else {
        printMap(printer, value.asMap());
    }
}

void printMap(XMLPrinter& printer, const ValueMap& map) {
    printer.OpenElement("dict");
    for (const auto& [key, value] : map) {
        printElement(printer, "key", key.c_str());
        printValue(printer, value);
    }
    printer.CloseElement();
}

} // namespace

std::optional<ValueMap> parse(std::string_view xml) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    // XMLHandle passes a null along, so a missing plist or dict ends as null here. An empty dict
    // still counts as a list and gives an empty map.
    const XMLElement* top =
        tinyxml2::XMLHandle(document).FirstChildElement("plist").FirstChildElement("dict").ToElement();
    return top ? std::optional(readMap(*top)) : std::nullopt;
}

std::string toXml(const ValueMap& map) {
    XMLPrinter printer;
    printer.PushDeclaration(R"(xml version="1.0" encoding="UTF-8")");
    printer.OpenElement("plist");
    printer.PushAttribute("version", "1.0");
    printMap(printer, map);
    printer.CloseElement();
    return printer.CStr();
}

ValueMap read(const Files& files, std::string_view name) {
    const std::optional<std::string> xml = files.readText(name);
    if (!xml) {
        return {};
    }
    std::optional<ValueMap> map = parse(*xml);
    if (!map) {
        QDLog::error("{} is damaged and reads as empty", name);
    }
    // Moving the optional lets value_or move the map out instead of copying it.
    return std::move(map).value_or(ValueMap());
}

bool write(const std::string& path, const ValueMap& map) {
    return Files::write(path, toXml(map));
}

} // namespace PropertyList
} // namespace engine
