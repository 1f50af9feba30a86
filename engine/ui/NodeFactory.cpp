#include "engine/ui/NodeFactory.h"

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PropertyReader.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

TextStyle textStyle(PropertyReader& read) {
    TextStyle style;
    style.font = read.text("font");
    style.size = read.number("font-size").value_or(style.size);
    style.color = read.color("color").value_or(style.color);
    style.outline = read.number("outline").value_or(0);
    style.outlineColor = read.color("outline-color").value_or(style.outlineColor);
    style.box = read.size("box").value_or(Size());
    style.align = static_cast<HAlign>(read.choice("align", {"left", "center", "right"}));
    style.verticalAlign = static_cast<VAlign>(read.choice("valign", {"top", "center", "bottom"}));
    style.maxWidth = read.number("max-width").value_or(0);
    return style;
}

template <typename T>
Ref<T> withPicture(Ref<T> sprite, PropertyReader& read) {
    if (const std::string picture = read.text("picture"); !picture.empty()) {
        sprite->setPicture(picture);
    }
    return sprite;
}

template <typename T>
Ref<T> withFill(Ref<T> panel, PropertyReader& read) {
    panel->setColor(read.color("fill").value_or(kTransparent));
    return withPicture(std::move(panel), read);
}

Ref<Node> makeDigits(PropertyReader& read) {
    const std::string strip = read.text("picture");
    const auto digits = read.has("characters") ? create<DigitLabel>(strip, read.text("characters"))
                                               : create<DigitLabel>(strip);
    digits->setSpacing(read.number("spacing").value_or(0));
    digits->setText(read.text("text"));
    return digits;
}

Ref<Node> makeButton(PropertyReader& read) {
    const auto button = create<Button>(
        ButtonPictures{read.text("picture"), read.text("pressed-picture"), read.text("disabled-picture")});
    TextStyle style = textStyle(read);
    button->setTitleOffset(read.point("text-offset").value_or(Vec2()));
    if (read.has("text")) {
        button->title().setStyle(std::move(style));
        button->title().setText(read.text("text"));
    }
    return button;
}

Ref<Node> makeCheckBox(PropertyReader& read) {
    const auto box = create<CheckBox>(read.text("picture"), read.text("checked-picture"));
    box->setChecked(read.flag("checked").value_or(false));
    return box;
}

Ref<Node> makeSlider(PropertyReader& read) {
    const auto slider =
        create<Slider>(read.text("picture"), read.text("fill-picture"), read.text("thumb-picture"));
    slider->setPercent(read.integer("percent").value_or(0));
    return slider;
}

Ref<Node> makeNode(std::string_view type, PropertyReader& read) {
    using Maker = Ref<Node> (*)(PropertyReader&);
    static const std::map<std::string_view, Maker> kMakers{
        {"Node", [](PropertyReader&) { return create<Node>(); }},
        {"Sprite", [](PropertyReader& r) -> Ref<Node> { return withPicture(create<Sprite>(), r); }},
        {"Label", [](PropertyReader& r) -> Ref<Node> { return create<Label>(r.text("text"), textStyle(r)); }},
        {"Digits", makeDigits},
        {"Image", [](PropertyReader& r) -> Ref<Node> { return withPicture(create<ImageView>(), r); }},
        {"Panel", [](PropertyReader& r) -> Ref<Node> { return withFill(create<Panel>(), r); }},
        {"Button", makeButton},
        {"CheckBox", makeCheckBox},
        {"Slider", makeSlider},
        {"List",
         [](PropertyReader& r) -> Ref<Node> {
             return withFill(create<ListView>(Size(), r.number("gap").value_or(0)), r);
         }},
    };
    const auto maker = kMakers.find(type);
    return maker == kMakers.end() ? nullptr : maker->second(read);
}

void setUpBox(Node& node, PropertyReader& read) {
    const std::optional<Size> size = dynamic_cast<Label*>(&node) ? std::nullopt : read.size("size");
    auto* const sprite = dynamic_cast<Sprite*>(&node);
    if (size) {
        sprite ? sprite->setFixedSize(*size) : node.setSize(*size);
    }
    if (sprite) {
        sprite->setBorders(read.insets("slice").value_or(Insets()));
    }
}

void setUpNode(Node& node, PropertyReader& read) {
    node.setPosition(read.point("at").value_or(Vec2()));
    node.setAnchor(read.anchor("anchor").value_or(node.anchor()));
    node.setScale(read.factors("scale").value_or(Vec2{1, 1}));
    node.setRotation(read.number("rotation").value_or(0));
    node.setOpacity(static_cast<u8>(std::clamp(read.integer("opacity").value_or(255), 0, 255)));
    node.setTint(read.color("tint").value_or(kWhite));
    node.setZOrder(read.integer("z").value_or(0));
    node.setTag(read.integer("tag").value_or(0));
    node.setVisible(!read.flag("hidden").value_or(false));
    node.setClipping(read.flag("clip").value_or(node.isClipping()));
}

void setUpWidget(Widget& widget, PropertyReader& read) {
    widget.setTouchable(read.flag("touchable").value_or(widget.isTouchable()));
    widget.setEnabled(!read.flag("disabled").value_or(false));
    widget.setPressScale(read.number("press-scale").value_or(1));
    if (const std::optional<Insets> reach = read.insets("reach")) {
        widget.setReach(*reach);
    }
}

void addChild(Node& parent, const NodePlan& plan) {
    Ref<Node> child = buildNode(plan, parent.size());
    auto* const list = dynamic_cast<ListView*>(&parent);
    if (!list) {
        parent.addChild(std::move(child));
    } else if (!list->addRow(std::dynamic_pointer_cast<Widget>(child))) {
        reportLayoutMistake(plan.origin, "a list's row must be a widget");
    }
}

} // namespace

Ref<Node> buildNode(const NodePlan& plan, Size parentSize) {
    PropertyReader read(plan, parentSize);
    const Ref<Node> node = makeNode(plan.type, read);
    if (!node) {
        reportLayoutMistake(plan.origin, "unknown type " + plan.type);
        return nullptr;
    }
    node->setName(plan.name);
    setUpBox(*node, read);
    setUpNode(*node, read);
    if (auto* const widget = dynamic_cast<Widget*>(node.get())) {
        setUpWidget(*widget, read);
    }
    read.reportUnread();
    for (const NodePlan& child : plan.children) {
        addChild(*node, child);
    }
    return node;
}

void reportLayoutMistake(std::string_view origin, std::string_view mistake) {
    QDLog::write(QDLog::Kind::MissingResource, fmt::format("{}: {}", origin, mistake));
}

} // namespace engine
