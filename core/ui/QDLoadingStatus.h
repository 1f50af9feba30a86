#pragma once

#include "engine/scene/Sprite.h"

/// A picture that turns in the middle of the screen. While it is enabled nothing can be touched, not even a
/// message box.
class QDLoadingStatus : public engine::Node {
public:
    static engine::Ref<QDLoadingStatus> create(std::string_view image);

    explicit QDLoadingStatus(std::string_view image);

    void setImage(std::string_view image) { m_sprite->setPicture(image); }
    void setEnabled(bool enabled);
    void setTouchEnabled(bool enabled);

    bool onTouchBegan(const engine::Touch&) override { return true; }
    bool onWheel(engine::Vec2, float) override { return true; }

protected:
    void onExit() override { setTouchEnabled(false); }

private:
    engine::Sprite* m_sprite;
};
