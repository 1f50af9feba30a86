#pragma once

#include "QDCore/QDTypes.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// A value of a parsed JSON text, or a missing one. Every question may be asked of every value, and one of
/// the wrong type counts as missing:
///
///     const int size = QDJson::parse(text)["content"]["fontSize"].asInt().value_or(24);
///
/// A value keeps its document alive.
class QDJson {
public:
    QDJson() = default;

    /// Missing when `text` is not JSON.
    static QDJson parse(std::string_view text);

    /// The parser's code for what is wrong with `text`, for the log; 0 when it is JSON.
    static int errorIn(std::string_view text);

    explicit operator bool() const { return m_value != nullptr; }
    bool isObject() const;
    bool isArray() const;

    QDJson operator[](std::string_view name) const;
    QDJson operator[](std::size_t index) const;

    /// Empty unless this is an array.
    std::vector<QDJson> elements() const;

    /// In the text's order; empty unless this is an object.
    std::vector<std::pair<std::string, QDJson>> members() const;

    std::optional<std::string> asString() const;
    std::optional<bool> asBool() const;

    /// An integer or a real.
    std::optional<double> asNumber() const;

    /// An integer that `Integer` can hold.
    template <std::integral Integer = int>
    std::optional<Integer> asInt() const {
        const std::optional<i64> value = asInt64();
        return value && std::in_range<Integer>(*value) ? std::optional(static_cast<Integer>(*value))
                                                       : std::nullopt;
    }

private:
    explicit QDJson(std::shared_ptr<const void> value) : m_value(std::move(value)) {}

    std::optional<i64> asInt64() const;

    /// The parser's value; its type stays out of this header.
    std::shared_ptr<const void> m_value;
};

/// Compact JSON text, members in the order given:
///
///     QDJsonText::object({{"id", 7}, {"names", QDJsonText::array({"a", "b"})}}).str()
class QDJsonText {
public:
    using Member = std::pair<std::string, QDJsonText>;

    QDJsonText(std::string_view text);
    QDJsonText(const std::string& text) : QDJsonText(std::string_view(text)) {}
    QDJsonText(const char* text) : QDJsonText(std::string_view(text)) {}
    QDJsonText(bool value) : m_text(value ? "true" : "false") {}
    QDJsonText(std::integral auto value) : m_text(std::to_string(value)) {}
    QDJsonText(double value);

    static QDJsonText object(const std::vector<Member>& members);
    static QDJsonText array(const std::vector<QDJsonText>& elements);

    const std::string& str() const { return m_text; }

private:
    QDJsonText() = default;

    std::string m_text;
};
