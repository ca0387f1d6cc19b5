/*
 * Opens an SDL audio device on demand, converts WAV files to that device's format and queues them
 * whole at the current volume. PlayOneShot goes through TryLoad, which goes through EnsureOpen, so
 * the device format is known before a clip is converted to it. The converted samples are kept in
 * the clip and reused while the format matches. Playing time is computed from the clip's duration
 * and the time source, apart from SDL's queue.
 */
#include "engine/audio/audio_player.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/log/log.h"

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr Uint16 kSamples = 1024;

}  // namespace

AudioPlayer::AudioPlayer(TimeSource timeSource, AudioOutput audioOutput)
    : now(std::move(timeSource)), output(audioOutput) {}

AudioPlayer::~AudioPlayer() {
    // Non-zero only after TryOpen succeeded, which also holds one start of the audio subsystem;
    // the device is closed before that is given back.
    if (device != 0) {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Makes one attempt with the named driver, or with SDL's own choice when null. A failed attempt
// leaves the subsystem released and `device` 0, so another driver can be tried.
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
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kSamples;
    SDL_AudioSpec have{};
    // No callback: clips are queued whole. The samples stay signed 16-bit (SDL converts for the
    // card), so silence is zero bytes; rate and channels follow the device.
    device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    deviceFrequency = have.freq;
    deviceFormat = have.format;
    deviceChannels = have.channels;
    // SDL opens devices paused; without this, queued clips would never be heard.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool AudioPlayer::EnsureOpen() {
    // The outcome of the first attempt is kept, Unavailable included, so opening is not retried
    // for every clip.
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
    // Still Closed either because silent output was asked for or because the sound device failed
    // to open.
    if (state == State::Closed) {
        state = TryOpen("dummy") ? State::SilentDevice : State::Unavailable;
        if (state == State::Unavailable) {
            log::Error(std::string("audio: cannot open the silent device: ") + SDL_GetError());
        }
    }
    return state != State::Unavailable;
}

bool AudioPlayer::TryLoad(AudioClip& clip) {
    // Failure is remembered in the clip, which keeps the error from being logged on every play. A
    // missing device returns below without marking the clip, as the file is not at fault.
    if (clip.failed) {
        return false;
    }
    if (!EnsureOpen()) {
        return false;
    }
    if (!clip.samples.empty() && clip.frequency == deviceFrequency && clip.format == deviceFormat &&
        clip.channels == deviceChannels) {
        return true;
    }
    // Dropped first, so a clip whose new decoding fails does not still count as loaded.
    clip.samples.clear();
    const auto fail = [&](const std::string& why) {
        clip.failed = true;
        log::Error("audio: cannot load \"" + clip.path.string() + "\": " + why);
        return false;
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(clip.path, error)) {
        return fail("no such file");
    }
    SDL_AudioSpec wavFormat{};
    Uint8* wav = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(clip.path.c_str(), &wavFormat, &wav, &length) == nullptr) {
        return fail(SDL_GetError());
    }
    SDL_AudioCVT convert{};
    if (SDL_BuildAudioCVT(&convert, wavFormat.format, wavFormat.channels, wavFormat.freq,
                          deviceFormat, static_cast<Uint8>(deviceChannels), deviceFrequency) < 0) {
        SDL_FreeWAV(wav);
        return fail(SDL_GetError());
    }
    // SDL converts in place and may need more room than the input on the way, so the buffer is
    // `length` times the growth factor SDL reports.
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(length) *
                                      static_cast<std::size_t>(std::max(1, convert.len_mult)));
    std::copy(wav, wav + length, samples.begin());
    SDL_FreeWAV(wav);
    convert.buf = samples.data();
    convert.len = static_cast<int>(length);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        return fail(SDL_GetError());
    }
    // Cuts the buffer to the bytes really produced; len_cvt is only set when a conversion ran.
    samples.resize(static_cast<std::size_t>(convert.needed != 0 ? convert.len_cvt : convert.len));
    if (samples.empty()) {
        return fail("no samples");
    }
    clip.samples = std::move(samples);
    clip.frequency = deviceFrequency;
    clip.format = deviceFormat;
    clip.channels = deviceChannels;
    // At 44100 Hz, 2 channels and 16 bits this is 44100 * 2 * 2 = 176400, so 88200 bytes last 0.5
    // s.
    const double bytesPerSecond = static_cast<double>(deviceFrequency) * deviceChannels *
                                  (SDL_AUDIO_BITSIZE(deviceFormat) / 8);
    clip.duration =
        bytesPerSecond > 0.0 ? static_cast<double>(clip.samples.size()) / bytesPerSecond : 0.0;
    return true;
}

void AudioPlayer::PlayOneShot(AudioClip& clip) {
    if (!TryLoad(clip)) {
        return;
    }
    // The one channel: what was playing stops, the clip starts at the player's volume.
    SDL_ClearQueuedAudio(device);
    // SDL mixes by adding to the destination, so it has to start as silence. Mixing into a copy
    // leaves the clip's samples at full level for later plays at another volume.
    std::vector<std::uint8_t> mixed(clip.samples.size(), 0);
    SDL_MixAudioFormat(mixed.data(), clip.samples.data(), deviceFormat,
                       static_cast<Uint32>(clip.samples.size()),
                       static_cast<int>(std::lround(volume * SDL_MIX_MAXVOLUME)));
    SDL_QueueAudio(device, mixed.data(), static_cast<Uint32>(mixed.size()));
    // Started at 10.0 with a duration of 0.5, the clip counts as playing until 10.5, where
    // IsPlaying turns false.
    playingUntil = now() + clip.duration;
}

void AudioPlayer::Stop() {
    if (device != 0) {
        SDL_ClearQueuedAudio(device);
    }
    // Negative means nothing is playing, whatever the clock reads.
    playingUntil = -1.0;
}

bool AudioPlayer::IsPlaying() const {
    return playingUntil >= 0.0 && now() < playingUntil;
}

void AudioPlayer::SetVolume(float value) {
    // std::clamp would pass NaN through to the rounding in PlayOneShot, so NaN becomes silence.
    volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
