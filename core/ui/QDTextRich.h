#pragma once

#include "engine/scene/Label.h"

/// Lines of texts and nodes, each with a tag that a click reports. Lines are measured in columns: one for an
/// ASCII character, two for any other.
class QDTextRich : public engine::Node {
public:
    /// `tag` is null when the click met no element with a tag.
    using ClickListener = std::function<void(QDTextRich* sender, const char* tag)>;

    static engine::Ref<QDTextRich> create();

    /// The length of the UTF-8 sequence that a lead byte announces.
    static int str_utf8_char_len(u8 lead);

    QDTextRich();

    /// An empty font name and a size below 1 stand for the rich text's own.
    void insertElement(std::string_view text, std::string_view fontName, float fontSize, engine::Color color,
                       std::string_view tag = "");
    void insertElement(engine::Ref<engine::Node> node, unsigned width, std::string_view tag = "");

    /// Shows the elements inserted since the last call, in place of the earlier ones.
    void reloadData();
    void removeAllElements();

    const std::string& getFontName() const { return m_fontName; }
    void setFontName(std::string name) { m_fontName = std::move(name); }
    float getFontSize() const { return m_fontSize; }
    void setFontSize(float size) { m_fontSize = size; }
    float getVerticalSpacing() const { return m_verticalSpacing; }
    void setVerticalSpacing(float spacing) { m_verticalSpacing = spacing; }

    /// In columns; 0 wraps nothing.
    unsigned getMaxLineLength() const { return m_maxLineLength; }
    void setMaxLineLength(unsigned columns) { m_maxLineLength = columns; }

    void setOnTextRichClickListener(ClickListener listener) { m_clickListener = std::move(listener); }

    bool onTouchBegan(const engine::Touch&) override { return true; }
    void onTouchEnded(const engine::Touch& touch) override;

private:
    struct _cCSTextRichELEMENT {
        std::string tag;
        engine::Ref<engine::Node> node;
    };

    struct HitArea {
        engine::Rect box;
        std::string tag;
    };

    void startLine();
    void append(engine::Ref<engine::Node> node, std::string_view tag);

    std::string m_fontName;
    float m_fontSize = 30;
    float m_verticalSpacing = 0;
    unsigned m_maxLineLength = 0;
    unsigned m_lineLength = 0;
    std::vector<std::vector<_cCSTextRichELEMENT>> m_lines;
    std::vector<HitArea> m_hitAreas;
    ClickListener m_clickListener;
};
