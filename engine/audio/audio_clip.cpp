#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

namespace engine {

AudioClip::AudioClip(std::filesystem::path file) : path(std::move(file)) {}

AudioClip::~AudioClip() {
    // Safe after the mixer closed: the samples are plain memory and no channel refers to them.
    Mix_FreeChunk(chunk);
}

}  // namespace engine
