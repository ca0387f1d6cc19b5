/*
 * Keeps pictures decoded at exact pixel sizes in a map keyed by file, width and height. `Find`
 * picks the density variant and decides whether the picture belongs here. `Request` creates the
 * entry and starts its decode; a worker runs `DecodeAt` and posts the result, and `HandOver`
 * stores it on the UI thread. `bytes` must equal the sum over ready entries, so whatever adds or
 * erases one adjusts it. Draw uses also move `lastDrawFrame`, which decides what `Trim` may evict.
 */
#include "engine/ui/picture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>

#include "engine/log/log.h"
#include "engine/loop/frame_clock.h"
#include "engine/loop/job_pool.h"
#include "engine/loop/post_queue.h"
#include "engine/ui/draw/picture_file.h"
#include "engine/ui/draw/texture.h"
#include "engine/ui/draw/texture_cache.h"

namespace engine {

namespace {

// Decodes `file` and scales it to `width` x `height` pixels. Runs on a worker: it touches
// nothing but its own surfaces, and the texture it makes is handed to the UI thread unshared.
std::shared_ptr<Texture> DecodeAt(const std::filesystem::path& file, int width, int height) {
    DecodedPicture decoded = DecodePictureFile(file);
    if (decoded.surface == nullptr) {
        log::Error("pictures: cannot decode \"" + file.string() + "\": " + decoded.error +
                   "; drawing a placeholder");
        return nullptr;
    }
    // From here the raw surface belongs to this function: each path below either passes it to a
    // Texture or frees it.
    SDL_Surface* argb = decoded.surface.release();  // ARGB8888, as the decoder makes them
    if (argb->w == width && argb->h == height)
        return std::make_shared<Texture>(argb);
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The null test comes first so that a failed allocation never reaches the stretch. Both
    // failures share the branch below, where `SDL_FreeSurface` accepts null.
    const bool ok = scaled != nullptr && SDL_SoftStretchLinear(argb, nullptr, scaled, nullptr) == 0;
    SDL_FreeSurface(argb);
    if (!ok) {
        log::Error("pictures: cannot scale \"" + file.string() + "\" to " + std::to_string(width) +
                   "x" + std::to_string(height) + ": " + SDL_GetError());
        SDL_FreeSurface(scaled);
        return nullptr;
    }
    return std::make_shared<Texture>(scaled);
}

}  // namespace

PictureCache::PictureCache(TextureCache& textureCache, PostQueue& postQueue,
                           const FrameClock& frameClock, std::size_t budgetBytes, int threads)
    : textures(textureCache),
      posts(postQueue),
      clock(frameClock),
      budget(budgetBytes),
      pool(std::make_unique<JobPool>(threads, [] { SDL_TLSCleanup(); })) {}

PictureCache::~PictureCache() {
    // Joined before the entries go; a hand-over already posted finds the lifetime ended.
    pool.reset();
    lifetime.End();
}

// The answer is stored per variant file, so a header is read once. The pointer stays valid for the
// cache's life, since sources are never erased and a rehash does not move what a unique_ptr holds.
// The area test is strict: 512 x 512 pixels at density 2 is 256 x 256 units, exactly `kMinArea`,
// and gives null.
const PictureCache::Source* PictureCache::Find(std::string_view path, float scale) {
    if (path.empty())
        return nullptr;
    auto [file, density] = textures.FileFor(path, scale);
    auto found = sources.find(file);
    if (found == sources.end()) {
        std::unique_ptr<Source> source;
        if (std::optional<PictureSize> size = ReadPictureFileSize(textures.Resolve(file));
            size && PictureSizeAllowed(*size)) {
            auto made = std::make_unique<Source>(Source{file, density, *size});
            const Size units = made->UnitSize();
            if (units.w * units.h > kMinArea)
                source = std::move(made);
        }
        // A null source is stored too, so a small or unreadable picture is not examined again on
        // the next call.
        found = sources.emplace(file, std::move(source)).first;
    }
    return found->second.get();
}

// Both frame numbers start at -1; without the first test an entry never drawn would count as
// pinned until the first draw.
bool PictureCache::Pinned(const Entry& entry) const {
    return entry.drawnFrame >= 0 && entry.drawnFrame == lastDrawFrame;
}

void PictureCache::NoteUse(Entry& entry, Use use) {
    entry.lastUse = ++useTick;
    if (use != Use::Draw)
        return;
    const std::int64_t frame = clock.FrameCount();
    if (frame != lastDrawFrame) {
        // A new drawn frame: what the last one drew is still on screen, and pinned, while the
        // others may go.
        Trim();
        // Moved only after `Trim`, because `Pinned` compares with it: set earlier, it would unpin
        // the last frame's pictures before this frame has drawn them again.
        lastDrawFrame = frame;
    }
    entry.drawnFrame = frame;
}

const Texture* PictureCache::Request(const Source& source, int width, int height, Use use) {
    if (width <= 0 || height <= 0)
        return nullptr;
    const Key key{source.file, width, height};
    auto found = entries.find(key);
    if (found == entries.end()) {
        // The entry goes in before the decode starts, so further requests for this size find it
        // and start nothing. A failed entry stays as well, which is why a failed decode is not
        // tried again.
        found = entries.emplace(key, Entry{}).first;
        StartDecode(key);
    }
    Entry& entry = found->second;
    NoteUse(entry, use);
    return entry.state == State::Ready ? entry.texture.get() : nullptr;
}

const Texture* PictureCache::Nearest(const Source& source, int width, Use use) {
    Entry* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    // Keys sort by file, then width, so the smallest int as width lands on the file's first entry
    // and the loop ends at the next file.
    for (auto it = entries.lower_bound(Key{source.file, std::numeric_limits<int>::min(), 0});
         it != entries.end() && std::get<0>(it->first) == source.file; ++it) {
        if (it->second.state != State::Ready)
            continue;
        const int distance = std::abs(std::get<1>(it->first) - width);
        // With 300 and 640 ready and 400 wanted, the distances are 100 and 240, so 300 wins. On a
        // tie the narrower one stays, since widths come in rising order.
        if (distance < bestDistance) {
            best = &it->second;
            bestDistance = distance;
        }
    }
    if (best == nullptr)
        return nullptr;
    NoteUse(*best, use);
    return best->texture.get();
}

void PictureCache::Forget(const Source& source, int width, int height) {
    auto found = entries.find(Key{source.file, width, height});
    if (found == entries.end() || found->second.state != State::Ready)
        return;
    bytes -= found->second.bytes;
    entries.erase(found);
}

bool PictureCache::Failed(const Source& source, int width, int height) const {
    auto found = entries.find(Key{source.file, width, height});
    return found != entries.end() && found->second.state == State::Failed;
}

void PictureCache::StartDecode(const Key& key) {
    ++pending;
    // Resolved here on the UI thread, so the worker gets its own copy of the path and does not use
    // the TextureCache.
    const std::filesystem::path file = textures.Resolve(std::get<0>(key));
    const int width = std::get<1>(key);
    const int height = std::get<2>(key);
    // The worker holds a weak reference only: a cache gone by the time the hand-over runs on the
    // UI thread turns it into nothing.
    auto handOver = lifetime.Bind(
        [this, key](std::shared_ptr<Texture> texture) { HandOver(key, std::move(texture)); });
    // The worker uses the queue by reference and the rest by value. The cache's own members are
    // touched only when `handOver` runs from the queue.
    pool->Submit([&queue = posts, file, width, height, handOver]() mutable {
        std::shared_ptr<Texture> texture = DecodeAt(file, width, height);
        queue.Post(
            [handOver, texture = std::move(texture)]() mutable { handOver(std::move(texture)); });
    });
}

void PictureCache::HandOver(const Key& key, std::shared_ptr<Texture> texture) {
    // Counted before any early return, so a failed decode also ends its pending state and raises
    // the revision.
    --pending;
    ++revision;
    lastHandOver = clock.Time();
    auto found = entries.find(key);
    if (found == entries.end())
        return;
    Entry& entry = found->second;
    if (texture == nullptr || texture->Surface() == nullptr) {
        entry.state = State::Failed;
        return;
    }
    texture->DropPixelsOnUpload();
    entry.texture = std::move(texture);
    entry.state = State::Ready;
    // Counted from the key, which is the size `DecodeAt` produced: 1000 x 500 costs 4,000,000
    // bytes, so the default budget of 50,331,648 holds twelve such pictures and a thirteenth makes
    // `Trim` evict.
    entry.bytes = BytesFor(std::get<1>(key), std::get<2>(key));
    bytes += entry.bytes;
    // Must stay last: `Trim` may erase this very entry if it is unpinned and least recently used,
    // leaving `entry` dangling.
    Trim();
}

// Each round scans all entries for the unpinned ready one with the lowest `lastUse`. Decoding and
// failed entries hold no bytes, so evicting them would gain nothing.
void PictureCache::Trim() {
    while (bytes > budget) {
        auto victim = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const Entry& e = it->second;
            if (e.state != State::Ready || Pinned(e))
                continue;
            if (victim == entries.end() || e.lastUse < victim->second.lastUse)
                victim = it;
        }
        if (victim == entries.end())
            return;  // what is left is on screen
        bytes -= victim->second.bytes;
        entries.erase(victim);
    }
}

double PictureCache::Now() const {
    return clock.Time();
}

// A negative `lastHandOver` means nothing has arrived yet. With a clock step of 1/60 s the result
// stays true for 0.15 + 0.05 = 0.2 s after the latest hand-over.
bool PictureCache::Busy() const {
    // The fade starts when the picture is next drawn, a frame or two after its hand-over.
    return pending > 0 ||
           (lastHandOver >= 0.0 && clock.Time() - lastHandOver <= kFadeSeconds + 3 * clock.Step());
}

void PictureCache::SetBudget(std::size_t newBudget) {
    budget = newBudget;
    Trim();
}

// Entries still decoding or failed are left out, so this can be less than the size of the map.
std::size_t PictureCache::Count() const {
    std::size_t ready = 0;
    for (const auto& [key, entry] : entries)
        ready += entry.state == State::Ready ? 1 : 0;
    return ready;
}

}  // namespace engine
