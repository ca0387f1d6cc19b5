/*
 * Keeps the player's volume, the shared on/off switch and the stored level in step whenever a
 * level is set, and plays the click through that player.
 */
#include "app/core/sounds_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/preference_store.h"

namespace CoreV2::Core {

void SoundsManager::OnCreate() {
    mainSource = GetComponent<engine::AudioSource>();
    if (mainSource == nullptr)
        mainSource = &Object().AddComponent<engine::AudioSource>();
}

SoundsManager::SoundSwitch& SoundsManager::Switch() const {
    engine::Scene* scene = Object().OwnerScene();
    return scene != nullptr ? scene->Shared<SoundSwitch>() : unshared;
}

void SoundsManager::SetSoundLevel(float value) {
    soundLevel = value;
    if (mainSource != nullptr)
        mainSource->SetVolume(value);
    // Exact comparison: 0.01 switches the click on, 0 switches it off.
    Switch().on = soundLevel != 0.0f;
    if (preferences != nullptr) {
        preferences->SetFloat(kSoundLevelKey, soundLevel);
    } else {
        engine::log::Error("SoundsManager: no preference store to keep the sound level in");
    }
}

void SoundsManager::PlayClick() {
    // A click that arrives while another is sounding is dropped, not queued.
    if (!IsSoundOn() || mainSource == nullptr || mainSource->IsPlaying())
        return;
    mainSource->PlayOneShot(clickClip);
}

}  // namespace CoreV2::Core
