#pragma once

#include "Classes/Mahjong/Results/ResultStyle.h"

namespace engine {
class Label;
}

/// A room's rules and a hand's outcome in the player's words.
namespace Mahjong {

std::string SelfDrawRuleText(u32 rules);
std::string KongDiscardRuleText(u32 rules);

/// Shows the fan cap on `label`; rules without one leave it as it is.
void ShowFanCap(engine::Label& label, u32 rules);

/// Gives each of `names` that `rules` have the next of `slots`, and hides the slots that are left.
void ShowOptionalRules(std::span<engine::Label* const> slots, BitNames names, u32 rules);

/// What a chair scored or paid for, with commas between.
std::string TermsOf(const tagOneResultData& row, const ResultStyle& style);

} // namespace Mahjong
