#pragma once

#include "QDCore/QDTypes.h"

#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Files;
class Value;

using ValueMap = std::map<std::string, Value, std::less<>>;

/// A bool, an integer, a real, a text, a map of further values, or nothing. Asked for another type than it
/// has, it counts as missing: `file["Type1"]["IsXH"].asInt().value_or(0)`.
class Value {
public:
    Value() = default;
    Value(bool value) : m_value(value) {}
    Value(std::integral auto value) : m_value(static_cast<i64>(value)) {}
    Value(double value) : m_value(value) {}
    Value(std::string value) : m_value(std::move(value)) {}
    Value(const char* value) : m_value(std::string(value)) {}
    Value(ValueMap value) : m_value(std::move(value)) {}

    std::optional<bool> asBool() const { return as<bool>(); }
    std::optional<i64> asInt() const { return as<i64>(); }
    std::optional<std::string> asString() const { return as<std::string>(); }

    /// An integer or a real.
    std::optional<double> asNumber() const;

    /// Empty unless this is a map.
    const ValueMap& asMap() const;
    const Value& operator[](std::string_view key) const;

private:
    template <typename T>
    std::optional<T> as() const {
        const T* value = std::get_if<T>(&m_value);
        return value ? std::optional(*value) : std::nullopt;
    }

    std::variant<std::monostate, bool, i64, double, std::string, ValueMap> m_value;
};

/// XML property lists whose top is a dictionary.
namespace PropertyList {

/// Empty when `xml` is no such list. An entry that a Value cannot hold has no value.
std::optional<ValueMap> parse(std::string_view xml);
std::string toXml(const ValueMap& map);

/// A missing file reads as empty; so does a damaged one, which is logged.
ValueMap read(const Files& files, std::string_view name);

/// Writes as Files::write does.
bool write(const std::string& path, const ValueMap& map);

} // namespace PropertyList
} // namespace engine
