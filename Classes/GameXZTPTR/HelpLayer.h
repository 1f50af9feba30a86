#pragma once

#include "Classes/Mahjong/Results/HelpLayer.h"

namespace TPTR {

using helpLayerTPTR = Mahjong::ListHelpLayer;

/// A shorter card, which knows only three of the optional rules and shows no fan cap unless the room has one.
class TPTRhelpLayer : public Mahjong::HelpLayer {
public:
    using HelpLayer::HelpLayer;

private:
    static constexpr std::size_t kOptions = 3;

    bool BindOptions() override;
    void ShowOptions(u32 rules) override;

    std::array<engine::Label*, kOptions> m_options{};
    std::array<engine::Vec2, kOptions> m_places; ///< Where the layout has them.
};

} // namespace TPTR
