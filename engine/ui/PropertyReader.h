#pragma once

#include "engine/gfx/DrawList.h"
#include "engine/ui/NodeFactory.h"

#include <set>

namespace engine {

/// Reads a plan's properties by type. One that is absent reads as empty; so does a malformed one, which is
/// logged.
class PropertyReader {
public:
    PropertyReader(const NodePlan& plan, Size parentSize) : m_plan(plan), m_parentSize(parentSize) {}

    bool has(std::string_view key) const { return m_plan.properties.contains(key); }

    std::string text(std::string_view key);
    std::optional<bool> flag(std::string_view key);
    std::optional<int> integer(std::string_view key);
    std::optional<float> number(std::string_view key);
    std::optional<Color> color(std::string_view key);
    std::optional<Vec2> anchor(std::string_view key);

    /// Two lengths, each in units or in percent of the parent.
    std::optional<Vec2> point(std::string_view key);
    std::optional<Size> size(std::string_view key);

    /// One number stands for all.
    std::optional<Vec2> factors(std::string_view key);
    std::optional<Insets> insets(std::string_view key);

    /// The index of the word; the first is the default.
    std::size_t choice(std::string_view key, std::initializer_list<std::string_view> words);

    /// Logs the properties that nobody has asked for.
    void reportUnread() const;

private:
    template <typename Parse>
    auto read(std::string_view key, Parse parse) -> decltype(parse(key));

    const NodePlan& m_plan;
    Size m_parentSize;
    std::set<std::string_view> m_read;
};

} // namespace engine
