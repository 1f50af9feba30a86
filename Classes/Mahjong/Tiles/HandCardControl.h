#pragma once

#include "Classes/Mahjong/Tiles/ImageCard.h"

namespace Mahjong {

/// The own hand. A tile is played by two taps, or by dragging it out of the row. The widget knows no rules:
/// its owner says when a tile may be played, and takes it or puts it back.
class HandCardControl : public CardRow {
public:
    /// Gets the tile and where on the screen it was let go. False puts it back.
    using OutCardCallBack = std::function<bool(Tile, engine::Vec2)>;
    /// Gets the tile that the player has picked up, or kNoTile.
    using ChooseCardCallBack = std::function<void(Tile)>;

    bool init() override;

    void SetOutCardCallBack(OutCardCallBack callback) { m_fnOutCard = std::move(callback); }
    void SetChooseCradCallBack(ChooseCardCallBack callback) { m_fnChooseCard = std::move(callback); }

    bool IsOutCardEnabled() const { return m_bOutCardEnable; }
    void SetOutCardEnable(bool enable) { m_bOutCardEnable = enable; }
    /// Taps raise and lower any number of tiles. Discarding takes precedence.
    void SetSelectMode(bool select) { m_bSelectMode = select; }
    /// False freezes the hand, whatever its mode.
    void SetTouch(bool touch) { m_touch = touch; }
    /// Ends every mode and drops the colour mark; the tiles stay.
    void ResetControl();

    /// With `currentCard` the last tile stands apart.
    void SetCardData(Tiles tiles, bool currentCard);
    /// Lays the hand face down behind its last tile. `winTile` is added unless it is kNoTile or the hand is
    /// full. From now on a tap turns the other tiles over.
    void SetChiHuView(Tile winTile);

    /// While the hand holds tiles of this suit, only those can be chosen.
    void SetColorMark(std::optional<Suit> missingSuit);
    void UpdateColorMark();

    /// Puts every tile back in its place.
    void RectifyControl();

    /// Raises these tiles and no others.
    void SetShootCard(Tiles tiles);
    TileList GetShootCard() const;
    /// The first raised tile and its place in the widget.
    std::pair<Tile, engine::Vec2> GetShootCardpos() const;

    /// A picture of `tile` that was not handed out since the last call with `reset`; else null.
    ImageCard* GetCardSprite(Tile tile, bool reset);

    /// Where on the screen the last discard was let go.
    engine::Vec2 GetOutCardPoint() const { return m_ptOutCard; }
    void SetOutCardPoint(engine::Vec2 point) { m_ptOutCard = point; }

private:
    void OnTouchedCard(ImageCard& card, engine::TouchPhase phase, const engine::Touch& touch);
    void OnDragged(ImageCard& card, engine::Vec2 point);
    void OnReleased(ImageCard& card);
    void Play(ImageCard& card);
    void ShowWonTiles(bool faces);

    OutCardCallBack m_fnOutCard;
    ChooseCardCallBack m_fnChooseCard;
    engine::Vec2 m_ptOutCard;
    std::optional<Suit> m_cbColorMark;
    bool m_bCurrentCard = false;
    bool m_bOutCardEnable = false;
    bool m_bSelectMode = false;
    bool m_bChiHuView = false;
    bool m_bShowFace = false;
    bool m_touch = true;
};

} // namespace Mahjong
