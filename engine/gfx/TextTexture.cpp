/*
 * Lays a text out once, in units, and draws it at whatever resolution is asked for. `create`
 * splits the text at newlines, then wraps or shortens each paragraph by the font's advances, and
 * takes from the lines whichever side the box leaves open. `rasterize` only places these finished
 * lines, so a new resolution never changes where they break.
 */
#include "engine/gfx/TextTexture.h"

#include "QDCore/QDText.h"

namespace engine {
namespace {

using Lines = std::vector<std::u32string>;

/// Widths are sums of fractions: a text that is exactly as wide as its box has to fit.
constexpr float kSlack = 0.01f;

bool isWordCharacter(char32_t character) {
    // Letters, digits and ASCII punctuation count as parts of words; Chinese characters lie above
    // the limit.
    return character > U' ' && character < 0x2E80;
}

/// Chinese breaks anywhere but before closing punctuation; other scripts between words.
bool mayBreak(char32_t before, char32_t after) {
    constexpr std::u32string_view kClosing = U"，。、；：！？）】》”’…,.;:!?)";
    return kClosing.find(after) == kClosing.npos && !(isWordCharacter(before) && isWordCharacter(after));
}

/// How many characters fit into `width`; at least one.
std::size_t fittingCount(std::u32string_view text, float width, Font& font, float fontSize) {
    std::size_t count = 0;
    // With three advances of 10, a width of 30 ends at 0 and takes all three; a width of 29 ends
    // at -1 and takes two.
    while (count < text.size() && (width -= font.advance(text[count], fontSize)) >= -kSlack) {
        ++count;
    }
    return std::max<std::size_t>(count, 1);
}

void wrap(std::u32string_view text, float width, Font& font, float fontSize, Lines& lines) {
    // Since at least one character fits, each round shortens the text and the loop ends even in a
    // box narrower than a character. An empty paragraph skips the loop and gives one empty line.
    for (std::size_t fitting = 0; (fitting = fittingCount(text, width, font, fontSize)) < text.size();) {
        std::size_t end = fitting;
        // Steps back from the last fitting character to a permitted break. `text[end]` exists,
        // because `fitting` is less than the length here.
        while (end > 0 && !mayBreak(text[end - 1], text[end])) {
            --end;
        }
        // No break was found, so a single word is wider than the line and is cut where the room
        // ends.
        end = end > 0 ? end : fitting;
        lines.emplace_back(text.substr(0, end));
        // The space at the break belongs to neither line: "hello world" with room for 5 gives
        // "hello" and leaves "world".
        text.remove_prefix(end + (text[end] == U' ' ? 1 : 0));
    }
    lines.emplace_back(text);
}

std::u32string shortened(std::u32string_view text, float width, Font& font, float fontSize) {
    if (font.width(text, fontSize) <= width + kSlack) {
        return std::u32string(text);
    }
    // Room for the ellipsis is set aside first. One character is kept before it even where the
    // width has no room for both.
    const std::size_t kept = fittingCount(text, width - font.advance(U'…', fontSize), font, fontSize);
    return std::u32string(text.substr(0, kept)) + U'…';
}

Lines breakIntoLines(std::u32string_view text, const TextStyle& style, Font& font) {
    Lines lines;
    // A start equal to the length still counts, so a text that ends in a newline gets a last empty
    // line.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string_view paragraph = text.substr(start, end - start);
        // The outline takes its width on both sides, so twice that is missing for the text. A box
        // width wins over `maxWidth`.
        if (style.box.width > 0) {
            wrap(paragraph, style.box.width - 2 * style.outline, font, style.size, lines);
        } else if (style.maxWidth > 0) {
            lines.push_back(shortened(paragraph, style.maxWidth - 2 * style.outline, font, style.size));
        } else {
            lines.emplace_back(paragraph);
        }
        start = end + 1;
    }
    return lines;
}

/// The share of the spare room that lies before the text: none, half or all of it.
float shareBefore(auto alignment) {
    // Relies on the order of both enums: 0, 1 and 2 become 0, 0.5 and 1.
    return static_cast<float>(alignment) / 2;
}

} // namespace

std::shared_ptr<const TextTexture> TextTexture::create(std::string_view text, const TextStyle& style,
                                                       std::shared_ptr<Font> font) {
    if (text.empty() || !font) {
        return nullptr;
    }
    Lines lines = breakIntoLines(QDText::decode(text), style, *font);
    Size size = style.box;
    if (size.width <= 0) {
        for (const auto& line : lines) {
            size.width = std::max(size.width, font->width(line, style.size) + 2 * style.outline);
        }
    }
    if (size.height <= 0) {
        // Three lines of height 30 with an outline of 2 take 3 * 30 + 4 = 94.
        size.height = static_cast<float>(lines.size()) * font->lineHeight(style.size) + 2 * style.outline;
    }
    return std::make_shared<TextTexture>(size, std::move(lines), style, std::move(font));
}

TextTexture::TextTexture(Size size, Lines lines, TextStyle style, std::shared_ptr<Font> font)
    : Texture(size), m_lines(std::move(lines)), m_style(std::move(style)), m_font(std::move(font)) {}

Image TextTexture::rasterize(Vec2 pixelScale) const {
    Image image(pixelLength(size().width, pixelScale.x), pixelLength(size().height, pixelScale.y));
    const float margin = m_style.outline;
    const float lineHeight = m_font->lineHeight(m_style.size);
    const float spareHeight = size().height - 2 * margin - lineHeight * static_cast<float>(m_lines.size());

    const auto drawLines = [&](Color color, int outline) {
        // Lines too tall for the box start at its top margin whatever the alignment, so the first
        // ones stay visible.
        float y = margin + std::max(spareHeight, 0.0f) * shareBefore(m_style.verticalAlign);
        for (const auto& line : m_lines) {
            const float spareWidth = size().width - 2 * margin - m_font->width(line, m_style.size);
            // In a width of 200 with an outline of 2, a centred line of 100 has 96 to spare and
            // starts at 2 + 48 = 50.
            const float x = margin + spareWidth * shareBefore(m_style.align);
            m_font->draw(image, line, {x * pixelScale.x, y * pixelScale.y}, m_style.size, pixelScale, color,
                         outline);
            y += lineHeight;
        }
    };
    // The outline of all lines goes first, so that no outline covers a letter. It is at least one
    // pixel thick, even where rounding gives 0.
    if (margin > 0) {
        drawLines(m_style.outlineColor, std::max(1, static_cast<int>(std::lround(margin * pixelScale.y))));
    }
    drawLines(m_style.color, 0);
    return image;
}

} // namespace engine
