/*
 * Collects texts and nodes into lines, wrapping by columns, and later turns them into children.
 * Inserting only fills `m_lines`; `reloadData` places those elements, records a box and a tag for
 * each, and empties the lines again. A click is looked up in these boxes.
 */
#include "core/ui/QDTextRich.h"

#include "QDCore/QDAssert.h"
#include "engine/ui/Widget.h"

#include <bit>

using namespace engine;

Ref<QDTextRich> QDTextRich::create() {
    return engine::create<QDTextRich>();
}

int QDTextRich::str_utf8_char_len(u8 lead) {
    // 0xE4 is 11100100 in binary, so three bytes; an ASCII byte has no leading ones and a
    // continuation byte has one, and both count as 1, so a caller always advances.
    const int ones = std::countl_one(lead);
    return ones >= 2 && ones <= 6 ? ones : 1;
}

QDTextRich::QDTextRich() {
    setAnchor(anchor::kCenter);
    setSize({100, 100});
    setTouchMode(TouchMode::Observe);
}

void QDTextRich::insertElement(std::string_view text, std::string_view fontName, float fontSize, Color color,
                               std::string_view tag) {
    const TextStyle style{.font = std::string(fontName.empty() ? m_fontName : fontName),
                          .size = fontSize < 1 ? m_fontSize : fontSize,
                          .color = color};
    std::string gathered;
    const auto flush = [&] {
        if (!gathered.empty()) {
            append(engine::create<Label>(std::exchange(gathered, {}), style), tag);
        }
    };
    while (!text.empty()) {
        // `substr` stops at the end of the text, so a sequence cut short is taken as it is.
        const std::string_view character = text.substr(0, str_utf8_char_len(text.front()));
        const unsigned columns = character.size() > 1 ? 2 : 1;
        // With a limit of 5, "ab" and one wide character make 4 columns; a second wide one would
        // make 6 and starts a new line.
        if (m_maxLineLength > 0 && m_lineLength + columns > m_maxLineLength) {
            // What is gathered belongs to the old line, so it has to be appended before the new
            // one starts.
            flush();
            startLine();
        }
        gathered += character;
        m_lineLength += columns;
        text.remove_prefix(character.size());
    }
    flush();
}

void QDTextRich::insertElement(Ref<Node> node, unsigned width, std::string_view tag) {
    QD_CHECK(node);
    m_lineLength += width;
    if (m_maxLineLength > 0 && m_lineLength > m_maxLineLength) {
        startLine();
    }
    append(std::move(node), tag);
}

void QDTextRich::reloadData() {
    removeAllChildren();
    m_hitAreas.clear();
    float width = 0;
    float y = 0;
    // The y axis points up, so the last line is placed first, at 0, and the first line ends on
    // top.
    for (; !m_lines.empty(); m_lines.pop_back()) {
        Size line;
        for (const auto& [tag, node] : m_lines.back()) {
            node->setAnchor(anchor::kBottomLeft);
            node->setPosition({line.width, y});
            const Rect box = addChild(node)->boundingBox();
            m_hitAreas.push_back({box, tag});
            line = {line.width + box.width, std::max(line.height, box.height)};
        }
        width = std::max(width, line.width);
        y += line.height + m_verticalSpacing;
    }
    m_lineLength = 0;
    // Each line added a spacing, the last one too: two lines of 30 with a spacing of 5 give 70 - 5
    // = 65. Without lines the height stays 0.
    setSize({width, std::max(y - m_verticalSpacing, 0.0f)});
}

void QDTextRich::removeAllElements() {
    m_lines.clear();
    m_hitAreas.clear();
    m_lineLength = 0;
    removeAllChildren();
}

void QDTextRich::onTouchEnded(const Touch& touch) {
    if (!containsScreenPoint(touch.location)) {
        return;
    }
    const Vec2 point = fromScreen(touch.location);
    const auto hit =
        std::ranges::find_if(m_hitAreas, [&](const HitArea& area) { return area.box.contains(point); });
    // A copy, since a listener that calls `reloadData` or `removeAllElements` clears the hit areas
    // while it still holds the pointer.
    const std::string tag = hit == m_hitAreas.end() ? "" : hit->tag;
    notify(m_clickListener, this, tag.empty() ? nullptr : tag.c_str());
}

void QDTextRich::startLine() {
    m_lines.emplace_back();
    m_lineLength = 0;
}

void QDTextRich::append(Ref<Node> node, std::string_view tag) {
    if (m_lines.empty()) {
        m_lines.emplace_back();
    }
    m_lines.back().push_back({std::string(tag), std::move(node)});
}
