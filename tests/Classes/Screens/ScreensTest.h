#pragma once

#include "Classes/Global/GlobalData.h"
#include "core/message/QDMessageMGT.h"
#include "core/ui/QDDictionary.h"
#include "engine/ui/Button.h"
#include "engine/ui/WebView.h"
#include "tests/support/client/ClientTest.h"

namespace test {

class ScreensTest : public ClientTest {
protected:
    using ClientTest::ClientTest;

    static const tagGlobalUserData& user() { return *CGlobalData::GetInstance()->GetGlobalUserData(); }

    /// Hands the screens a message that the real servers never send.
    void deliver(TCP_Command command, ByteView body) {
        QDMessageMGT::GetInstance()->postNetWorkMessage(command, body);
        step();
    }

    /// Until the answers to what has been asked are in.
    void settle() {
        advance(0.2);
        ASSERT_TRUE(advanceUntil([this] { return !isLoading(); }));
    }

    /// Until the create-room server has named the room's server, a moment before the client connects there.
    void awaitRoomAddress() {
        ASSERT_TRUE(advanceUntil([this] { return isLoading(); }));
        ASSERT_TRUE(advanceUntil([this] { return !isLoading(); }));
    }

    /// Until the servers have seated the player.
    [[nodiscard]] bool getsSeated() {
        return advanceUntil([this] { return room() != nullptr; });
    }

    /// Waits for the page, which may come from a server.
    [[nodiscard]] bool showsPageWith(std::string_view text) {
        return advanceUntil([&] {
            const auto* const page = shown<engine::WebView>();
            return page && page->text().find(text) != std::string::npos;
        });
    }
};

} // namespace test
