#pragma once

#include "engine/gfx/Pictures.h"
#include "engine/scene/Sprite.h"
#include "protocol/landlord/Cards.h"

namespace DDZ {

/// The frame of the card sheet that shows `card`; the back for kNoCard.
std::string FrameOf(Card card);

/// Keeps the card sheet's frames known.
struct CardSheet : engine::SheetLease {
    CardSheet() : SheetLease("PokerCard", ".png") {}
};

/// A row of cards, placed by its anchor. A touch raises or lowers every card from where it began to where it
/// ended. The widget knows nothing of the rules.
class CCardControl : public engine::Node {
public:
    enum class DisplayMode {
        Row,
        Pyramid ///< Exactly eight cards, in rows of 2, 3 and 3.
    };

    static constexpr u8 kNoIndex = 255;

    bool init() override;

    /// Takes effect with the next layout.
    void SetCardSpace(u16 horizontal, u16 vertical, u16 shootOffset);
    void SetDisplayMode(DisplayMode mode);
    void SetTouchEnable(bool enabled);

    /// Called after each selection by touch.
    void SetCheckCanOutCardCallback(std::function<void()> callback) { m_onSelected = std::move(callback); }

    /// Replaces the cards, face up and lowered, and ends a touch that is under way.
    void SetCardData(std::span<const Card> cards);
    std::vector<Card> GetCardData() const;
    void SetCardShow(bool faceUp);

    /// Lowers every card and then gives those listed the state `shoot`.
    void SetShootCard(std::span<const Card> cards, bool shoot = true);

    /// The raised cards, or the others.
    std::vector<Card> GetShootCard(bool shoot = true) const;
    std::size_t GetShootCardCount() const { return GetShootCard().size(); }

    /// Every card enabled, lowered and untinted.
    void Dfault();

    /// Disabled cards ignore touches and keep their place.
    void setTouch(bool disabled);

    /// Disables, greys and lowers the listed cards.
    void SetNoCard(std::span<const Card> cards);

    engine::Size GetCardControlSize() const;
    void RectifyControl();

    /// The index of the topmost card under a point in the widget's own coordinates, or kNoIndex.
    u8 SwitchCardPoint(engine::Vec2 point) const;

    /// Null when there is no such card.
    engine::Sprite* GetSprite(Card card) const;
    engine::Sprite* GetSprite(int index) const;

    /// In cut mode each touch starts a new selection and saves the one before it.
    void SetCutMode(bool cutMode) { m_cutMode = cutMode; }
    const std::vector<Card>& GetCutCards() const { return m_cutCards; }

    /// In cut mode, spreads the cards out from the first.
    void setAction();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch& touch) override { onTouchEnded(touch); }

private:
    struct Item {
        Card card = kNoCard;
        engine::Sprite* sprite = nullptr;
        bool shoot = false;
        bool disabled = false;
    };

    engine::Vec2 PlaceOf(std::size_t index) const;
    void Lower(Item& item) const;
    void ClearTints();

    /// The cards from where the touch began to where it is; none while it is off the cards.
    std::span<Item> SweptBy(const engine::Touch& touch);

    CardSheet m_sheet;
    std::vector<Item> m_items;
    engine::Size m_cardSize{149, 204};
    float m_horizontalSpace = 40;
    float m_verticalSpace = 0;
    float m_shootOffset = 40;
    DisplayMode m_mode = DisplayMode::Row;
    u8 m_touchStart = kNoIndex;
    bool m_cutMode = false;
    std::vector<Card> m_cutCards;
    std::function<void()> m_onSelected;
};

} // namespace DDZ
