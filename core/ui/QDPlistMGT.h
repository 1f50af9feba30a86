#pragma once

#include "QDCore/QDSingleton.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

/// Knows the app's plain sprite sheets and loads them by category. A sheet is a base path: with ".plist" it
/// names the frames, with ".png" the texture.
class QDPlistMGT : public QDSingleton<QDPlistMGT> {
public:
    using Progress = std::function<void(int loaded, int total)>;
    using Categories = std::vector<std::string>;

    /// Whether the path has a folder and its file name contains "plist_<category>_".
    static bool filterPlist(std::string_view path, std::string_view category);

    /// Adds the file's lines to the known sheets; a last line without a newline does not count.
    void readAllPlistFilePath(std::string_view file);

    void loadPlist(const std::string& category);

    /// These load in the background and report after each sheet.
    void loadAllPlist(Progress progress);
    void loadPlistWithCategory(Progress progress, const std::string& category);
    void loadPlistWithMoreCategory(Progress progress, const Categories& categories);

    void unloadAllPlist();
    void unloadPlistWithCategory(const std::string& category);
    void unloadPlistWithMoreCategory(const Progress& progress, const Categories& categories);

private:
    using Sheets = std::vector<std::string>;

    static Sheets matching(const std::set<std::string>& sheets, const Categories& categories);
    void addFrames(const std::string& sheet);
    void loadInBackground(Progress progress, const Sheets& sheets);
    void onTextureLoaded(bool exists);
    void unload(const Sheets& sheets);
    bool isBusy() const { return !m_pending.empty(); }

    std::set<std::string> m_known;
    std::set<std::string> m_loaded;
    std::deque<std::string> m_pending;
    int m_loadedCount = 0;
    Progress m_progress;
};
