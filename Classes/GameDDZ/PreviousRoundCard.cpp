/*
 * Builds a dialog that places a row of cards or a text for each chair around the centre of a
 * background picture. init works on the plays that the constructor copied and sends its texts
 * through AddText. A touch that ends outside the background closes the dialog.
 */
#include "Classes/GameDDZ/PreviousRoundCard.h"

#include "Classes/GameDDZ/Seat.h"
#include "Classes/GameDDZ/TableOptions.h"
#include "Classes/PlatForm/GameFrameEngine.h"
#include "core/ui/QDDictionary.h"

using namespace engine;

namespace DDZ {

namespace {

// From the background's centre, by view seat.
constexpr PerChair<Vec2> kPlayOffsets{{{140, 45}, {0, -50}, {-140, 45}}};
constexpr PerChair<Vec2> kPassOffsets{{{200, 45}, {0, -60}, {-200, 45}}};

} // namespace

bool PreviousRoundCard::init() {
    setLayerColor(kVeil);
    m_background = add<Sprite>("image/newLobby/set/dt_set_bg.png");
    m_background->setPosition(size().center());
    m_background->setScale(1.3f);
    // With no play at all one centred text is enough. This case comes before the table is asked
    // for, so it works without one.
    if (std::ranges::all_of(m_plays, &CardList::empty)) {
        AddText("@NoCard2", {});
        return true;
    }

    const CGameFrameEngine* const table = CGameFrameEngine::GetIntance();
    QD_CHECK(table && table->GetMeUserItem(), false);
    for (u16 chair = 0; chair < kSeatCount; ++chair) {
        // The frame's own seats, not the table's, which swaps the two others.
        const u16 view = table->CGameFrameEngine::SwitchViewChairID(chair);
        if (m_plays[chair].empty()) {
            AddText("@NoCard", kPassOffsets[view]);
            continue;
        }
        // The row is a child of the background, so the two scales multiply: 0.3 * 1.3 shows the
        // cards at 0.39.
        const RowStyle style{anchor::kCenter, m_background->size().center() + kPlayOffsets[view], 0.3f, 50};
        CCardControl* const row = AddCardRow(*m_background, fmt::format("Previous{}", view), style);
        row->SetCardData(m_plays[chair]);
        row->setVisible(true);
    }
    return true;
}

void PreviousRoundCard::AddText(std::string_view key, Vec2 offset) {
    m_background->add<Label>(lookUp(key), TextStyle{.font = "jianzhong.TTF", .size = 20})
        ->setPosition(m_background->size().center() + offset);
}

void PreviousRoundCard::onTouchEnded(const Touch& touch) {
    if (isOutside(*m_background, touch)) {
        close();
    }
}

} // namespace DDZ
