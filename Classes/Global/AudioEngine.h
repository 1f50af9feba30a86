#pragma once

#include "QDCore/QDSingleton.h"
#include "core/message/Observation.h"

#include <string>

/// Music and effects at the player's volumes, which run from 0 to 1. `playEffect` and `playBackgroundMusic`
/// may be called from any thread, the rest from the main thread.
class AudioEngine : public QDSingleton<AudioEngine>, public NotificationDelegate {
public:
    AudioEngine();

    void playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                    float gain = 1);
    void pauseAllEffects();
    void ResumeAllEffects();
    void stopAllEffects();

    /// Music that is already playing goes on. With music off, the choice is remembered for later.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void playLastBackgroundMusic();
    void playCurrentBackgroundMusic();

    /// Music is streamed from its file, so there is never any data to release.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void ResumeBackgroundMusic();

    /// A volume above 0 switches music on at once; everything else is switched by `flush`.
    void setBackgroundMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    float getEffectsVolume() const { return m_effectsVolume; }
    bool isOpenBackgroundMusic() const { return m_musicOn; }
    bool isOpenEffects() const { return m_effectsOn; }

    /// Stores the volumes.
    void flush();

    void onNotificationReceivedFromLocal(int command, const void* data, u16 size) override;

private:
    struct Request;
    struct Music {
        std::string file;
        bool loop = false;
    };

    void Submit(int command, const Request& request);
    void Play(int command, const Request& request);
    void PlayMusic(Music music);
    void SwitchByVolumes();

    float m_musicVolume;
    float m_effectsVolume;
    bool m_musicOn = false;
    bool m_effectsOn = false;
    Music m_current;
    Music m_previous;
    LocalObservation m_postedCalls{LOCAL_KEY_AUDIO, this};
};
