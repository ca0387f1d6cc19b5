#include "app/core/sounds_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/storage/preference_store.h"

namespace CoreV2::Core {

void SoundsManager::OnCreate() {
    mainSource = GetComponent<engine::AudioSource>();
    if (mainSource == nullptr)
        mainSource = &Object().AddComponent<engine::AudioSource>();
}

void SoundsManager::SetSoundLevel(float value) {
    soundLevel = value;
    if (mainSource != nullptr)
        mainSource->SetVolume(value);
    soundOn = soundLevel != 0.0f;
    preferences->SetFloat(kSoundLevelKey, soundLevel);
}

void SoundsManager::PlayClick() {
    if (!soundOn || mainSource == nullptr || mainSource->IsPlaying())
        return;
    mainSource->PlayOneShot(clickClip);
}

}  // namespace CoreV2::Core
