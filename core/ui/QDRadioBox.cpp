/*
 * Lays captions and button images out from left to right and marks the chosen one with a single
 * extra sprite that moves between the images. `reloadData` rebuilds all children from the stored
 * texts; touches and `setSelected` then work on the images it made.
 */
#include "core/ui/QDRadioBox.h"

#include "QDCore/QDAssert.h"

using namespace engine;

Ref<QDRadioBox> QDRadioBox::create(std::string normalImage, std::string selectedImage) {
    return engine::create<QDRadioBox>(std::move(normalImage), std::move(selectedImage));
}

QDRadioBox::QDRadioBox(std::string normalImage, std::string selectedImage)
    : m_normalImage(std::move(normalImage)),
      m_selectedImage(std::move(selectedImage)),
      m_style{.font = "Arial", .size = 20} {
    setTouchMode(TouchMode::Observe);
}

void QDRadioBox::reloadData() {
    removeAllChildren();
    m_images.clear();
    // The marker was one of the removed children; cleared, it is made anew by `setSelected`.
    m_marker = nullptr;

    const float height = std::max(Label("T", m_style).size().height, Sprite(m_normalImage).size().height);
    float x = 0;
    const auto place = [&](Node* node) {
        // Puts the node's left edge at x whatever its anchor: a centred node 40 wide at x = 100 is
        // positioned at 120.
        node->setPosition({x + node->size().at(node->anchor()).x, height / 2});
        x += node->size().width;
    };
    for (const std::string& text : m_texts) {
        x += m_images.empty() ? 0 : m_itemSpacing;
        Node* const label = add<Label>(text, m_style);
        Node* const image = m_images.emplace_back(add<Sprite>(m_normalImage));
        label->setAnchor(anchor::kLeft);
        place(m_descriptionBehind ? image : label);
        place(m_descriptionBehind ? label : image);
    }
    setSize({x, height});
    if (!m_images.empty()) {
        setSelected(0);
    }
}

void QDRadioBox::setSelected(std::size_t index) {
    QD_CHECK(index < m_images.size());
    if (!m_marker) {
        m_marker = add<Sprite>(m_selectedImage);
    }
    m_marker->setPosition(m_images[index]->position());
    m_selected = static_cast<int>(index);
}

bool QDRadioBox::onTouchBegan(const Touch& touch) {
    for (std::size_t index = 0; index < m_images.size(); ++index) {
        // Only the image reacts to a touch, not the caption.
        if (m_images[index]->containsScreenPoint(touch.location)) {
            setSelected(index);
        }
    }
    return true;
}
