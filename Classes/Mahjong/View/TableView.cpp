/*
 * Assembles the table from its layout and passes table-wide changes on to the seats. The
 * constructor leases the sheets and creates the seats, but their widgets exist only once init has
 * succeeded, so the other methods must wait for it. A chair is turned into a view seat by the
 * caller's mapping, and m_seats is indexed by that view seat.
 */
#include "Classes/Mahjong/View/TableView.h"

#include "engine/ui/Layout.h"

namespace Mahjong {
namespace {

constexpr std::array kSheets{"SharedRes/SparrowCard", "SharedRes/xzmj"};
constexpr std::array kEffectSheets{"SharedRes/xiayu", "SharedRes/dianpao", "SharedRes/guafeng",
                                   "SharedRes/zimo",  "SharedRes/hupai",   "SharedRes/pengpai"};
constexpr int kOwnHandZ = 90;
constexpr float kOwnHandScale = 1.2f;

} // namespace

TableView::TableView(const Variant& variant, ViewOf viewOf)
    : m_variant(variant), m_viewOf(std::move(viewOf)), m_board(variant) {
    for (const char* sheet : kSheets) {
        m_sheets.emplace_back(sheet);
    }
    if (variant.holdsEffectSheets) {
        for (const char* sheet : kEffectSheets) {
            m_sheets.emplace_back(sheet);
        }
    }
    const u16 seats = variant.dialect.seats();
    for (u16 view = 0; view < seats; ++view) {
        // The last view seat falls on the left whatever the table's size; a smaller table leaves
        // out sides at the start of the enum.
        m_seats.emplace_back(variant, SideOf(view, seats));
    }
}

bool TableView::init() {
    // The widgets join the layout's own nodes, so that the layout's z-orders count against theirs.
    engine::Node& table = *addChild(engine::loadLayout("GameZIRE/layout/GameSence.csb"));
    setSize(table.size());

    // Created before the seats, because each seat's Build is handed this one hand.
    m_pHandCard = table.addChild(engine::create<HandCardControl>(), kOwnHandZ);
    m_pHandCard->setScale(kOwnHandScale);
    m_pTimeLayer = table.add<CTimeLayer>(m_variant.dialect.seats());
    const auto build = [&](SeatView& seat) { return seat.Build(table, *m_pHandCard); };
    // The checks run in this order and stop at the first failure, so a false result can leave
    // later seats unbuilt.
    if (!m_pTimeLayer || !m_board.Bind(table) || !std::ranges::all_of(m_seats, build)) {
        return false;
    }

    m_pHandCard->SetChooseCradCallBack([this](Tile tile) { OnChooseCard(tile); });
    m_pTimeLayer->setAnchor(engine::anchor::kCenter);
    m_pTimeLayer->setPosition(size().center() + engine::Vec2{0, m_variant.arrangement.lift});
    m_pTimeLayer->SetTimerVisible(false);
    return true;
}

void TableView::Clear() {
    ForAllSeats(&SeatView::Clear);
    m_pHandCard->ResetControl();
}

void TableView::SetUserFaceTouchEnabled(bool enabled) {
    for (SeatView& seat : m_seats) {
        seat.Panel().SetUserFaceTouchEnabled(enabled);
    }
}

void TableView::SetDiscUser(u16 chair) {
    for (SeatView& seat : m_seats) {
        // Every seat is told, so the old arrow goes without anyone remembering where it was. The
        // kNoChair test must come first, since the mapping may be asked only about real chairs.
        seat.River().SetFlag(chair != kNoChair && &seat == &SeatOf(chair));
    }
}

void TableView::PlayMeldAnimate(const HandState& state, const CMD_S_OperateResult& meld) {
    SeatView& seat = SeatOf(meld.chair);
    switch (MainAction(meld.action)) {
    case ACTION_PENG:
        seat.PlayPengPaiAnimate();
        break;
    case ACTION_GANG:
        // The kind of kong is read from the state, not from the message, which is why the state
        // must hold the meld beforehand.
        state.IsConcealedKong(meld.chair, meld.tile) ? seat.PlayXiYuAnimate() : seat.PlayGaFengAnimate();
        break;
    case ACTION_CHI_HU:
        seat.PlayHuPaiAnimate();
        break;
    default:
        // Leaves before HideOutCards, so an action without a picture here keeps the enlarged
        // discards on show.
        return;
    }
    HideOutCards();
}

void TableView::OnChooseCard(Tile tile) {
    for (SeatView& seat : m_seats) {
        seat.MeldRow().SetCardColor(tile);
        seat.River().SetCardColor(tile);
    }
}

} // namespace Mahjong
