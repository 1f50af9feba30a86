#pragma once

#include "QDCore/QDJson.h"
#include "engine/scene/Node.h"

#include <map>

/// Reads widget files, which describe what a layout does (engine/ui/Layout.h) as JSON:
///
///     {"version": "1.0.0.0", "designWidth": 640, "designHeight": 360,
///      "widgetTree": {"type": "Panel", "children": [
///          {"type": "Label", "name": "Title", "text": "房间号", "at": [40, 60], "hidden": true}]},
///      "animation": {"blink": {"frames": ["on.png", "off.png"], "frameTime": 0.5}}}
///
/// The binary form holds the same values. Each is a kind byte and its name, then: for 's' a text, for 'n' a
/// double, for 'b' a byte, and for 'o' (object) and 'a' (array) a u16 count and that many values. A name or a
/// text is a u16 length and UTF-8; numbers are little-endian.
class QDGUIReader {
public:
    /// Null when the file is missing or damaged, or its version is older than 0.2.5.0.
    engine::Ref<engine::Node> widgetFromJsonFile(const std::string& file);
    engine::Ref<engine::Node> widgetFromBinaryFile(const std::string& file);

    /// Zero for a file that has not been read.
    engine::Size getFileDesignSize(const std::string& file) const;
    void storeFileDesignSize(const std::string& file, engine::Size size) { m_designSizes[file] = size; }

private:
    std::map<std::string, engine::Size> m_designSizes;
};

/// Builds the widget of one file. Its animations go to the engine's cache as "<file>/<name>".
class QDWidgetPropertiesReader {
public:
    explicit QDWidgetPropertiesReader(QDGUIReader& reader) : m_reader(reader) {}

    engine::Ref<engine::Node> createWidget(const QDJson& document, const std::string& file);
    engine::Ref<engine::Node> createWidgetFromBinary(ByteView bytes, const std::string& file);

private:
    QDGUIReader& m_reader;
};
