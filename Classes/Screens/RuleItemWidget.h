#pragma once

#include "Classes/Screens/GameRule.h"
#include "engine/ui/Button.h"

/// One option of a game: a tick box and its caption, which can be touched as well.
class RuleItemWidget : public engine::Node {
public:
    void SetItem(const tagRuleItem& item);

    /// 0 while the option is not ticked.
    u32 GetCode() const { return m_box->isChecked() ? m_code : 0; }
    RuleType GetRuleType() const { return m_ruleType; }

    /// Its tag is the option's group.
    engine::CheckBox& GetCheckBox() const { return *m_box; }

private:
    void RectifyControl();

    engine::CheckBox* m_box = nullptr;
    engine::Label* m_caption = nullptr;
    u32 m_code = 0;
    RuleType m_ruleType = RuleType::Rule;
};

/// The options of one game.
class RuleOptionArea : public engine::Node {
public:
    void Fill(const std::vector<tagRuleItem>& options);

    bool IsEmpty() const { return m_options.empty(); }
    RuleWords GetWords() const;

private:
    void OnRadioToggled(engine::CheckBox& touched);

    std::vector<RuleItemWidget*> m_options;
    std::vector<engine::CheckBox*> m_radioBoxes;
};
