// Loads pictures (PNG, JPEG) from the packaged assets folder once and keeps them by path, picking
// among a picture's density variants ("name.png", "name@2x.png", "name@3x.png") the one nearest
// the output's scale. UI thread only; pictures asked for ahead (Prefetch) decode on a worker of
// the cache's own.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/loop/job_pool.h"
#include "engine/ui/draw/geometry.h"
#include "engine/ui/draw/picture_file.h"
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
    //
    // `outputScale` is the output's pixels per reference unit. Of the variants of `path` that
    // exist, the one whose density is nearest to it is loaded (on a tie the denser one, since
    // shrinking keeps edges crisper than enlarging), with its density set so that it lays out at
    // the 1x size. A path that names a variant itself ("x@2x.png") is loaded as it is.
    const Texture& Get(std::string_view path, float outputScale = 1.0f);
    // Starts decoding the picture Get(path, PrefetchScale()) would load, on the cache's thread,
    // so that Get finds its pixels ready: an image asks as it becomes active, and its picture
    // decodes while the page lays out. Nothing happens for a picture loaded or asked for already.
    void Prefetch(std::string_view path);
    // The output's scale that prefetched pictures are picked for: the frame's, set by its owner.
    float PrefetchScale() const { return prefetchScale; }
    void SetPrefetchScale(float outputScale) { prefetchScale = outputScale; }
    // The density Get would pick for `path` at `outputScale` (1 when no variant exists).
    int DensityFor(std::string_view path, float outputScale);
    // The file Get would load for `path` at `outputScale` (the variant's path, relative as
    // `path` is) and that variant's density.
    std::pair<std::string, int> FileFor(std::string_view path, float outputScale);
    // `path` under the assets folder when relative.
    std::filesystem::path Resolve(const std::string& path) const;
    // True when `texture` is the placeholder for a picture that failed to load.
    bool IsPlaceholder(const Texture& texture) const { return &texture == placeholder.get(); }
    // Forgets every loaded picture (the placeholder stays). References returned earlier dangle.
    void Clear();
    std::size_t Count() const { return textures.size(); }
    const std::filesystem::path& AssetsFolder() const { return assetsFolder; }

    // The file name of `path`'s variant for `density` ("a/b.png", 2: "a/b@2x.png").
    static std::string VariantPath(std::string_view path, int density);
    static constexpr int kMaxDensity = 3;

  private:
    // A picture being decoded ahead: the file's checks and pixels, ready once `done` is.
    // The file's checks refused it (`refused`), or its decoded pixels.
    struct Decoded {
        std::string refused;
        DecodedPicture picture;
    };
    static Decoded Decode(const std::filesystem::path& file);
    const Texture& Load(const std::string& file, int density);

    std::filesystem::path assetsFolder;
    // Per requested path: which densities exist (bit d set for density d), probed once.
    std::unordered_map<std::string, unsigned> variants;
    std::unique_ptr<Texture> placeholder;
    // A null entry records a path that failed, so the error is logged only once.
    std::unordered_map<std::string, std::unique_ptr<Texture>> textures;
    // Pictures asked for ahead and not loaded yet.
    std::unordered_map<std::string, std::future<Decoded>> ahead;
    float prefetchScale = 1.0f;
    std::unique_ptr<JobPool> decoder;  // last: joined first
};

}  // namespace engine
