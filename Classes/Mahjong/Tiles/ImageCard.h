#pragma once

#include "Classes/Mahjong/Tiles/Direction.h"
#include "engine/ui/Widget.h"
#include "rules/Mahjong/GameLogic.h"

namespace Mahjong {

/// Unlike the rules' operation of this name it checks nothing.
constexpr u8 SwitchToCardIndex(Tile tile) {
    return indexOf(tile);
}

/// The frames of the sheet "SharedRes/SparrowCard", which whoever shows tiles has to hold. kNoTile gives a
/// tile that lies face down.
namespace TileFrame {
/// In the own hand, facing the player.
std::string Standing(Tile tile);
/// In another seat's hand.
std::string StandingBack(enDirection side);
std::string Lying(enDirection side, Tile tile);
/// Lying, in the size of the own hand.
std::string Large(Tile tile);
} // namespace TileFrame

/// One tile, anchored at its centre.
class ImageCard : public engine::ImageView {
public:
    /// Shows `frame`, which may be a back, for `tile`.
    void Show(std::string_view frame, Tile tile);

    /// Marks the picture if it stands for `tile`, and unmarks it otherwise.
    void HighlightIf(Tile tile);

    /// Whether the tile is raised.
    bool GetShoot() const { return m_shoot; }
    void SetShoot(bool shoot) { m_shoot = shoot; }

    /// Whether the tile may be chosen.
    bool GetResponse() const { return m_response; }
    void SetResponse(bool response) { m_response = response; }

    Tile GetCardData() const { return m_tile; }
    void SetCardData(Tile tile) { m_tile = tile; }

private:
    Tile m_tile = kNoTile;
    bool m_shoot = false;
    bool m_response = false;
};

/// A widget that makes its pictures once and shows the first few of them.
class CardRow : public engine::Node {
public:
    /// The pictures in use, from the start of the row.
    std::span<ImageCard* const> Cards() const { return std::span(m_pCardImage).first(m_wCardCount); }

protected:
    void CreateCards(std::size_t capacity);
    std::span<ImageCard* const> AllCards() const { return m_pCardImage; }

    /// Shows the first `count` pictures and hides the rest.
    void UseCards(std::size_t count);

    /// On the right side a row runs up the screen, so each tile has to lie behind the one before it.
    void StackFor(enDirection side);

private:
    std::vector<ImageCard*> m_pCardImage;
    std::size_t m_wCardCount = 0;
};

} // namespace Mahjong
