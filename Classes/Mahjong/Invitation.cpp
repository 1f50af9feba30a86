/*
 * Builds the texts that invite players to a room. Setrule looks up the title and the description,
 * the latter with the rule names that ListRules joins with commas, and cuts each to the same limit
 * in bytes.
 */
#include "Classes/Mahjong/Invitation.h"

#include "Classes/Mahjong/Results/Wording.h"
#include "QDCore/QDText.h"
#include "core/ui/QDDictionary.h"

#include <fmt/format.h>

namespace Mahjong {
namespace {

constexpr std::size_t kMaxTextBytes = 255;

std::string ListRules(const Variant& variant, u32 rules) {
    std::vector<std::string> names{SelfDrawRuleText(rules)};
    // Rules without a cap add no entry here. The self-draw and kong wordings are added in either
    // case, so the list has at least two names.
    if (const std::optional<u16> cap = fanCapOf(rules)) {
        names.push_back(lookUp(fmt::format("@FanNum{}", *cap)));
    }
    names.push_back(KongDiscardRuleText(rules));
    for (const auto& [rule, key] : variant.results.optionalRules) {
        if (rules & rule) {
            names.push_back(lookUp(key));
        }
    }
    return fmt::to_string(fmt::join(names, ","));
}

} // namespace

Table::Invitation Setrule(const Variant& variant, const protocol::RoomInfo& room) {
    const std::string rules = variant.results.invitationListsRules ? ListRules(variant, room.rules) : "";
    return {.roomNumber = room.number,
            .title = std::string(QDText::cut(lookUp(variant.shareTitle, room.number), kMaxTextBytes)),
            .description =
                std::string(QDText::cut(lookUp("@sharedescription", room.totalHands, rules), kMaxTextBytes))};
}

} // namespace Mahjong
