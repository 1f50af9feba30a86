#pragma once

#include "QDCore/QDTypes.h"
#include "engine/base/Geometry.h"

#include <string>
#include <string_view>

/// Which word an option's code goes into.
enum class RuleType { SameIp = 0, Rule = 1 };

/// What a room is created with, besides its innings.
struct RuleWords {
    u32 rules = 0;
    u32 sameIp = 0;

    bool operator==(const RuleWords&) const = default;
};

/// The same-IP word that lets players of one address sit together.
inline constexpr u32 kAllowSameIp = 1;

/// One option of a game.
struct tagRuleItem {
    static constexpr int kNoGroup = 0;
    static constexpr int kOptionalGroup = 3; ///< The radio group that may also be left without a tick.

    u32 code = 0;
    std::string des;
    engine::Vec2 position;
    RuleType ruletype = RuleType::Rule;
    bool UseRadio = false;
    bool ticked = false;
    bool enable = false;
    int group = kNoGroup;
};

/// One game of "gamerule.json".
struct tagGameRule {
    std::string gamename;
    u16 gameid = 0;
    int CellTimes = 0; ///< The innings that one room card adds.
    std::vector<tagRuleItem> options;

    /// Null changes nothing.
    void SetData(const tagGameRule* other);

    /// The options, ticked as they were when they made `words`. Until a rule word has been stored
    /// (`rulesStored`), the game's defaults hold; a stored word of 0 clears every option it could hold.
    std::vector<tagRuleItem> OptionsFor(RuleWords words, bool rulesStored) const;
};

/// The games of a "gamerule.json", in its order; empty when it is damaged.
std::vector<tagGameRule> ParseGameRules(std::string_view json);
