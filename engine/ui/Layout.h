#pragma once

#include "engine/scene/Node.h"

/// A layout file (".csb") is a tree of nodes, one a line: its type, its name unless it needs none, and its
/// properties. A child is indented further than its parent, with spaces. A file has one root.
///
///     # A comment runs from a "#" that begins a word to the end of the line.
///     style body font-size=28 color=#6b3a16 anchor=left
///
///     Node Root size=700,460
///       Image Img_Bg picture=ui/panel.png size=700,460 slice=64 at=50%,50%
///       Button Btn_Close picture=ui/close.png at=678,438 press-scale=0.9
///       Node Seat1 at=60,300
///         Label Text_Name style=body text="玩家 1"
///       Node Seat2 like=Seat1 at=60,240 hidden
///
/// A name or a value with spaces stands in double quotes; in a text, \n is a line break, \" a quote and \\ a
/// backslash. A colour is #rrggbb or #rrggbbaa. A flag stands alone, and `flag=no` turns it off; a node whose
/// first property is a flag needs a name. Of a property that is given twice the last counts.
///
/// Against repetition:
///
///     style NAME PROPERTIES   names some properties, for `style=NAME` in later lines
///     import FILE             reads the styles of another file
///     like=NAME               starts from the properties and children of the latest node of that name
///
/// Every node:
///
///     at=X,Y         where its anchor lies in the parent; "50%" is half the parent's size
///     size=W,H       also in percent; a picture is stretched to it (a label has `box` instead)
///     anchor=X,Y     or center, left, right, top, bottom, top-left, top-right, bottom-left, bottom-right;
///                    bottom-left for Node, Panel and List, center for the others
///     scale=S or X,Y   rotation=DEGREES   opacity=0..255   tint=COLOUR   z=N   tag=N   hidden   clip
///
/// The types, with the class that each makes:
///
///     Node       Node
///     Sprite     Sprite: picture=NAME, slice=N or LEFT,BOTTOM,RIGHT,TOP (the borders that do not stretch)
///     Label      Label: text=TEXT font=FILE font-size=N color=COLOUR outline=N outline-color=COLOUR box=W,H
///                align=left|center|right valign=top|center|bottom max-width=N (see TextStyle)
///     Digits     DigitLabel: picture=STRIP characters=TEXT text=TEXT spacing=N
///
/// Widgets have a sprite's properties, and: touchable, disabled, press-scale=S, reach=N or
/// LEFT,BOTTOM,RIGHT,TOP.
///
///     Image      ImageView
///     Panel      Panel: fill=COLOUR
///     Button     Button: pressed-picture=NAME disabled-picture=NAME; for a title, a label's properties and
///                text-offset=X,Y
///     CheckBox   CheckBox: checked-picture=NAME checked
///     Slider     Slider: picture=TRACK fill-picture=NAME thumb-picture=NAME percent=N
///     List       ListView: gap=N fill=COLOUR; its children become its rows
///
/// A mistake is logged with its file and line, and the rest of the layout is still built.
namespace engine {

/// Builds the layout's root with everything below it; a file is parsed once. A missing or empty layout is
/// logged and gives an empty node, never null.
Ref<Node> loadLayout(std::string_view name);

} // namespace engine
