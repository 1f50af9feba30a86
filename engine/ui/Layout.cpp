#include "engine/ui/Layout.h"

#include "engine/Engine.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/ui/NodeFactory.h"

#include <set>
#include <sstream>

namespace engine {
namespace {

/// `text` alone, or `text=value`.
struct Word {
    std::string text;
    std::optional<std::string> value;
};

/// Empty when a quote is left open.
std::optional<std::vector<Word>> splitWords(std::string_view line) {
    std::vector<Word> words;
    std::string* part = nullptr; // what the next character joins; null between words
    bool quoted = false;
    for (std::size_t index = 0; index < line.size(); ++index) {
        const char character = line[index];
        if (!quoted && (character == ' ' || character == '\t' || character == '\r')) {
            part = nullptr;
            continue;
        }
        if (!part && character == '#') {
            break;
        }
        if (!part) {
            part = &words.emplace_back().text;
        }
        if (character == '"') {
            quoted = !quoted;
        } else if (character == '\\' && index + 1 < line.size()) {
            const char escaped = line[++index];
            *part += escaped == 'n' ? '\n' : escaped;
        } else if (character == '=' && !quoted && !words.back().value) {
            part = &words.back().value.emplace();
        } else {
            *part += character;
        }
    }
    return quoted ? std::nullopt : std::optional(std::move(words));
}

class LayoutParser {
public:
    std::optional<NodePlan> parse(std::string_view file) {
        readFile(file, true);
        closeNodes(0);
        return std::move(m_root);
    }

private:
    using PlansByName = std::map<std::string, NodePlan>;

    struct OpenNode {
        std::size_t indent;
        NodePlan plan;
    };

    void readFile(std::string_view file, bool withNodes) {
        if (!m_filesRead.emplace(file).second) {
            return;
        }
        const std::optional<std::string> text = files().readText(file);
        if (!text) {
            QDLog::missing("layout", file);
            return;
        }
        std::istringstream lines(*text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            readLine(line, fmt::format("{}:{}", file, ++number), withNodes);
        }
    }

    void readLine(std::string_view line, const std::string& origin, bool withNodes) {
        const std::optional<std::vector<Word>> words = splitWords(line);
        if (!words) {
            return reportLayoutMistake(origin, "a quote is left open");
        }
        if (words->empty()) {
            return;
        }
        const std::string& type = words->front().text;
        if (type == "import") {
            readFile(planOf(*words, origin).name, false);
        } else if (type == "style") {
            NodePlan style = planOf(*words, origin);
            m_styles[style.name] = style;
        } else if (withNodes) {
            const std::size_t indent = line.find_first_not_of(' ');
            closeNodes(indent);
            m_open.push_back({indent, planOf(*words, origin)});
        }
    }

    NodePlan planOf(std::span<const Word> words, const std::string& origin) const {
        NodePlan plan{.type = words.front().text, .origin = origin};
        words = words.subspan(1);
        if (!words.empty() && !words.front().value) {
            plan.name = words.front().text;
            words = words.subspan(1);
        }
        for (const Word& word : words) {
            const std::string value = word.value.value_or("yes");
            if (word.text == "style") {
                inherit(plan, m_styles, value);
            } else if (word.text == "like") {
                inherit(plan, m_named, value);
            } else {
                plan.properties[word.text] = value;
            }
        }
        return plan;
    }

    static void inherit(NodePlan& plan, const PlansByName& known, const std::string& name) {
        const auto model = known.find(name);
        if (model == known.end()) {
            return reportLayoutMistake(plan.origin, "nothing before this line is named " + name);
        }
        for (const auto& [key, value] : model->second.properties) {
            plan.properties[key] = value;
        }
        plan.children.insert(plan.children.end(), model->second.children.begin(),
                             model->second.children.end());
    }

    /// Finishes the nodes that a line with this indent cannot be a child of.
    void closeNodes(std::size_t indent) {
        while (!m_open.empty() && m_open.back().indent >= indent) {
            NodePlan plan = std::move(m_open.back().plan);
            m_open.pop_back();
            m_named[plan.name] = plan;
            if (!m_open.empty()) {
                m_open.back().plan.children.push_back(std::move(plan));
            } else if (m_root) {
                reportLayoutMistake(plan.origin, "a second root");
            } else {
                m_root = std::move(plan);
            }
        }
    }

    std::set<std::string, std::less<>> m_filesRead;
    PlansByName m_styles;
    PlansByName m_named;
    std::vector<OpenNode> m_open; ///< The latest node and its ancestors, the root first.
    std::optional<NodePlan> m_root;
};

const NodePlan* planOfFile(std::string_view name) {
    static std::map<std::string, NodePlan> plansByPath;
    const std::string path = files().resolve(name);
    if (const auto known = plansByPath.find(path); known != plansByPath.end()) {
        return &known->second;
    }
    std::optional<NodePlan> plan = path.empty() ? std::nullopt : LayoutParser().parse(name);
    return plan ? &plansByPath.emplace(path, std::move(*plan)).first->second : nullptr;
}

} // namespace

Ref<Node> loadLayout(std::string_view name) {
    const NodePlan* const plan = planOfFile(name);
    if (const Ref<Node> root = plan ? buildNode(*plan, stage().designSize()) : nullptr) {
        return root;
    }
    QDLog::missing("layout", name);
    return create<Node>();
}

} // namespace engine
