#include "Classes/Table/ChatLayer.h"

#include "Classes/Global/GlobalOption.h"
#include "Classes/Table/Expressions.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDEditbox.h"
#include "engine/ui/Layout.h"

namespace Table {

namespace {

constexpr engine::Size kIconSize{140, 130};
constexpr float kIconScale = 0.8f;
constexpr int kIconsPerRow = 5;
constexpr int kMaxTypedCharacters = 24;

void PostToTable(int command, const auto& payload) {
    QDMessageMGT::GetInstance()->postLocalMessage(LOCAL_KEY_GAME_SCENE, command, payload);
}

} // namespace

bool ShortMessageItem::init() {
    setSize(addChild(engine::loadLayout(m_layout))->size());
    setTouchable(true);
    return bind(m_pText, "Text_1");
}

void ShortMessageItem::SetShortMessageItem(std::string_view text, int index) {
    m_pText->setText(text);
    m_nIndex = index;
}

bool ChatExpression::init() {
    int index = 0;
    for (const Expression& expression : ListExpressions()) {
        const auto [row, column] = std::div(index++, kIconsPerRow);
        auto* const icon = add<engine::ImageView>("plist/mainbg/" + expression.name + ".png");
        icon->setFixedSize(kIconSize);
        icon->setScale(kIconScale);
        icon->setAnchor(engine::anchor::kBottom);
        icon->setPosition(m_style.firstExpression +
                          engine::Vec2{static_cast<float>(column) * m_style.expressionSpacing,
                                       static_cast<float>(-row) * kIconSize.height});
        icon->setTag(expression.number);
        icon->setTouchable(true);
        icon->onClick([this, icon] { OnExpressionTouched(icon->tag()); });
    }
    return true;
}

bool ChatLayer::init() {
    setLayerColor(m_style.veil);
    addChild(engine::loadLayout(m_style.layout));
    if (!bind(m_pPanelBg, "IMBK_1") || !bind(m_pInputBg, "IMinputbk_2") || !bind(m_pBtnSend, "Button_1") ||
        !AddPhrases()) {
        return false;
    }
    m_pExpressionPanel = add<ChatExpression>(m_style);
    m_pExpressionPanel->setPosition(m_style.grid);
    m_pExpressionPanel->SetCallBack([this](int number) { OnEventClickedExpression(number); });
    AddTabs();
    AddInput();
    SetSelectMenu(kPhraseTab);
    return true;
}

void ChatLayer::AddTabs() {
    m_pTabMenu = add<engine::Menu>();
    m_pTabMenu->onChosen([this](const engine::Button& item) { menuCallback(item); });
    const auto addTab = [this](std::string_view picture, engine::Vec2 position, Tab tab) {
        const std::string base = fmt::format("{}{}", m_style.tabFolder, picture);
        m_pTabMenu->addItem({base + ".png", base + "1.png", base + "1.png"}, position, tab)
            ->setName(std::string(picture));
    };
    addTab("shortmessage", m_style.phraseTab, kPhraseTab);
    addTab("buttonExpression", m_style.expressionTab, kExpressionTab);
}

bool ChatLayer::AddPhrases() {
    m_pPhraseList = add<engine::ListView>(m_style.phraseList.size(), m_style.phraseGap);
    m_pPhraseList->setPosition(m_style.phraseList.origin());
    m_pPhraseList->onRowClicked([this](const engine::Widget& row) { OnListViewCallBackQuickSpeech(row); });
    int index = 0;
    for (const std::string& phrase : CGlobalOption::GetInstance()->getQuickSpeechList()) {
        auto* const row = m_pPhraseList->addRow(engine::create<ShortMessageItem>(m_style.rowLayout));
        if (!row) {
            return false;
        }
        row->SetShortMessageItem(phrase, index++);
    }
    return true;
}

void ChatLayer::AddInput() {
    QDEditbox input;
    CreateQDEditBox(&input, m_style.input, "", EditBoxType::Text, m_style.inputSize);
    input.setEditProperty(m_style.input, engine::kBlack, m_style.inputFontSize, "jianzhong.TTF",
                          kMaxTypedCharacters);
    m_EditBox = addChild(input.getEditBox());
    m_pBtnSend->onClick([this] { OnEventClickedSend(); });
    m_EditBox->onReturn([this] { OnEventClickedSend(); });
}

void ChatLayer::SetSelectMenu(int index) {
    if (m_pTabMenu->select(index)) {
        OnEventMenuSelectChanged(index);
    }
}

void ChatLayer::OnEventMenuSelectChanged(int tab) {
    m_pPhraseList->setVisible(tab == kPhraseTab);
    m_pExpressionPanel->setVisible(tab == kExpressionTab);
    const bool typing = tab == kPhraseTab || m_style.typesOnBothTabs;
    m_pInputBg->setVisible(typing);
    m_pBtnSend->setVisible(typing);
    m_EditBox->setVisible(typing);
}

void ChatLayer::OnListViewCallBackQuickSpeech(const engine::Widget& row) {
    PostToTable(LOCAL_CMD_QUICK_SPEECH, static_cast<const ShortMessageItem&>(row).GetIndex());
    close();
}

void ChatLayer::OnEventClickedExpression(int number) {
    PostToTable(LOCAL_CMD_EXPRESSION, number);
    close();
}

void ChatLayer::OnEventClickedSend() {
    const std::string text = m_EditBox->text();
    if (!text.empty()) {
        PostToTable(LOCAL_CMD_CHAT_TEXT, viewBytes(text.data(), text.size()));
        close();
    }
}

void ChatLayer::onTouchEnded(const engine::Touch& touch) {
    if (isOutside(*m_pPanelBg, touch)) {
        close();
    }
}

} // namespace Table
