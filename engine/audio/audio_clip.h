// A sound effect read from a WAV or OGG file, decoded by an AudioPlayer on first use.
// UI thread only.
#pragma once

#include <filesystem>

struct Mix_Chunk;

namespace engine {

class AudioClip {
  public:
    explicit AudioClip(std::filesystem::path file);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // True once a player has decoded the clip.
    bool IsLoaded() const { return chunk != nullptr; }
    // True when decoding failed (the error was logged); playing it then does nothing.
    bool HasFailed() const { return failed; }
    // Length in seconds, from the decoded samples and the mixer's format; 0 until loaded.
    double Duration() const { return duration; }

  private:
    friend class AudioPlayer;

    std::filesystem::path path;
    Mix_Chunk* chunk = nullptr;
    double duration = 0.0;
    bool failed = false;
    // The mixer format the samples were decoded for; a player with another format decodes again.
    int frequency = 0;
    unsigned short format = 0;
    int channels = 0;
};

}  // namespace engine
