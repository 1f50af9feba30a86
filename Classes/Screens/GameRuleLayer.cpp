/*
 * Shows one local page of rules at a time beside a row of tabs. init() makes the web view and then
 * the menu, because SelectTab() uses both, and finally selects the first tab itself so that a page
 * is there from the start. Later choices reach the same SelectTab() through the menu's callback.
 */
#include "Classes/Screens/GameRuleLayer.h"

#include "engine/ui/Menu.h"
#include "engine/ui/WebView.h"

#include <array>

namespace {

struct Tab {
    std::string_view picture;
    float x;
    int tag; ///< The index of its page.
};

// The tags do not follow the order on the screen: the second tab, Btn_srlf, has tag 2 and so opens
// the third page, sanrenliangfang.html.
constexpr std::array kTabs{Tab{"Btn_zire", 147, 0}, Tab{"Btn_srlf", 396, 2}, Tab{"Btn_srsf", 645, 1},
                           Tab{"Btn_ddh", 893, 3}, Tab{"Btn_ddz", 1142, 4}};
constexpr float kTabY = 535;

constexpr std::array kPages{"zire.html", "sanrensanfang.html", "sanrenliangfang.html", "ddh.html",
                            "doudizhu.html"};
constexpr engine::Size kPageSize{1220, 460};
constexpr engine::Vec2 kPagePosition{645, 270};

} // namespace

bool GameRuleLayer::init() {
    if (!LoadLayout("layout/GameRuleLayer.csb", "Button_1")) {
        return false;
    }
    m_page = add<engine::WebView>(kPageSize);
    m_page->setPosition(kPagePosition);

    m_tabs = add<engine::Menu>();
    for (const Tab& tab : kTabs) {
        const std::string base = fmt::format("PlatFormRes/image/lobby/rules/{}", tab.picture);
        m_tabs->addItem({base + ".png", base + ".png", base + "1.png"}, {tab.x, kTabY}, tab.tag)
            ->setName(std::string(tab.picture));
    }
    m_tabs->onChosen([this](const engine::Button& tab) { SelectTab(tab); });
    SelectTab(*m_tabs->items().front());
    return true;
}

void GameRuleLayer::SelectTab(const engine::Button& tab) {
    if (m_tabs->select(tab)) {
        // at() throws for a tag beyond kPages, so a new tab needs its page as well.
        m_page->loadFile(fmt::format("OtherRes/UserAgreement/{}", kPages.at(tab.tag())));
    }
}
