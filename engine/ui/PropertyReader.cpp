#include "engine/ui/PropertyReader.h"

#include <array>
#include <charconv>

namespace engine {
namespace {

template <typename Number, typename... Base>
std::optional<Number> parseNumber(std::string_view text, Base... base) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    const bool whole = error == std::errc() && end == text.data() + text.size();
    return whole && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<float> parseLength(std::string_view text, float whole) {
    if (!text.ends_with('%')) {
        return parseNumber<float>(text);
    }
    const std::optional<float> percent = parseNumber<float>(text.substr(0, text.size() - 1));
    return percent ? std::optional(*percent * whole / 100) : std::nullopt;
}

/// Exactly N numbers between commas; a percentage is of the `wholes` at its place.
template <std::size_t N>
std::optional<std::array<float, N>> parseList(std::string_view text, std::array<float, N> wholes) {
    for (std::size_t index = 0; index < N; ++index) {
        const std::size_t end = index + 1 < N ? text.find(',') : text.size();
        const std::optional<float> length = parseLength(text.substr(0, end), wholes[index]);
        if (!length || end == std::string_view::npos) {
            return std::nullopt;
        }
        wholes[index] = *length;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return wholes;
}

std::optional<Vec2> parsePair(std::string_view text, Size whole = {1, 1}) {
    const auto pair = parseList<2>(text, {whole.width, whole.height});
    return pair ? std::optional(Vec2{(*pair)[0], (*pair)[1]}) : std::nullopt;
}

std::optional<Color> parseColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    const std::optional<u32> rgba = parseNumber<u32>((std::string(text) + "ff").substr(1, 8), 16);
    const auto byte = [&](int index) { return static_cast<u8>(*rgba >> 8 * index); };
    return rgba ? std::optional(Color{byte(3), byte(2), byte(1), byte(0)}) : std::nullopt;
}

std::optional<Vec2> parseAnchor(std::string_view text) {
    using namespace anchor;
    static const std::map<std::string_view, Vec2> kNamed{
        {"top-left", kTopLeft},        {"top", kTop},     {"top-right", kTopRight},     {"left", kLeft},
        {"center", kCenter},           {"right", kRight}, {"bottom-left", kBottomLeft}, {"bottom", kBottom},
        {"bottom-right", kBottomRight}};
    const auto named = kNamed.find(text);
    return named != kNamed.end() ? named->second : parsePair(text);
}

} // namespace

template <typename Parse>
auto PropertyReader::read(std::string_view key, Parse parse) -> decltype(parse(key)) {
    const auto property = m_plan.properties.find(key);
    if (property == m_plan.properties.end()) {
        return std::nullopt;
    }
    m_read.insert(property->first);
    const auto value = parse(property->second);
    if (!value) {
        reportLayoutMistake(m_plan.origin, fmt::format("bad value {}={}", key, property->second));
    }
    return value;
}

std::string PropertyReader::text(std::string_view key) {
    return std::string(read(key, [](std::string_view text) { return std::optional(text); }).value_or(""));
}

std::optional<bool> PropertyReader::flag(std::string_view key) {
    return has(key) ? std::optional(choice(key, {"no", "yes"}) == 1) : std::nullopt;
}

std::optional<int> PropertyReader::integer(std::string_view key) {
    return read(key, parseNumber<int>);
}

std::optional<float> PropertyReader::number(std::string_view key) {
    return read(key, parseNumber<float>);
}

std::optional<Color> PropertyReader::color(std::string_view key) {
    return read(key, parseColor);
}

std::optional<Vec2> PropertyReader::anchor(std::string_view key) {
    return read(key, parseAnchor);
}

std::optional<Vec2> PropertyReader::point(std::string_view key) {
    return read(key, [this](std::string_view text) { return parsePair(text, m_parentSize); });
}

std::optional<Size> PropertyReader::size(std::string_view key) {
    const std::optional<Vec2> pair = point(key);
    return pair ? std::optional(Size{pair->x, pair->y}) : std::nullopt;
}

std::optional<Vec2> PropertyReader::factors(std::string_view key) {
    return read(key, [](std::string_view text) {
        const std::optional<float> both = parseNumber<float>(text);
        return both ? Vec2{*both, *both} : parsePair(text);
    });
}

std::optional<Insets> PropertyReader::insets(std::string_view key) {
    return read(key, [](std::string_view text) -> std::optional<Insets> {
        if (const std::optional<float> all = parseNumber<float>(text)) {
            return Insets{*all, *all, *all, *all};
        }
        const auto each = parseList<4>(text, {});
        return each ? std::optional(Insets{(*each)[0], (*each)[1], (*each)[2], (*each)[3]}) : std::nullopt;
    });
}

std::size_t PropertyReader::choice(std::string_view key, std::initializer_list<std::string_view> words) {
    const auto indexOf = [words](std::string_view text) {
        const auto word = std::ranges::find(words, text);
        return word != words.end() ? std::optional<std::size_t>(word - words.begin()) : std::nullopt;
    };
    return read(key, indexOf).value_or(0);
}

void PropertyReader::reportUnread() const {
    for (const auto& [key, value] : m_plan.properties) {
        if (!m_read.contains(key)) {
            reportLayoutMistake(m_plan.origin, fmt::format("{} has no property {}", m_plan.type, key));
        }
    }
}

} // namespace engine
