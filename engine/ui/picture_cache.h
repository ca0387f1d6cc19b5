// PictureCache: the large pictures (screenshots, card and hero pictures), decoded off the UI thread
// by a job pool at the pixel size they are drawn at, and kept within a byte budget. UI thread only;
// its workers hand each decoded picture over through the frame loop's post queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/loop/lifetime.h"
#include "engine/ui/draw/geometry.h"
#include "engine/ui/draw/texture_header.h"

namespace engine {

class FrameClock;
class JobPool;
class PostQueue;
class Texture;
class TextureCache;

// A picture is decoded once per drawn size and kept until the budget needs its bytes: then the
// least recently used one goes first. Pictures drawn in the last drawn frame are on screen and
// pinned: they are never evicted, even when they alone exceed the budget (the excess goes as
// soon as they leave the screen). Decoding is deterministic, so a picture evicted and decoded
// again draws the same pixels.
//
// Small pictures (icons, nine-patch shapes) are not this cache's: they are needed on the first
// frame, cost little, and a shape is drawn at many sizes, which would keep a copy per size here.
// Find() leaves them, and files it cannot size from their header, to the TextureCache.
class PictureCache {
  public:
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{48} << 20;
    // A picture larger than this many square reference units (at its 1x size) is decoded here.
    static constexpr float kMinArea = 256.0f * 256.0f;
    // How long a picture that arrives after its placeholder was shown takes to fade in.
    static constexpr double kFadeSeconds = 0.15;
    // One worker: SDL shares its pixel-format records between surfaces under a lock of its own,
    // which ThreadSanitizer cannot see, so two decoding threads read as a race there.
    static constexpr int kDecodeThreads = 1;

    // One picture file: the density variant chosen for an output scale and its size in pixels,
    // read from the file's header.
    struct Source {
        std::string file;  // the variant's path, as TextureCache names it
        int density = 1;
        PictureSize pixels;
        Size UnitSize() const {
            return Size{static_cast<float>(pixels.width) / static_cast<float>(density),
                        static_cast<float>(pixels.height) / static_cast<float>(density)};
        }
    };
    // What a request is for: a picture drawn this frame is pinned; a prefetch only decodes.
    enum class Use { Draw, Prefetch };

    // `textures` chooses density variants and resolves paths; `posts` is the frame loop's queue,
    // which must outlive the cache; `clock` gives the frames that pin pictures.
    PictureCache(TextureCache& textures, PostQueue& posts, const FrameClock& clock,
                 std::size_t budgetBytes = kDefaultBudgetBytes, int threads = kDecodeThreads);
    // Drops the decodes not started and waits for the running ones; their hand-overs do nothing.
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture at `path` (an asset path, as Image.sprite names it) at `outputScale`, when this
    // cache decodes it; null for a small picture or one whose header cannot be read or is refused.
    const Source* Find(std::string_view path, float outputScale);

    // The picture decoded at `width` x `height` pixels when it is ready, its use recorded; else
    // null, and its decode is started unless one runs or has failed.
    const Texture* Request(const Source& source, int width, int height, Use use);
    // A ready decode of the same file at another size (the nearest in width), to draw scaled
    // while the wanted one decodes; null when there is none. Its use is recorded.
    const Texture* Nearest(const Source& source, int width, Use use);
    // True when decoding the picture at that size failed (the fault was logged once).
    bool Failed(const Source& source, int width, int height) const;

    // Rises each time a decode is handed over (ready or failed).
    std::uint64_t Revision() const { return revision; }
    // The output scale pictures were last drawn at (1 before any): the one a prefetch uses.
    float OutputScale() const { return outputScale; }
    void SetOutputScale(float scale) { outputScale = scale > 0.0f ? scale : 1.0f; }
    // Seconds of frame time, for fades.
    double Now() const;
    // The decodes started and not yet handed over.
    std::size_t Pending() const { return pending; }
    // True while a decode is pending or a fade may still be running: a screenshot waits for it.
    bool Busy() const;

    std::size_t Budget() const { return budget; }
    // A smaller budget evicts at once what it can.
    void SetBudget(std::size_t bytes);
    // Bytes of the decoded pictures kept.
    std::size_t Bytes() const { return bytes; }
    // What a picture of `width` x `height` pixels costs: four bytes a pixel for the decoded
    // picture and as many for the renderer's copy that drawing it makes.
    static std::size_t BytesFor(int width, int height) {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 8;
    }
    std::size_t Count() const;

  private:
    using Key = std::tuple<std::string, int, int>;
    enum class State { Decoding, Ready, Failed };
    struct Entry {
        State state = State::Decoding;
        std::shared_ptr<Texture> texture;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
        std::int64_t drawnFrame = -1;
    };

    void NoteUse(Entry& entry, Use use);
    void StartDecode(const Key& key);
    void HandOver(const Key& key, std::shared_ptr<Texture> texture);
    // Evicts least recently used, unpinned pictures while the kept bytes exceed the budget.
    void Trim();
    bool Pinned(const Entry& entry) const;

    TextureCache& textures;
    PostQueue& posts;
    const FrameClock& clock;
    std::size_t budget;
    std::size_t bytes = 0;
    std::size_t pending = 0;
    std::uint64_t revision = 0;
    std::uint64_t useTick = 0;
    std::int64_t lastDrawFrame = -1;
    double lastHandOver = -1.0;
    float outputScale = 1.0f;
    std::map<Key, Entry> entries;
    // Per requested path and density: the source, or none for a picture left to TextureCache.
    std::unordered_map<std::string, std::unique_ptr<Source>> sources;
    Lifetime lifetime;
    std::unique_ptr<JobPool> pool;  // last: joined first, while everything it reads exists
};

}  // namespace engine
