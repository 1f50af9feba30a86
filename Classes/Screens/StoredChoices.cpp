#include "Classes/Screens/StoredChoices.h"

#include "engine/Engine.h"
#include "engine/storage/Files.h"

#include <array>
#include <limits>

namespace {

constexpr auto kSection = "Type1";
constexpr auto kLastGameKey = "IsXH";
/// A bit per game whose rule word was stored. Files written before it had none: there a stored word of 0 can
/// only be the default, since every word stored then that could be 0 held no option.
constexpr auto kStoredRulesKey = "SavedRules";
constexpr u32 kAnyWord = std::numeric_limits<u32>::max();

struct Keys {
    const char* rules;
    const char* sameIp;
    const char* innings;
};

constexpr std::array<Keys, kLobbyGameCount> kKeys{{
    {"ZIRE_RULE", "ZIRESameIP", "IsXZJS"},
    {"DDH_RULE", "DDHSameIP", "IsDDHJS"},
    {"SRLF_RULE", "SRLFSameIP", "IsSRLFJS"},
    {"SRSF_RULE", "SRSFSameIP", "IsSRSFJS"},
    {"DDZ_RULE", "DDZSameIP", "IsDDZJS"},
}};

const Keys& KeysOf(LobbyGame game) {
    return kKeys[static_cast<std::size_t>(game)];
}

u32 BitOf(LobbyGame game) {
    return 1u << static_cast<unsigned>(game);
}

std::string FilePath() {
    return engine::files().writablePath("UserRecord.dat");
}

} // namespace

StoredChoices::StoredChoices()
    : m_file(engine::PropertyList::read(engine::files(), FilePath())), m_choices(m_file[kSection].asMap()) {
    if (m_choices.empty()) {
        SetDefaults();
    }
}

LobbyGame StoredChoices::GetLastGame() const {
    return static_cast<LobbyGame>(Get(kLastGameKey, kLobbyGameCount - 1, 0));
}

void StoredChoices::SetLastGame(LobbyGame game) {
    m_choices[kLastGameKey] = static_cast<int>(game);
}

std::size_t StoredChoices::GetInnings(LobbyGame game) const {
    return Get(KeysOf(game).innings, kInningsChoices - 1, 0);
}

void StoredChoices::SetInnings(LobbyGame game, std::size_t index) {
    m_choices[KeysOf(game).innings] = index;
}

RuleWords StoredChoices::GetWords(LobbyGame game) const {
    return {Get(KeysOf(game).rules, kAnyWord, 0), Get(KeysOf(game).sameIp, kAnyWord, kAllowSameIp)};
}

bool StoredChoices::HasRules(LobbyGame game) const {
    return (Get(kStoredRulesKey, kAnyWord, 0) & BitOf(game)) != 0 || GetWords(game).rules != 0;
}

void StoredChoices::SetWords(LobbyGame game, RuleWords words) {
    m_choices[kStoredRulesKey] = Get(kStoredRulesKey, kAnyWord, 0) | BitOf(game);
    m_choices[KeysOf(game).rules] = words.rules;
    m_choices[KeysOf(game).sameIp] = words.sameIp;
}

void StoredChoices::Save() {
    m_file[kSection] = m_choices;
    engine::PropertyList::write(FilePath(), m_file);
}

void StoredChoices::SetDefaults() {
    // The file has these four, though the caps are read from the rule words.
    m_choices = {{"IsXZFS", 1}, {"IsSRLFFS", 1}, {"IsSRSFFS", 1}, {"IsDDZFS", 0}};
    SetLastGame(LobbyGame::BloodBattle);
    for (const Keys& keys : kKeys) {
        m_choices.insert({{keys.rules, 0}, {keys.sameIp, kAllowSameIp}, {keys.innings, 0}});
    }
}

u32 StoredChoices::Get(std::string_view key, u32 most, u32 fallback) const {
    const auto entry = m_choices.find(key);
    const std::optional<i64> value = entry == m_choices.end() ? std::nullopt : entry->second.asInt();
    return value && *value >= 0 && *value <= most ? static_cast<u32>(*value) : fallback;
}
