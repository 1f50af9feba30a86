/*
 * Turns widget files into node trees. The binary form is first rewritten as JSON text and parsed,
 * so both forms meet in createWidget, which checks the version, stores the design size in the
 * QDGUIReader, turns the widget tree into a NodePlan for buildNode and registers the animations.
 * Errors in reading are not reported on their own: they end as an empty document, which fails the
 * version check and gives null.
 */
#include "core/ui/QDGUIReader.h"

#include "engine/Engine.h"
#include "engine/gfx/Pictures.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/ui/NodeFactory.h"
#include "protocol/Wire.h"

#include <sstream>

using namespace engine;

namespace {

constexpr int kOldestVersion = 250;
constexpr int kMaxDepth = 64;

/// "1.6.0.2" is 1602.
i64 versionNumber(const std::string& text) {
    std::istringstream parts(text);
    i64 number = 0;
    // The weights run 1000, 100, 10, 1, so at most four parts count, and ignore() skips the dot
    // between them. Missing parts add nothing: "1.6" is 1600, and a text without a number is 0,
    // which is below kOldestVersion.
    for (int weight = 1000, part = 0; weight > 0 && parts >> part; weight /= 10, parts.ignore()) {
        number += i64{part} * weight;
    }
    return number;
}

std::string readText(protocol::Reader& reader) {
    u16 length = 0;
    reader(length);
    const ByteView bytes = reader.take(length);
    return {bytes.begin(), bytes.end()};
}

template <typename Number>
Number readNumber(protocol::Reader& reader) {
    Number number{};
    reader(number);
    return number;
}

QDJsonText::Member readValue(protocol::Reader& reader, int depth) {
    const char kind = readNumber<char>(reader);
    const std::string name = readText(reader);
    if (kind == 's') {
        return {name, readText(reader)};
    }
    if (kind == 'n') {
        return {name, readNumber<double>(reader)};
    }
    if (kind == 'b') {
        return {name, readNumber<bool>(reader)};
    }
    // Only the two containers are left here. The input decides how deep they nest, so the depth
    // limit is what bounds the recursion.
    reader.require((kind == 'o' || kind == 'a') && depth < kMaxDepth);
    std::vector<QDJsonText::Member> members;
    std::vector<QDJsonText> elements;
    // ok() is tested on each turn, so a count larger than the data does not keep the loop going
    // after the reader has failed.
    for (u16 left = readNumber<u16>(reader); left > 0 && reader.ok(); --left) {
        // Each value is kept both with and without its name, as the choice between object and
        // array is made after the loop.
        elements.push_back(members.emplace_back(readValue(reader, depth + 1)).second);
    }
    // The root's values are found by their names, whichever kind it is.
    return {name, kind == 'o' || depth == 0 ? QDJsonText::object(members) : QDJsonText::array(elements)};
}

// Flattens a value to the text form that node properties use: true becomes "yes", 0.5 becomes
// "0.5" and [0.5, 2.5] becomes "0.5,2.5". A value that is none of these and no text gives an empty
// string.
std::string propertyText(const QDJson& value) {
    if (const std::optional<bool> flag = value.asBool()) {
        return *flag ? "yes" : "no";
    }
    if (const std::optional<double> number = value.asNumber()) {
        return fmt::format("{}", *number);
    }
    std::string list;
    for (const QDJson& element : value.elements()) {
        list += (list.empty() ? "" : ",") + propertyText(element);
    }
    return value.asString().value_or(list);
}

// Copies a widget and, by recursion, its children into a plan. Keys other than type, name and
// children become text properties, so "hidden": true is stored as hidden = "yes".
NodePlan planOf(const QDJson& widget, const std::string& file) {
    NodePlan plan{.origin = file};
    for (const auto& [key, value] : widget.members()) {
        if (key == "type") {
            plan.type = propertyText(value);
        } else if (key == "name") {
            plan.name = propertyText(value);
        } else if (key != "children") {
            plan.properties[key] = propertyText(value);
        }
    }
    for (const QDJson& child : widget["children"].elements()) {
        plan.children.push_back(planOf(child, file));
    }
    return plan;
}

void addAnimations(const QDJson& animations, const std::string& file) {
    for (const auto& [name, description] : animations.members()) {
        Animation animation;
        // Without a frameTime in the file, the default of Animation stays.
        animation.frameTime = description["frameTime"].asNumber().value_or(animation.frameTime);
        for (const QDJson& frame : description["frames"].elements()) {
            animation.frames.push_back(pictures().get(frame.asString().value_or("")));
        }
        pictures().addAnimation(file + "/" + name, std::move(animation));
    }
}

} // namespace

Ref<Node> QDGUIReader::widgetFromJsonFile(const std::string& file) {
    // A missing file is read as empty text, which has no version and is therefore refused by
    // createWidget.
    return QDWidgetPropertiesReader(*this).createWidget(QDJson::parse(files().readText(file).value_or("")),
                                                        file);
}

Ref<Node> QDGUIReader::widgetFromBinaryFile(const std::string& file) {
    return QDWidgetPropertiesReader(*this).createWidgetFromBinary(files().read(file).value_or(Bytes()), file);
}

Size QDGUIReader::getFileDesignSize(const std::string& file) const {
    const auto size = m_designSizes.find(file);
    return size == m_designSizes.end() ? Size() : size->second;
}

Ref<Node> QDWidgetPropertiesReader::createWidget(const QDJson& document, const std::string& file) {
    if (versionNumber(document["version"].asString().value_or("")) < kOldestVersion) {
        QDLog::error("{} is no widget file of a known version", file);
        return nullptr;
    }
    Size designSize{static_cast<float>(document["designWidth"].asNumber().value_or(0)),
                    static_cast<float>(document["designHeight"].asNumber().value_or(0))};
    // A file that leaves out its design size, or gives an empty one, is taken to be made for the
    // stage's.
    if (designSize.isEmpty()) {
        designSize = stage().designSize();
    }
    m_reader.storeFileDesignSize(file, designSize);

    const Ref<Node> root = buildNode(planOf(document["widgetTree"], file), designSize);
    // A root without a size of its own covers the design area. buildNode's null is passed on to
    // the caller.
    if (root && root->size() == Size()) {
        root->setSize(designSize);
    }
    addAnimations(document["animation"], file);
    return root;
}

Ref<Node> QDWidgetPropertiesReader::createWidgetFromBinary(ByteView bytes, const std::string& file) {
    protocol::Reader reader(bytes);
    const QDJsonText document = readValue(reader, 0).second;
    // After a failed read the partial document is dropped for an empty one, so that no half-read
    // tree is built.
    return createWidget(reader.ok() ? QDJson::parse(document.str()) : QDJson(), file);
}
