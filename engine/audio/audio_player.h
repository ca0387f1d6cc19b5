// Plays one-shot sound clips on one channel with a volume, through SDL's own audio device (a
// mixing library would load a dozen codec libraries at start-up for one click). UI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class AudioOutput {
    Device,  // the system's sound device; when it cannot open, the silent device
    Silent,  // never touches a sound card (headless runs, tests)
};

// The player opens the device on first use, not when made. Whether a clip is playing is measured
// by the given time source, not by the sound card: a clip plays for its duration from the moment
// PlayOneShot starts it, also when the output is silent, so app behaviour that waits for a click to
// end is the same on every machine and in virtual time.
class AudioPlayer {
  public:
    // Seconds on a monotonic clock (the frame clock's time; a virtual clock in tests).
    using TimeSource = std::function<double()>;

    AudioPlayer(TimeSource now, AudioOutput output);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Decodes `clip` now (opening the device when needed) so its duration is known; false, with an
    // error logged once, when the file cannot be decoded.
    bool TryLoad(AudioClip& clip);
    // Plays `clip` once from its start on the player's one channel, replacing what was playing.
    void PlayOneShot(AudioClip& clip);
    void Stop();
    // True from PlayOneShot until the clip's duration has passed on the time source.
    bool IsPlaying() const;

    // Clamped to 0..1; 0 plays silently (and still counts as playing). Applies from the next
    // clip played.
    void SetVolume(float volume);
    float Volume() const { return volume; }

    // True when a real sound device is open (false before first use and when silent).
    bool HasSoundDevice() const { return state == State::Device; }

  private:
    enum class State { Closed, Device, SilentDevice, Unavailable };

    bool EnsureOpen();
    bool TryOpen(const char* driver);

    TimeSource now;
    AudioOutput output;
    State state = State::Closed;
    float volume = 1.0f;
    double playingUntil = -1.0;
    std::uint32_t device = 0;  // SDL_AudioDeviceID
    int deviceFrequency = 0;
    unsigned short deviceFormat = 0;
    int deviceChannels = 0;
};

}  // namespace engine
