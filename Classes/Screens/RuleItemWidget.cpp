#include "Classes/Screens/RuleItemWidget.h"

namespace {

constexpr float kCaptionSize = 34;
constexpr engine::Color kCaptionColor{80, 32, 0};

} // namespace

void RuleItemWidget::SetItem(const tagRuleItem& item) {
    removeAllChildren();
    m_code = item.code;
    m_ruleType = item.ruletype;

    const std::string folder = "image/lobby/createroom/";
    m_box = item.UseRadio && item.group != tagRuleItem::kOptionalGroup
                ? add<engine::CheckBox>(folder + "checkbox_void.png", folder + "checkbox_full.png")
                : add<engine::CheckBox>(folder + "cr_check_bg.png", folder + "createroom_check.png");
    m_box->setTag(item.group);
    m_box->setChecked(item.ticked);
    m_box->setTouchable(item.enable);

    engine::TextStyle style;
    style.font = "Fonts/jianzhong.TTF";
    style.size = kCaptionSize;
    style.color = kCaptionColor;
    m_caption = add<engine::Label>(item.des, style);
    RectifyControl();
}

void RuleItemWidget::RectifyControl() {
    const engine::Size box = m_box->size();
    const engine::Size caption = m_caption->size();
    setSize({box.width + caption.width, std::max(box.height, caption.height)});
    m_box->setAnchor(engine::anchor::kBottomLeft);
    m_box->setReach({.right = caption.width});
    m_caption->setAnchor(engine::anchor::kLeft);
    m_caption->setPosition({box.width, size().height / 2});
}

void RuleOptionArea::Fill(const std::vector<tagRuleItem>& options) {
    removeAllChildren();
    m_options.clear();
    m_radioBoxes.clear();
    for (const tagRuleItem& option : options) {
        RuleItemWidget* const widget = m_options.emplace_back(add<RuleItemWidget>());
        widget->SetItem(option);
        widget->setName(option.des);
        widget->setPosition(option.position);
        if (option.UseRadio) {
            engine::CheckBox* const box = m_radioBoxes.emplace_back(&widget->GetCheckBox());
            box->onToggled([this, box](bool) { OnRadioToggled(*box); });
        }
    }
}

RuleWords RuleOptionArea::GetWords() const {
    RuleWords words;
    for (const RuleItemWidget* option : m_options) {
        if (option->GetRuleType() == RuleType::Rule) {
            words.rules |= option->GetCode();
        } else if (option->GetRuleType() == RuleType::SameIp) {
            words.sameIp |= option->GetCode();
        }
    }
    return words;
}

void RuleOptionArea::OnRadioToggled(engine::CheckBox& touched) {
    if (!touched.isChecked()) {
        return;
    }
    for (engine::CheckBox* box : m_radioBoxes) {
        if (box->tag() == touched.tag()) {
            box->setChecked(box == &touched);
            box->setTouchable(box != &touched || box->tag() == tagRuleItem::kOptionalGroup);
        }
    }
}
