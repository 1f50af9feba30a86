#include "Classes/Screens/RankListLayer.h"

#include "Classes/Global/GlobalData.h"
#include "Classes/PlatForm/PlatformSocket.h"
#include "Classes/Screens/RankItem.h"
#include "Classes/WebService/QDImagicDownManager.h"
#include "Classes/WebService/QDWebServicceHeader.h"
#include "Classes/WebService/ScoreEntries.h"
#include "QDCore/QDText.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "engine/Engine.h"
#include "engine/ui/Menu.h"
#include "protocol/Web.h"

namespace {

using protocol::RankPeriod;

struct Tab {
    std::string_view picture;
    float x;
    RankPeriod period;
};

constexpr std::array kTabs{Tab{"Btn_today", 377, RankPeriod::Today}, Tab{"Btn_weeks", 574, RankPeriod::Week},
                           Tab{"Btn_month", 771, RankPeriod::Month}};
constexpr float kTabY = 553;

constexpr std::size_t kMaxAwardTextSize = 127;

u32 OwnUserId() {
    return CGlobalData::GetInstance()->GetGlobalUserData()->userId;
}

} // namespace

bool RankListLayer::init() {
    dim();
    engine::Widget* award = nullptr;
    engine::Node* avatar = nullptr;
    engine::ListView* list = nullptr;
    if (!(LoadLayout("layout/RankList.csb", "Button_close") && bind(m_panel, "ranklistbk_1") &&
          bind(award, "Button_1") && bind(avatar, "Image_userface") && bind(list, "List_ranks"))) {
        return false;
    }
    award->onClick([this] { ShowAward(); });
    QDImagicDownManager::GetInstance()->addDown(
        avatar, CGlobalData::GetInstance()->GetThirdPartyUserInfo().headimgurl, OwnUserId());

    m_ranks.emplace(*list,
                    Pager::Source{.request = [this](int page) { return PageRequest(page); },
                                  .entriesOf = [](const QDJson& reply) { return reply["data"]; },
                                  .createRow = [this](const QDJson& entry) { return CreateRow(entry); }});
    AddTabs();
    SelectTab(*m_tabs->items().front());
    return true;
}

void RankListLayer::AddTabs() {
    m_tabs = add<engine::Menu>();
    for (const Tab& tab : kTabs) {
        const std::string base = fmt::format("image/lobby/ranking/{}", tab.picture);
        m_tabs
            ->addItem({base + "1.png", base + ".png", base + ".png"}, {tab.x, kTabY},
                      static_cast<int>(tab.period))
            ->setName(std::string(tab.picture));
    }
    m_tabs->onChosen([this](const engine::Button& tab) { SelectTab(tab); });
}

void RankListLayer::SelectTab(const engine::Button& tab) {
    if (m_tabs->select(tab)) {
        m_rowCount = 0;
        m_ownRank = kUnranked;
        m_ranks->Restart();
    }
}

int RankListLayer::RankType() const {
    return m_tabs->selected()->tag();
}

std::string RankListLayer::PageRequest(int page) const {
    QDWebServicceHeader header;
    header.SetReqFunction(protocol::kQueryRankList);
    header.AddParamenters("PageSize", Pager::kPageSize);
    header.AddParamenters("Type", RankType());
    header.AddParamenters("PageIndex", page);
    std::string request = header.ToString();
    QDLog::debug("QueryRankList:{}", request);
    return request;
}

engine::Ref<engine::Widget> RankListLayer::CreateRow(const QDJson& entry) {
    const std::optional<tagRankInfo> info = tagRankInfo::Parse(entry, m_rowCount + 1);
    const engine::Ref<RankItem> row = info ? engine::create<RankItem>() : nullptr;
    if (row) {
        row->SetRankInfo(*info);
        m_rowCount = info->rank;
        if (std::cmp_equal(info->userId, OwnUserId())) {
            m_ownRank = info->rank;
        }
    }
    return row;
}

void RankListLayer::ShowAward() const {
    const std::string text =
        lookUp("@GetRankAward", lookUp(fmt::format("@RankType{}", RankType())), m_ownRank, lookUp("@kefu"));
    QDMessageMGT::GetInstance()->popupMessageBox(QDText::cut(text, kMaxAwardTextSize));
}

void RankListLayer::onTouchEnded(const engine::Touch& touch) {
    if (isOutside(*m_panel, touch)) {
        close();
    }
}

void RankListLayer::CloseSocket() {
    engine::scheduler().post([] { PlatformSocket::GetInstance()->DisconnectLogonServer(); });
}
