#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A node as large as the screen. It is placed by its corner and scaled about its middle.
class Layer : public Node {
public:
    Layer();
};

/// A layer filled with one colour, whose alpha does not pass on to its children.
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color color = kTransparent) : m_color(color) {}
    ColorLayer(Color color, Size size) : m_color(color) { setSize(size); }

    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }

protected:
    void draw(const Painter& painter) const override;

private:
    Color m_color;
};

/// The root of what the stage shows.
class Scene : public Layer {
public:
    /// A scene that holds `layer`, or nothing when that is null. It replaces its predecessor through black in
    /// `fadeTime`.
    static Ref<Scene> of(Ref<Node> layer, Seconds fadeTime = 0);

    Seconds fadeTime() const { return m_fadeTime; }
    void setFadeTime(Seconds fadeTime) { m_fadeTime = fadeTime; }

private:
    Seconds m_fadeTime = 0;
};

} // namespace engine
