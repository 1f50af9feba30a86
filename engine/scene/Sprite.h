#pragma once

#include "engine/gfx/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

/// A picture, anchored at its centre. It takes the size of its picture until it is given a fixed size.
class Sprite : public Node {
public:
    Sprite();
    /// `name` is a sheet's frame or a file; see Pictures::get.
    explicit Sprite(std::string_view name);

    void setPicture(std::string_view name);
    void setPicture(Picture picture);
    const Picture& picture() const { return m_picture; }

    /// The name by which the picture was set; empty when it was set directly.
    const std::string& pictureName() const { return m_pictureName; }

    /// Stretches this and every later picture to `size`.
    void setFixedSize(Size size);

    /// Makes it a nine-slice sprite: these borders keep their size when the picture is stretched.
    void setBorders(Insets borders) { m_borders = borders; }
    Insets borders() const { return m_borders; }

    /// The same by the part that stretches, measured from the picture's top left.
    void setCapInsets(Rect middle);

protected:
    void draw(const Painter& painter) const override;

private:
    Picture m_picture;
    std::string m_pictureName;
    Insets m_borders;
    bool m_sizeIsFixed = false;
};

/// A picture that shows as a clock's hand sweeps over it.
class RadialProgress : public Sprite {
public:
    using Sprite::Sprite;

    float percent() const { return m_percent; }
    void setPercent(float percent) { m_percent = std::clamp(percent, 0.0f, 100.0f); }
    void setClockwise(bool clockwise) { m_clockwise = clockwise; }

    /// The action, to be run on this node, that goes from one percentage to another.
    Action sweep(Seconds duration, float from, float to);

protected:
    void draw(const Painter& painter) const override;

private:
    float m_percent = 0;
    bool m_clockwise = true;
};

} // namespace engine
