/*
 * Names the frames for tiles and manages the pictures that the rows of tiles share. A row creates
 * its pictures once, then UseCards decides how many show and StackFor which of them cover others.
 */
#include "Classes/Mahjong/Tiles/ImageCard.h"

namespace Mahjong {
namespace {

constexpr PerSide<std::string_view> kSideNames{"Top", "Right", "Bottom", "Left"};
constexpr engine::Color kHighlight{255, 247, 89};

int FrameIndex(Tile tile) {
    // Number 0 is the face-down frame, so the faces start at 1: a tile of index 4 in the own hand
    // is "HandCard5.png".
    return tile == kNoTile ? 0 : SwitchToCardIndex(tile) + 1;
}

} // namespace

std::string TileFrame::Standing(Tile tile) {
    return fmt::format("HandCard{}.png", FrameIndex(tile));
}

std::string TileFrame::StandingBack(enDirection side) {
    return fmt::format("UserCard{}.png", kSideNames[side]);
}

std::string TileFrame::Lying(enDirection side, Tile tile) {
    return fmt::format("TableCard{}{}.png", kSideNames[side], FrameIndex(tile));
}

std::string TileFrame::Large(Tile tile) {
    return fmt::format("UserCardBottom{}.png", FrameIndex(tile));
}

void ImageCard::Show(std::string_view frame, Tile tile) {
    setPicture(frame);
    SetCardData(tile);
}

void ImageCard::HighlightIf(Tile tile) {
    setTint(tile != kNoTile && tile == m_tile ? kHighlight : engine::kWhite);
}

void CardRow::CreateCards(std::size_t capacity) {
    while (m_pCardImage.size() < capacity) {
        m_pCardImage.push_back(add<ImageCard>());
    }
    UseCards(0);
}

// `count` must not exceed the pictures created, since Cards() takes that many from the list.
// Hidden pictures keep their tile and tint.
void CardRow::UseCards(std::size_t count) {
    m_wCardCount = count;
    for (std::size_t at = 0; at < m_pCardImage.size(); ++at) {
        m_pCardImage[at]->setVisible(at < count);
    }
}

void CardRow::StackFor(enDirection side) {
    for (std::size_t at = 0; at < m_pCardImage.size(); ++at) {
        // Four pictures get 4, 3, 2, 1 on the right side and 0, 1, 2, 3 elsewhere.
        m_pCardImage[at]->setZOrder(
            static_cast<int>(side == enDirection::Right ? m_pCardImage.size() - at : at));
    }
}

} // namespace Mahjong
