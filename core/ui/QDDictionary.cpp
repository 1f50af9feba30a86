/*
 * Fills a map of texts once from a property list and then answers look-ups from it.
 */
#include "core/ui/QDDictionary.h"

#include "engine/Engine.h"
#include "engine/storage/PropertyList.h"

#include <utility>

void QDDictionary::load(std::string_view path) {
    // The path is tested first, so an empty one does not use up the only load.
    if (path.empty() || std::exchange(m_loaded, true)) {
        return;
    }
    for (const auto& [key, value] : engine::PropertyList::read(engine::files(), path)) {
        m_texts.emplace(key, value.asString().value_or(""));
    }
}

const char* QDDictionary::getValue(std::string_view key) const {
    const auto text = m_texts.find(key);
    return text == m_texts.end() ? "" : text->second.c_str();
}
