#pragma once

#include "Classes/Screens/GameRule.h"
#include "engine/storage/PropertyList.h"

/// A game's place in the create-room dialog and in "gamerule.json".
enum class LobbyGame { BloodBattle, DDH, TwoSuit, ThreeSuit, Landlord };

inline constexpr std::size_t kLobbyGameCount = 5;
inline constexpr std::size_t kInningsChoices = 3;

/// What the player chose last in the create-room dialog, from "UserRecord.dat". An entry that is missing, of
/// the wrong type or out of range has its default.
class StoredChoices {
public:
    StoredChoices();

    LobbyGame GetLastGame() const;
    void SetLastGame(LobbyGame game);

    /// The index of the innings box.
    std::size_t GetInnings(LobbyGame game) const;
    void SetInnings(LobbyGame game, std::size_t index);

    RuleWords GetWords(LobbyGame game) const;
    /// Whether the game's rule word was ever stored, so that a word of 0 means no option rather than the
    /// defaults.
    bool HasRules(LobbyGame game) const;
    void SetWords(LobbyGame game, RuleWords words);

    /// Writes the file; its entries for others stay as they were.
    void Save();

private:
    void SetDefaults();
    u32 Get(std::string_view key, u32 most, u32 fallback) const;

    engine::ValueMap m_file;
    engine::ValueMap m_choices;
};
