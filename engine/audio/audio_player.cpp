#include "engine/audio/audio_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {

constexpr int kChannel = 0;
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;

}  // namespace

AudioPlayer::AudioPlayer(TimeSource timeSource, AudioOutput audioOutput)
    : now(std::move(timeSource)), output(audioOutput) {}

AudioPlayer::~AudioPlayer() {
    if (state == State::Device || state == State::SilentDevice) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioPlayer::TryOpen(const char* driver) {
    if (driver != nullptr) {
        // The hint picks the driver only for this start of the audio subsystem.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver != nullptr) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (!started) {
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    Uint16 format = 0;
    Mix_QuerySpec(&mixFrequency, &format, &mixChannels);
    mixFormat = format;
    return true;
}

bool AudioPlayer::EnsureOpen() {
    if (state != State::Closed) {
        return state != State::Unavailable;
    }
    if (output == AudioOutput::Device) {
        if (TryOpen(nullptr)) {
            state = State::Device;
        } else {
            log::Info(std::string("audio: no sound device (") + SDL_GetError() +
                      "); sounds are silent");
        }
    }
    if (state == State::Closed) {
        state = TryOpen("dummy") ? State::SilentDevice : State::Unavailable;
        if (state == State::Unavailable) {
            log::Error(std::string("audio: cannot open the silent mixer: ") + SDL_GetError());
        }
    }
    ApplyVolume();
    return state != State::Unavailable;
}

bool AudioPlayer::TryLoad(AudioClip& clip) {
    if (clip.failed) {
        return false;
    }
    if (!EnsureOpen()) {
        return false;
    }
    if (clip.chunk != nullptr && clip.frequency == mixFrequency && clip.format == mixFormat &&
        clip.channels == mixChannels) {
        return true;
    }
    Mix_FreeChunk(clip.chunk);
    clip.chunk = nullptr;
    std::error_code error;
    if (!std::filesystem::is_regular_file(clip.path, error)) {
        clip.failed = true;
        log::Error("audio: cannot load \"" + clip.path.string() + "\": no such file");
        return false;
    }
    // The stream is closed here rather than by the mixer, which leaks it when decoding fails.
    SDL_RWops* stream = SDL_RWFromFile(clip.path.c_str(), "rb");
    if (stream != nullptr) {
        clip.chunk = Mix_LoadWAV_RW(stream, 0);
        SDL_RWclose(stream);
    }
    if (clip.chunk == nullptr) {
        clip.failed = true;
        log::Error("audio: cannot load \"" + clip.path.string() + "\": " + Mix_GetError());
        return false;
    }
    clip.frequency = mixFrequency;
    clip.format = mixFormat;
    clip.channels = mixChannels;
    const double bytesPerSecond =
        static_cast<double>(mixFrequency) * mixChannels * (SDL_AUDIO_BITSIZE(mixFormat) / 8);
    clip.duration = bytesPerSecond > 0.0 ? clip.chunk->alen / bytesPerSecond : 0.0;
    return true;
}

void AudioPlayer::PlayOneShot(AudioClip& clip) {
    if (!TryLoad(clip)) {
        return;
    }
    Mix_PlayChannel(kChannel, clip.chunk, 0);
    playingUntil = now() + clip.duration;
}

void AudioPlayer::Stop() {
    if (state == State::Device || state == State::SilentDevice) {
        Mix_HaltChannel(kChannel);
    }
    playingUntil = -1.0;
}

bool AudioPlayer::IsPlaying() const {
    return playingUntil >= 0.0 && now() < playingUntil;
}

void AudioPlayer::SetVolume(float value) {
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioPlayer::ApplyVolume() {
    if (state == State::Device || state == State::SilentDevice) {
        Mix_Volume(kChannel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }
}

}  // namespace engine
