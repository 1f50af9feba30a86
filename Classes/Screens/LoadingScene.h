#pragma once

#include "core/ui/QDBasicLayer.h"

namespace engine {
class Label;
class Slider;
} // namespace engine

/// The first scene: loads the sheets that the tables share, for good, and then opens the logon scene.
class LoadingScene : public QDBasicLayer {
public:
    static engine::Ref<engine::Scene> createScene();

    bool init() override;

private:
    void AsyncLoadingImage(const std::string& sheet);
    void ShowProgress(int loaded);

    engine::Slider* m_bar = nullptr;
    engine::Label* m_percent = nullptr;
    int m_loaded = 0;
};
