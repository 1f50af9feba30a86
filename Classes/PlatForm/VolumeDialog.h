#pragma once

#include "core/ui/QDDialogLayer.h"
#include "engine/ui/Slider.h"

/// Base of the settings dialogs. The volumes follow the sliders at once and are stored by `SaveAndClose`,
/// which a touch outside the panel and the back key also do.
class VolumeDialog : public QDDialogLayer {
public:
    /// The layout of the lobby and of the mahjong tables. Its "Btn_Dissolve", "Btn_Dissov" (log out) and
    /// "Btn_ Switch" are hidden until a dialog shows them.
    static constexpr std::string_view kCommonLayout = "GameZIRE/layout/SettingLayer.csb";

    /// These move the slider only.
    void SetSoundPer(int percent) { m_pSliderSound->setPercent(percent); }
    void SetMusicPer(int percent) { m_pSliderMusic->setPercent(percent); }
    int GetSoundPer() const { return m_pSliderSound->percent(); }
    int GetMusicPer() const { return m_pSliderMusic->percent(); }

    void onTouchEnded(const engine::Touch& touch) override;

    /// As the volumes are heard, so they are kept.
    void onKeyBackClicked() override { SaveAndClose(); }

protected:
    /// Adds a layout that has "Img_SettingBg", "Slider_Sound" and "Slider_Music".
    [[nodiscard]] bool LoadPanel(std::string_view layout);

    /// Shows or hides a button of the layout and gives it its handler; false when it is missing.
    [[nodiscard]] bool BindButton(std::string_view name, std::function<void()> onClick, bool shown = true);

    void OnEventClickedSound(int percent);
    void OnEventClickedMusic(int percent);
    void SaveAndClose();

    /// Asks the running table's server to dissolve the room, and closes.
    void OnEventClickedDissolve();

    /// Closes, and in the next frame forgets the stored sign-in and fades to the logon scene.
    void LogOut();

private:
    engine::Node* m_pSettingBg = nullptr;
    engine::Slider* m_pSliderSound = nullptr;
    engine::Slider* m_pSliderMusic = nullptr;
};
