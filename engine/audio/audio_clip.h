// A sound effect read from a WAV file, decoded by an AudioPlayer on first use. UI thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class AudioClip {
  public:
    explicit AudioClip(std::filesystem::path file);

    const std::filesystem::path& Path() const { return path; }
    // True once a player has decoded the clip.
    bool IsLoaded() const { return !samples.empty(); }
    // True when decoding failed (the error was logged); playing it then does nothing.
    bool HasFailed() const { return failed; }
    // Length in seconds, from the decoded samples and the device's format; 0 until loaded.
    double Duration() const { return duration; }

  private:
    friend class AudioPlayer;

    std::filesystem::path path;
    // The samples converted to the device's format, ready to queue.
    std::vector<std::uint8_t> samples;
    double duration = 0.0;
    bool failed = false;
    // The device format the samples were converted for; a player with another format decodes
    // again.
    int frequency = 0;
    unsigned short format = 0;
    int channels = 0;
};

}  // namespace engine
