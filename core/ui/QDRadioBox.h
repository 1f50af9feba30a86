#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

/// A row of captioned radio buttons. Items and settings show with the next `reloadData`.
class QDRadioBox : public engine::Node {
public:
    static engine::Ref<QDRadioBox> create(std::string normalImage, std::string selectedImage);

    QDRadioBox(std::string normalImage, std::string selectedImage);

    void addMenuItem(std::string text) { m_texts.push_back(std::move(text)); }
    void setFontName(std::string name) { m_style.font = std::move(name); }
    void setFontSize(int size) { m_style.size = static_cast<float>(size); }
    void setFontColor(engine::Color color) { m_style.color = color; }
    void setItemSpacing(float spacing) { m_itemSpacing = spacing; }
    void setDescriptionBehind(bool behind) { m_descriptionBehind = behind; }

    /// Builds the row and selects its first item.
    void reloadData();

    /// -1 while there are no items.
    int getSelected() const { return m_selected; }
    void setSelected(std::size_t index);

    bool onTouchBegan(const engine::Touch& touch) override;

private:
    std::string m_normalImage;
    std::string m_selectedImage;
    std::vector<std::string> m_texts;
    std::vector<engine::Sprite*> m_images;
    engine::Sprite* m_marker = nullptr;
    int m_selected = -1;
    engine::TextStyle m_style;
    float m_itemSpacing = 0;
    bool m_descriptionBehind = false;
};
