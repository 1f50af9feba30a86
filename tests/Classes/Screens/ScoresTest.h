#pragma once

#include "Classes/Global/GlobalData.h"
#include "engine/scene/Label.h"
#include "engine/ui/ListView.h"
#include "tests/support/client/ClientTest.h"

#include <gmock/gmock.h>

namespace test {

/// A player in the lobby, and ways to read the list of scores that is on the screen.
class ScoresTest : public ClientTest {
protected:
    using Texts = std::vector<std::string>;

    static const tagGlobalUserData& me() { return *CGlobalData::GetInstance()->GetGlobalUserData(); }

    /// Adds a player to the servers' store and returns the user id.
    u32 addPlayer(const std::string& name, u32 face = 0) {
        return servers->store().signIn(name, servers::Profile::withFace(name, face), 0).userId;
    }

    const std::vector<engine::Widget*>& rows() const { return shown<engine::ListView>()->rows(); }

    /// What the labels below `node` show.
    static Texts textsOf(const engine::Node& node) {
        Texts texts;
        for (const auto& child : node.children()) {
            if (const auto* const label = dynamic_cast<engine::Label*>(child.get());
                label && label->isShown()) {
                texts.push_back(label->text());
            } else if (const auto* const digits = dynamic_cast<engine::DigitLabel*>(child.get())) {
                texts.push_back(digits->text());
            }
            std::ranges::copy(textsOf(*child), std::back_inserter(texts));
        }
        return texts;
    }
    Texts row(std::size_t index) const { return textsOf(*rows().at(index)); }

    void press(std::string_view button) {
        tap(button);
        awaitWeb();
    }

    void openRoom(std::size_t index) {
        tap(*rows().at(index));
        awaitWeb();
    }

    /// Drags the list against its end.
    void pullUp() {
        shown<engine::ListView>()->scrollToEnd();
        drag({640, 200}, {640, 260});
        advance(1);
    }

    static int timesLogged(std::string_view text) {
        return static_cast<int>(std::ranges::count_if(
            logLines(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

} // namespace test
