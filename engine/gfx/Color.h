#pragma once

#include "QDCore/QDTypes.h"

namespace engine {

struct Color {
    u8 r = 0;
    u8 g = 0;
    u8 b = 0;
    u8 a = 255;

    friend constexpr bool operator==(Color, Color) = default;

    /// Filters one colour through the other; white changes nothing.
    friend constexpr Color operator*(Color x, Color y) {
        return {product(x.r, y.r), product(x.g, y.g), product(x.b, y.b), product(x.a, y.a)};
    }

    constexpr Color withAlpha(u8 alpha) const { return {r, g, b, alpha}; }
    constexpr Color premultiplied() const { return *this * Color{a, a, a}; }

    constexpr Color unpremultiplied() const {
        const auto restore = [this](u8 value) { return static_cast<u8>(value >= a ? 255 : value * 255 / a); };
        return a == 0 || a == 255 ? *this : Color{restore(r), restore(g), restore(b), a};
    }

    static constexpr u8 product(u8 x, u8 y) { return static_cast<u8>((x * y + 127) / 255); }
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kTransparent{0, 0, 0, 0};

/// How a plain colour is laid over what is behind it.
enum class Blend {
    Alpha,        ///< Source alpha, one minus source alpha.
    Premultiplied ///< One, one minus source alpha.
};

} // namespace engine
