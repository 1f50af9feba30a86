#include "QDCore/QDJson.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

/// A missing value reads as JSON's null, which is of no type that anybody asks for.
const rapidjson::Value& unwrap(const std::shared_ptr<const void>& value) {
    static const rapidjson::Value kNull;
    return value ? *static_cast<const rapidjson::Value*>(value.get()) : kNull;
}

std::string_view textOf(const rapidjson::Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

std::string written(auto write) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    write(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

void writeString(Writer& writer, std::string_view text) {
    writer.String(text.empty() ? "" : text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void writeValue(Writer& writer, const QDJsonText& value) {
    writer.RawValue(value.str().data(), value.str().size(), rapidjson::kObjectType);
}

rapidjson::ParseErrorCode parseInto(rapidjson::Document& document, std::string_view text) {
    // The iterative parser keeps its stack on the heap, so no depth of nesting can overflow ours.
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag;
    return text.empty() ? rapidjson::kParseErrorDocumentEmpty
                        : document.Parse<kFlags>(text.data(), text.size()).GetParseError();
}

} // namespace

QDJson QDJson::parse(std::string_view text) {
    const auto document = std::make_shared<rapidjson::Document>();
    if (parseInto(*document, text) != rapidjson::kParseErrorNone) {
        return {};
    }
    return QDJson(std::static_pointer_cast<const rapidjson::Value>(document));
}

int QDJson::errorIn(std::string_view text) {
    rapidjson::Document document;
    return parseInto(document, text);
}

bool QDJson::isObject() const {
    return unwrap(m_value).IsObject();
}

bool QDJson::isArray() const {
    return unwrap(m_value).IsArray();
}

QDJson QDJson::operator[](std::string_view name) const {
    if (isObject()) {
        for (const auto& member : unwrap(m_value).GetObject()) {
            if (textOf(member.name) == name) {
                return QDJson({m_value, &member.value});
            }
        }
    }
    return {};
}

QDJson QDJson::operator[](std::size_t index) const {
    const rapidjson::Value& value = unwrap(m_value);
    return isArray() && index < value.Size() ? QDJson({m_value, value.Begin() + index}) : QDJson();
}

std::vector<QDJson> QDJson::elements() const {
    std::vector<QDJson> elements;
    while (QDJson element = (*this)[elements.size()]) {
        elements.push_back(std::move(element));
    }
    return elements;
}

std::vector<std::pair<std::string, QDJson>> QDJson::members() const {
    std::vector<std::pair<std::string, QDJson>> members;
    if (isObject()) {
        for (const auto& member : unwrap(m_value).GetObject()) {
            members.emplace_back(textOf(member.name), QDJson({m_value, &member.value}));
        }
    }
    return members;
}

std::optional<std::string> QDJson::asString() const {
    const rapidjson::Value& value = unwrap(m_value);
    return value.IsString() ? std::optional(std::string(textOf(value))) : std::nullopt;
}

std::optional<bool> QDJson::asBool() const {
    const rapidjson::Value& value = unwrap(m_value);
    return value.IsBool() ? std::optional(value.GetBool()) : std::nullopt;
}

std::optional<double> QDJson::asNumber() const {
    const rapidjson::Value& value = unwrap(m_value);
    return value.IsNumber() ? std::optional(value.GetDouble()) : std::nullopt;
}

std::optional<i64> QDJson::asInt64() const {
    const rapidjson::Value& value = unwrap(m_value);
    return value.IsInt64() ? std::optional(value.GetInt64()) : std::nullopt;
}

QDJsonText::QDJsonText(std::string_view text)
    : m_text(written([text](Writer& writer) { writeString(writer, text); })) {}

QDJsonText::QDJsonText(double value)
    : m_text(std::isfinite(value) ? written([value](Writer& writer) { writer.Double(value); }) : "null") {}

QDJsonText QDJsonText::object(const std::vector<Member>& members) {
    QDJsonText object;
    object.m_text = written([&members](Writer& writer) {
        writer.StartObject();
        for (const auto& [name, value] : members) {
            writeString(writer, name);
            writeValue(writer, value);
        }
        writer.EndObject();
    });
    return object;
}

QDJsonText QDJsonText::array(const std::vector<QDJsonText>& elements) {
    QDJsonText array;
    array.m_text = written([&elements](Writer& writer) {
        writer.StartArray();
        for (const QDJsonText& element : elements) {
            writeValue(writer, element);
        }
        writer.EndArray();
    });
    return array;
}
