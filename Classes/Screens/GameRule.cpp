/*
 * Reads games and their options from a rule document and ticks the options to match stored words.
 * ParseGameRules builds each game through ReadGame and ReadOption; OptionsFor then works on a
 * copy, so that the defaults read from the document survive.
 */
#include "Classes/Screens/GameRule.h"

#include "QDCore/QDJson.h"
#include "QDCore/QDLog.h"

namespace {

constexpr std::size_t kMaxGames = 20;

tagRuleItem ReadOption(const QDJson& option) {
    // A missing value counts as 0 or false, so an option without a "ruletype" becomes SameIp and
    // not the Rule that tagRuleItem starts with.
    const auto number = [&](std::string_view name) { return option[name].asInt().value_or(0); };
    const auto flag = [&](std::string_view name) { return option[name].asBool().value_or(false); };
    return {
        .code = option["code"].asInt<u32>().value_or(0),
        .des = option["des"].asString().value_or(""),
        .position = {static_cast<float>(number("x")), static_cast<float>(number("y"))},
        .ruletype = static_cast<RuleType>(number("ruletype")),
        .UseRadio = flag("UseRadio"),
        .ticked = flag("default"),
        .enable = flag("enable"),
        .group = number("class"),
    };
}

tagGameRule ReadGame(u16 id, const QDJson& game) {
    tagGameRule rule{game["gamename"].asString().value_or(""), id, game["CellTimes"].asInt().value_or(0), {}};
    for (const QDJson& option : game["rulearray"].elements()) {
        rule.options.push_back(ReadOption(option));
    }
    return rule;
}

bool NeedsOneTick(int group) {
    return group != tagRuleItem::kNoGroup && group != tagRuleItem::kOptionalGroup;
}

void TickAlone(std::vector<tagRuleItem>& options, const tagRuleItem& chosen) {
    for (tagRuleItem& option : options) {
        if (option.group == chosen.group) {
            // Compared by address, so `chosen` must be an element of `options`. In a group that
            // needs a tick, the ticked option is disabled and cannot be cleared.
            option.ticked = &option == &chosen;
            option.enable = !option.ticked || !NeedsOneTick(option.group);
        }
    }
}

} // namespace

void tagGameRule::SetData(const tagGameRule* other) {
    if (other) {
        *this = *other;
    }
}

std::vector<tagRuleItem> tagGameRule::OptionsFor(RuleWords words, bool rulesStored) const {
    std::vector<tagRuleItem> restored = options;
    for (tagRuleItem& option : restored) {
        const bool chosen = (words.rules & option.code) != 0;
        if (option.ruletype == RuleType::SameIp) {
            option.ticked = option.ticked && (option.code != kAllowSameIp || (words.sameIp & kAllowSameIp));
        } else if (chosen && option.group != tagRuleItem::kNoGroup) {
            // This changes other elements during the loop but not the vector's size, so the
            // iteration stays valid. If codes 4 (the default) and 8 share group 1, a word of 8
            // moves the tick to 8.
            TickAlone(restored, option);
        } else if (rulesStored && !NeedsOneTick(option.group)) {
            // Groups that need a tick are left out: a stored word of 0 keeps their default instead
            // of leaving them without one.
            option.ticked = chosen;
        }
    }
    return restored;
}

std::vector<tagGameRule> ParseGameRules(std::string_view json) {
    const QDJson document = QDJson::parse(json);
    if (!document && !json.empty()) {
        QDLog::error("json error : {}", QDJson::errorIn(json));
    }
    std::vector<QDJson> elements = document["gamerule"].elements();
    elements.resize(std::min(elements.size(), kMaxGames));

    std::vector<tagGameRule> games;
    for (const QDJson& game : elements) {
        // A game without an ID that fits u16 is left out, and those behind it move up one
        // position.
        if (const auto id = game["gameid"].asInt<u16>()) {
            games.push_back(ReadGame(*id, game));
        }
    }
    return games;
}
