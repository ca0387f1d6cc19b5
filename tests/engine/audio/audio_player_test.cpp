/*
 * Checks the audio player by playing short generated WAV files against a clock that moves only
 * when a test moves it. The fixture writes a fresh 0.2 second tone into its own temporary folder,
 * and each test builds a player from that clock and an output mode. Playing a clip, moving the
 * clock and asking whether it still plays then gives exact answers around the clip's end. SDL
 * picks its driver from an environment variable, so that must be set before a player opens the
 * device.
 */
#include "engine/audio/audio_player.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/log/log.h"

namespace engine {
namespace {

class ScratchFolder {
  public:
    // Two random numbers in the name keep test processes running at the same time out of each
    // other's folder.
    ScratchFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() /
               ("modshelf-audio-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        // With an error code the removal reports failure instead of throwing, and an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path& Path() const { return path; }

  private:
    std::filesystem::path path;
};

// Appends the lowest `bytes` bytes of the value, least significant first, as WAV headers need:
// 22050 is 0x5622, so four bytes come out as 22 56 00 00.
void PutLe(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// A mono 16-bit PCM WAV of a 440 Hz tone lasting `seconds`.
void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
    // Rounding keeps a product that lands just under a whole number from losing a sample: 0.2 s at
    // 22050 Hz gives 4410 samples, or 8820 data bytes.
    const auto samples = static_cast<std::uint32_t>(std::lround(seconds * rate));
    std::vector<char> data;
    data.insert(data.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    PutLe(data, 36 + samples * 2, 4);
    data.insert(data.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(data, 16, 4);
    PutLe(data, 1, 2);  // PCM
    PutLe(data, 1, 2);  // mono
    PutLe(data, static_cast<std::uint32_t>(rate), 4);
    PutLe(data, static_cast<std::uint32_t>(rate * 2), 4);
    PutLe(data, 2, 2);
    PutLe(data, 16, 2);
    data.insert(data.end(), {'d', 'a', 't', 'a'});
    PutLe(data, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double v = std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate) * 8000.0;
        // Going through the signed type first keeps the bits of negative samples, as converting a
        // negative double straight to an unsigned type is undefined.
        PutLe(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
    }
    std::ofstream(file, std::ios::binary)
        .write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Virtual time: the tests move it by hand, so nothing depends on the sound card or the wall clock.
struct VirtualClock {
    double now = 100.0;
    AudioPlayer::TimeSource Source() {
        // The returned function points at this clock, so the clock must stay in place and outlive
        // the player that holds it.
        return [this] { return now; };
    }
};

class AudioPlayerTest : public testing::Test {
  protected:
    void SetUp() override {
        // The last argument overwrites an existing value, so a driver name set by an earlier test
        // in the process does not carry over.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WriteWav(folder.Path() / "click.wav", 0.2);
    }

    ScratchFolder folder;
    VirtualClock clock;
};

TEST_F(AudioPlayerTest, PlayingLastsTheClipsLengthInVirtualTime) {
    for (AudioOutput output : {AudioOutput::Silent, AudioOutput::Device}) {
        SCOPED_TRACE(output == AudioOutput::Silent ? "silent" : "device");
        AudioPlayer player(clock.Source(), output);
        AudioClip click(folder.Path() / "click.wav");
        EXPECT_FALSE(player.IsPlaying());
        ASSERT_TRUE(player.TryLoad(click));
        EXPECT_NEAR(click.Duration(), 0.2, 0.002);

        player.PlayOneShot(click);
        EXPECT_TRUE(player.IsPlaying());
        clock.now += 0.19;
        EXPECT_TRUE(player.IsPlaying());
        clock.now += 0.02;
        EXPECT_FALSE(player.IsPlaying());

        // Playing again starts a new full length; Stop ends it at once.
        player.PlayOneShot(click);
        // The second play starts 0.1 s into the first. After 0.15 s more, the first would have
        // ended at 0.2 s, so only a restarted length still plays.
        clock.now += 0.1;
        player.PlayOneShot(click);
        clock.now += 0.15;
        EXPECT_TRUE(player.IsPlaying());
        player.Stop();
        EXPECT_FALSE(player.IsPlaying());
        clock.now += 1.0;
    }
}

TEST_F(AudioPlayerTest, OpensLazilyAndFallsBackToSilenceWhenTheDeviceFails) {
    log::CapturingSink logs;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioPlayer player(clock.Source(), AudioOutput::Device);
    // Constructing the player must not touch SDL audio yet; the first play does the opening.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(logs.Lines().empty());

    AudioClip click(folder.Path() / "click.wav");
    player.PlayOneShot(click);
    EXPECT_FALSE(player.HasSoundDevice());
    EXPECT_TRUE(player.IsPlaying());
    clock.now += 0.25;
    EXPECT_FALSE(player.IsPlaying());
    // A second play after the failed opening must not report it again, which the count of Info
    // lines below checks.
    player.PlayOneShot(click);
    EXPECT_TRUE(logs.Contains("audio: no sound device"));
    int infos = 0;
    for (const log::LogLine& line : logs.Lines()) {
        infos += line.level == log::Level::Info ? 1 : 0;
    }
    EXPECT_EQ(infos, 1);
}

TEST_F(AudioPlayerTest, VolumeClampsToTheUnitRange) {
    AudioPlayer player(clock.Source(), AudioOutput::Silent);
    EXPECT_FLOAT_EQ(player.Volume(), 1.0f);
    struct Case {
        float set;
        float expected;
    };
    // NaN compares false with both bounds, so a plain clamp would let it through; it has to become
    // 0.
    const Case cases[] = {{0.5f, 0.5f},
                          {-0.5f, 0.0f},
                          {2.0f, 1.0f},
                          {0.0f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        player.SetVolume(c.set);
        EXPECT_FLOAT_EQ(player.Volume(), c.expected) << c.set;
    }
    // At volume 0 a clip still plays for its length: callers that wait for it behave the same.
    AudioClip click(folder.Path() / "click.wav");
    player.PlayOneShot(click);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(AudioPlayerTest, UnreadableClipLogsOnceAndNeverPlays) {
    log::CapturingSink logs;
    std::ofstream(folder.Path() / "noise.wav") << "not a sound";
    AudioPlayer player(clock.Source(), AudioOutput::Silent);
    for (const char* name : {"missing.wav", "noise.wav"}) {
        SCOPED_TRACE(name);
        // Clearing here makes the count below cover this file alone.
        logs.Clear();
        AudioClip clip(folder.Path() / name);
        // One load and two plays all meet the same bad file, yet one Error line is expected, so
        // the clip has to remember its failure.
        EXPECT_FALSE(player.TryLoad(clip));
        player.PlayOneShot(clip);
        player.PlayOneShot(clip);
        EXPECT_TRUE(clip.HasFailed());
        EXPECT_FALSE(player.IsPlaying());
        int errors = 0;
        for (const log::LogLine& line : logs.Lines()) {
            errors += line.level == log::Level::Error ? 1 : 0;
        }
        EXPECT_EQ(errors, 1);
    }
}

}  // namespace
}  // namespace engine
