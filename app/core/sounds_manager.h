// SoundsManager: plays the app's click sound and holds its switch and level. UI thread only.
#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {
class AudioClip;
class AudioSource;
class PreferenceStore;
}  // namespace engine

namespace CoreV2::Core {

class SoundsManager : public engine::Component {
  public:
    static constexpr const char* kSoundLevelKey = "soundLv";

    // Authored: the click sound.
    std::shared_ptr<engine::AudioClip> clickClip;
    // Injected.
    engine::PreferenceStore* preferences = nullptr;

    // The switch, shared by every instance in the scene: false until a level is assigned.
    // Setting it stores nothing and leaves the level and the player's volume as they are.
    bool IsSoundOn() const { return Switch().on; }
    void SetIsSoundOn(bool on) { Switch().on = on; }

    // The level last assigned; 0 is silent.
    float SoundLevel() const { return soundLevel; }
    // Sets the player's volume, switches the click on exactly when the level is not 0, and
    // writes "soundLv" to the preference store without flushing it.
    void SetSoundLevel(float value);

    // Plays the click once, when the sound is on and the previous click has ended: clicks never
    // overlap.
    void PlayClick();

    // The audio player this manager drives (on the same scene object).
    engine::AudioSource* MainSource() const { return mainSource; }

  protected:
    // Finds the audio player on the same object; adds one when the object has none, since the
    // manager cannot work without it.
    void OnCreate() override;

  private:
    struct SoundSwitch {
        bool on = false;
    };
    // The switch that every manager in the scene shares, kept by the scene (a new scene starts
    // with it off, as the app does); a manager outside a scene has one of its own.
    SoundSwitch& Switch() const;

    mutable SoundSwitch unshared;
    float soundLevel = 1.0f;
    engine::AudioSource* mainSource = nullptr;
};

}  // namespace CoreV2::Core
