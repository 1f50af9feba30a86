#pragma once

#include "Classes/AppDelegate.h"
#include "Classes/Mahjong/GameScene.h"
#include "desktop/Host.h"
#include "engine/Engine.h"

#include <optional>
#include <sstream>

namespace bench {

/// The whole client in an offscreen window, at a blood-battle table a few tiles before the wall is empty. It
/// is told what a server tells a player who comes back to such a table, and has drawn it.
class LateTable {
public:
    static constexpr Seconds kFrame = 1.0 / 60;

    /// In a window of `pixels`, or of the size that the application opens.
    explicit LateTable(std::optional<engine::Size> pixels = std::nullopt);
    ~LateTable();

    /// Runs a frame as the game does. Returns whether it was drawn.
    bool frame(Seconds elapsed = kFrame);

    /// Raises a tile of the player's hand, or lowers it again.
    void toggleTile();

    /// Starts the clock of the player across the table, who takes that long over a claim.
    void startClock(u32 seconds);

private:
    void advance(Seconds duration);

    std::string m_writableFolder;
    engine::Engine m_engine;
    std::ostringstream m_console;
    desktop::Host m_host{{"阿青"}, desktop::Headset::ofThisMachine(), m_console};
    AppDelegate m_application;
    Mahjong::GameScene* m_scene = nullptr;
};

} // namespace bench
