/*
 * Stores only the path; an AudioPlayer fills in the rest.
 */
#include "engine/audio/audio_clip.h"

namespace engine {

AudioClip::AudioClip(std::filesystem::path file) : path(std::move(file)) {}

}  // namespace engine
