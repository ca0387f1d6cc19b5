/*
 * Wraps a lazily made AudioPlayer as a component, and registers that component and the clip
 * loader. Calls that play go through Player(), while stopping, asking and setting the volume leave
 * a missing player missing.
 */
#include "engine/audio/audio_source.h"

#include <filesystem>

#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"

namespace engine {

void AudioSource::OnCreate() {
    // Makes the player only; its device stays closed until a clip is loaded or played.
    Player();
}

AudioPlayer& AudioSource::Player() {
    if (!player) {
        // The player keeps this pointer, so the loop's clock must outlive it.
        const FrameClock* clock = &Loop().Clock();
        player = std::make_unique<AudioPlayer>([clock] { return clock->Time(); },
                                               settings ? settings->output : AudioOutput::Device);
        player->SetVolume(pendingVolume);
    }
    return *player;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip) {
    if (clip)
        Player().PlayOneShot(*clip);
}

void AudioSource::Stop() {
    if (player)
        player->Stop();
}

bool AudioSource::IsPlaying() const {
    return player && player->IsPlaying();
}

void AudioSource::SetVolume(float volume) {
    // Kept for Player() to apply when the volume is set before the player exists.
    pendingVolume = volume;
    if (player)
        player->SetVolume(volume);
}

float AudioSource::Volume() const {
    // The player's value is clamped, the pending one is not: after SetVolume(2) this gives 1 with
    // a player and 2 without.
    return player ? player->Volume() : pendingVolume;
}

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource")
        .InjectOptional("settings", &AudioSource::settings, "AudioSettings");
}

void RegisterAudioLoaders(AssetStore& assets) {
    assets.RegisterLoader<AudioClip>([](AssetStore& store, const std::string& path) {
        auto file = store.Resolve(path);
        // Checks existence only; a file that is not valid WAV shows up when a player decodes it.
        if (!std::filesystem::is_regular_file(file))
            throw LoadError(path + ": no such sound file");
        return std::make_shared<AudioClip>(file);
    });
}

}  // namespace engine
