// AudioSource: the audio player as a scene component, one channel with a volume, timed by the
// frame clock. UI thread only.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_player.h"
#include "engine/scene/component.h"

namespace engine {

class AssetStore;
class ComponentRegistry;

// Where the scene's sound goes; main() binds one for the run (silent in headless runs). Without
// a binding, sources use the sound device and fall back to silence when it cannot open.
struct AudioSettings {
    AudioOutput output = AudioOutput::Device;
};

class AudioSource : public Component {
  public:
    AudioSettings* settings = nullptr;  // injected, optional

    void PlayOneShot(const std::shared_ptr<AudioClip>& clip);
    void Stop();
    bool IsPlaying() const;
    void SetVolume(float volume);
    float Volume() const;

  protected:
    void OnCreate() override;

  private:
    AudioPlayer& Player();
    std::unique_ptr<AudioPlayer> player;
    float pendingVolume = 1.0f;
};

// "AudioSource", and the loader of clips by asset path (a missing file fails the load).
void RegisterAudioComponents(ComponentRegistry& registry);
void RegisterAudioLoaders(AssetStore& assets);

}  // namespace engine
