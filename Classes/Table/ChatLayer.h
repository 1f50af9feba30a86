#pragma once

#include "Classes/Table/Options.h"
#include "core/ui/QDDialogLayer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"

namespace Table {

/// One row of the quick phrases.
class ShortMessageItem : public engine::Panel {
public:
    explicit ShortMessageItem(std::string_view layout) : m_layout(layout) {}

    bool init() override;

    void SetShortMessageItem(std::string_view text, int index);
    int GetIndex() const { return m_nIndex; }

private:
    std::string_view m_layout;
    engine::Label* m_pText = nullptr;
    int m_nIndex = 0;
};

/// The grid of expression icons. Each is tagged with its expression number.
class ChatExpression : public engine::Panel {
public:
    explicit ChatExpression(const ChatPanelStyle& style) : Panel({550, 290}), m_style(style) {}

    bool init() override;

    void SetCallBack(std::function<void(int number)> callback) { m_fnCallBack = std::move(callback); }

private:
    void OnExpressionTouched(int number) { engine::notify(m_fnCallBack, number); }

    ChatPanelStyle m_style;
    std::function<void(int)> m_fnCallBack;
};

/// The chat panel. It sends nothing: it posts the player's choice to the table and closes.
class ChatLayer : public QDDialogLayer {
public:
    enum Tab { kPhraseTab, kExpressionTab };

    explicit ChatLayer(const ChatPanelStyle& style) : m_style(style) {}

    bool init() override;

    void SetSelectMenu(int index);

    void onTouchEnded(const engine::Touch& touch) override;
    void onKeyBackClicked() override { close(); }

private:
    void AddTabs();
    bool AddPhrases();
    void AddInput();
    void menuCallback(const engine::Button& item) { SetSelectMenu(item.tag()); }
    void OnEventMenuSelectChanged(int tab);
    void OnListViewCallBackQuickSpeech(const engine::Widget& row);
    void OnEventClickedExpression(int number);
    void OnEventClickedSend();

    ChatPanelStyle m_style;
    engine::Node* m_pPanelBg = nullptr;
    engine::Node* m_pInputBg = nullptr;
    engine::Button* m_pBtnSend = nullptr;
    engine::Menu* m_pTabMenu = nullptr;
    engine::ListView* m_pPhraseList = nullptr;
    ChatExpression* m_pExpressionPanel = nullptr;
    engine::EditBox* m_EditBox = nullptr;
};

} // namespace Table
