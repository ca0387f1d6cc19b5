// Loads pictures (PNG, JPEG) from the packaged assets folder once and keeps them by path.
// UI thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ui/draw/geometry.h"
#include "engine/ui/draw/texture.h"

namespace engine {

class TextureCache {
  public:
    // The colour of the placeholder drawn for a picture that cannot be loaded.
    static constexpr Color kPlaceholderColor{255, 0, 255, 255};

    // Relative paths are looked up under `assetsFolder`.
    explicit TextureCache(std::filesystem::path assetsFolder);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture at `path` (relative to the assets folder, or absolute), loaded on first request.
    // A file that is missing or cannot be decoded logs one error and gives the placeholder, a small
    // magenta texture, so the fault shows on screen and the app goes on. The reference stays valid
    // as long as the cache lives.
    const Texture& Get(std::string_view path);
    // True when `texture` is the placeholder for a picture that failed to load.
    bool IsPlaceholder(const Texture& texture) const { return &texture == placeholder.get(); }
    // Forgets every loaded picture (the placeholder stays). References returned earlier dangle.
    void Clear();
    std::size_t Count() const { return textures.size(); }
    const std::filesystem::path& AssetsFolder() const { return assetsFolder; }

  private:
    std::filesystem::path assetsFolder;
    std::unique_ptr<Texture> placeholder;
    // A null entry records a path that failed, so the error is logged only once.
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures;
};

}  // namespace engine
