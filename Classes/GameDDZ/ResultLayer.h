#pragma once

#include "core/message/Observation.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "protocol/landlord/Messages.h"

namespace DDZ {

/// What the two results share. A result lives as long as its table, which shows and hides it and hears of its
/// buttons by local commands. While it is shown no touch gets past it.
class ResultLayer : public engine::ColorLayer, public NotificationDelegate {
public:
    bool onTouchBegan(const engine::Touch&) override { return true; }

protected:
    ResultLayer(engine::Color veil, int localKey);

    /// Adds the layout in the middle. False when a widget is missing.
    [[nodiscard]] bool Load(std::string_view layout);

    /// The button, or null when it is missing.
    engine::Node* BindButton(std::string_view name, std::function<void()> onClick);

    void ShowRoom(u16 played, u16 total, u32 rules);
    void ShowTimeInfo();
    static engine::Color ColorOfScore(i32 score);

    /// Hides the result and posts `command` to the table.
    void CloseWith(int command);
    static void Post(int command);

    engine::Node* m_layout = nullptr;

private:
    engine::Label* m_date = nullptr;
    engine::Label* m_progress = nullptr;
    engine::Label* m_bombCap = nullptr;
    LocalObservation m_key;
};

} // namespace DDZ
