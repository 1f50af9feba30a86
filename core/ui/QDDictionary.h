#pragma once

#include "QDCore/QDSingleton.h"
#include "QDCore/QDTools.h"

#include <map>

/// The texts that the player reads, by keys that begin with "@".
class QDDictionary : public QDSingleton<QDDictionary> {
public:
    /// Only the first call with a path counts, even when its file is missing.
    void load(std::string_view path);

    /// Empty for an unknown key. It stays valid as long as the dictionary.
    const char* getValue(std::string_view key) const;

private:
    std::map<std::string, std::string, std::less<>> m_texts;
    bool m_loaded = false;
};

/// The dictionary's text, filled in as by QDTools::format when there are values: `lookUp("@Innings", 8)`.
template <typename... Values>
std::string lookUp(std::string_view key, const Values&... values) {
    const char* const text = QDDictionary::GetInstance()->getValue(key);
    if constexpr (sizeof...(values) == 0) {
        return text;
    } else {
        return QDTools::format(text, values...);
    }
}
