/*
 * Ties two sliders to the volumes of effects and music and gives settings dialogs their common
 * ways out. A derived dialog calls `LoadPanel` first and then `BindButton` for its own buttons.
 * Slider changes reach the audio engine at once as fractions, and `SaveAndClose` flushes them
 * before closing.
 */
#include "Classes/PlatForm/VolumeDialog.h"

#include "Classes/Global/AudioEngine.h"
#include "Classes/Global/Navigation.h"
#include "Classes/PlatForm/GameFrameEngine.h"
#include "Classes/ThirdParty/QDThirdPartyRecord.h"
#include "engine/Engine.h"
#include "engine/base/Scheduler.h"
#include "protocol/Table.h"

namespace {

float ToVolume(int percent) {
    return static_cast<float>(percent) / 100;
}

/// Cuts the fraction off, but not where it is only the error of `ToVolume`.
int ToPercent(float volume) {
    // A volume of 0.4567 gives 45, while a product just short of a whole number, such as 56.9999,
    // is lifted past it and gives 57.
    return static_cast<int>(volume * 100 + 0.001f);
}

} // namespace

bool VolumeDialog::LoadPanel(std::string_view layout) {
    addCenteredLayout(layout);
    if (!bind(m_pSettingBg, "Img_SettingBg") || !bind(m_pSliderSound, "Slider_Sound") ||
        !bind(m_pSliderMusic, "Slider_Music")) {
        return false;
    }
    // The sliders are placed before their handlers are attached, so opening the dialog does not
    // write the shortened percentages back as volumes.
    SetSoundPer(ToPercent(AudioEngine::GetInstance()->getEffectsVolume()));
    SetMusicPer(ToPercent(AudioEngine::GetInstance()->getBackgroundMusicVolume()));
    m_pSliderSound->onChanged([this](int percent) { OnEventClickedSound(percent); });
    m_pSliderMusic->onChanged([this](int percent) { OnEventClickedMusic(percent); });
    return true;
}

bool VolumeDialog::BindButton(std::string_view name, std::function<void()> onClick, bool shown) {
    auto* const button = find<engine::Widget>(name);
    if (button) {
        // A hidden button gets its handler too, so showing it later is enough to make it work.
        button->setVisible(shown);
        button->onClick(std::move(onClick));
    }
    return button != nullptr;
}

void VolumeDialog::OnEventClickedSound(int percent) {
    AudioEngine::GetInstance()->setEffectsVolume(ToVolume(percent));
    QDLog::debug("GameSettingLayer::OnEventClickedSound m_iSoundPercent={}", percent);
}

void VolumeDialog::OnEventClickedMusic(int percent) {
    AudioEngine::GetInstance()->setBackgroundMusicVolume(ToVolume(percent));
    QDLog::debug("GameSettingLayer::OnEventClickedMusic m_iMusicPercent ={}", percent);
}

void VolumeDialog::onTouchEnded(const engine::Touch& touch) {
    if (isOutside(*m_pSettingBg, touch)) {
        SaveAndClose();
    }
}

void VolumeDialog::SaveAndClose() {
    AudioEngine::GetInstance()->flush();
    close();
}

void VolumeDialog::OnEventClickedDissolve() {
    // Null when there is no table; the dialog then just saves and closes.
    if (auto* const table = CGameFrameEngine::GetIntance()) {
        table->SendSocketData(protocol::kSubDismissRequest);
    }
    SaveAndClose();
}

void VolumeDialog::LogOut() {
    close();
    // Captures nothing, so the step does not depend on the dialog, which has been closed by then.
    engine::scheduler().post([] {
        QDThirdPartyRecord::GetInstance()->ClearThirdPartyUserInfo();
        AudioEngine::GetInstance()->stopBackgroundMusic();
        Navigation::Get().ReturnToLogon(Transition::Fade);
    });
}
