#pragma once

#include "engine/ui/Widget.h"

namespace engine {

/// A percentage from left to right. Its own picture is the track. Untouchable, it is a progress bar.
class Slider : public Widget {
public:
    /// `fill` covers the track as far as the percentage goes, sliced like the track; `thumb` may be empty.
    Slider(std::string_view track, std::string_view fill, std::string_view thumb = "");

    int percent() const { return m_percent; }

    /// Kept within 0 to 100.
    void setPercent(int percent);

    /// Hears the player's changes, not those of `setPercent`.
    void onChanged(std::function<void(int percent)> handler) { m_onChanged = std::move(handler); }

protected:
    void handleTouch(TouchPhase phase, const Touch& touch) override;
    void onSizeChanged() override;
    void draw(const Painter& painter) const override;

private:
    float filledWidth() const;

    Picture m_fill;
    Picture m_thumb;
    std::function<void(int)> m_onChanged;
    int m_percent = 0;
};

} // namespace engine
