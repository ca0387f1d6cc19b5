/*
 * Reads asset files, checks and parses JSON, and keeps loaded assets in a cache keyed by type and
 * path. A Load looks in the cache, then takes over a matching prefetch, and otherwise runs the
 * registered loader on the calling thread. Prefetch threads get a const store and hand their
 * result back through a future, so the maps are touched by the calling thread alone and need no
 * lock. Loader failures derived from std::exception reach the caller as LoadError.
 */
#include "engine/scene/asset_store.h"

#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/scene/json_nesting.h"

namespace engine {

AssetStore::AssetStore(std::filesystem::path assetsRoot) : root(std::move(assetsRoot)) {}

namespace {

using Sax = nlohmann::json_sax<nlohmann::json>;

std::string ReadFileText(const std::string& path, const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // A missing file can set the error as well; it is let through here so that the failed open
    // below reports it in plain words.
    if (error && status.type() != std::filesystem::file_type::not_found)
        throw LoadError(path + ": cannot open the file: " + error.message());
    if (status.type() == std::filesystem::file_type::directory)
        throw LoadError(path + ": cannot open the file: it is a folder");
    // Checked before opening, since opening something like a named pipe could block. The exists()
    // test leaves a missing file to the open below.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw LoadError(path + ": cannot open the file: not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw LoadError(path + ": cannot open the file");
    // Read in blocks, not character by character.
    std::ostringstream buffer;
    // An empty file inserts nothing and yields an empty string, which is no error here; the JSON
    // parser then rejects it.
    buffer << in.rdbuf();
    return std::move(buffer).str();
}

void CheckNesting(const std::string& source, std::string_view text) {
    if (!JsonNestsWithin(text, AssetStore::kMaxJsonLevels))
        throw LoadError(source + ": nested deeper than " +
                        std::to_string(AssetStore::kMaxJsonLevels) + " levels");
}

// Passes every event on to the reader's handler but keeps a syntax error for itself, so that it
// is reported as ReadJson reports one.
class SyntaxErrorCatcher : public Sax {
  public:
    // Holds a reference only, so the handler must outlive the catcher.
    explicit SyntaxErrorCatcher(Sax& handler) : to(handler) {}
    std::string error;

    bool null() override { return to.null(); }
    bool boolean(bool value) override { return to.boolean(value); }
    bool number_integer(number_integer_t value) override { return to.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) override { return to.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t& text) override {
        return to.number_float(value, text);
    }
    bool string(string_t& value) override { return to.string(value); }
    bool binary(binary_t& value) override { return to.binary(value); }
    bool start_object(std::size_t elements) override { return to.start_object(elements); }
    bool key(string_t& value) override { return to.key(value); }
    bool end_object() override { return to.end_object(); }
    bool start_array(std::size_t elements) override { return to.start_array(elements); }
    bool end_array() override { return to.end_array(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // The wrapped handler's own parse_error is not called. The stored text is also what tells
        // a syntax error from a handler that stopped the read.
        error = e.what();
        return false;
    }

  private:
    Sax& to;
};

// Runs `run` (a loader), turning any failure into a LoadError naming `path`.
template <class Run>
std::shared_ptr<void> NamingFailures(const std::string& path, const Run& run) {
    try {
        return run();
    } catch (const LoadError&) {
        // Passed on unchanged, so that a message which already names its asset does not get the
        // path put in front again.
        throw;
    } catch (const std::exception& e) {
        // A loader's own failure (a file system error on a path too long, a type error) is still
        // a load error naming the asset.
        throw LoadError(path + ": " + e.what());
    }
}

}  // namespace

nlohmann::json AssetStore::ReadJson(const std::string& path) const {
    const std::string text = ReadFileText(path, Resolve(path));
    CheckNesting(path, text);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(path + ": not valid JSON: " + e.what());
    }
}

void AssetStore::ReadJsonEvents(const std::string& path, Sax& handler) const {
    ParseJsonEvents(path, ReadFileText(path, Resolve(path)), handler);
}

void AssetStore::ParseJsonEvents(const std::string& source, std::string_view text, Sax& handler) {
    CheckNesting(source, text);
    SyntaxErrorCatcher catcher(handler);
    // The result is ignored because it is false both for a syntax error and for a handler that
    // returned false; the latter ends the read early without a LoadError.
    nlohmann::json::sax_parse(text, &catcher);
    if (!catcher.error.empty())
        throw LoadError(source + ": not valid JSON: " + catcher.error);
}

void AssetStore::PrefetchErased(std::type_index type, const std::string& path) {
    // The path is compared as written, so "a/b" and "a//b" are two assets, and one file loaded as
    // two types has two entries.
    Key key(type, path);
    // An asset already loaded or under way is not read twice, and a repeated prefetch does
    // nothing.
    if (cache.count(key) != 0 || prefetched.count(key) != 0)
        return;
    auto loader = fileLoaders.find(type);
    if (loader == fileLoaders.end())
        throw LoadError("no file loader to prefetch '" + path + "' with");
    // The thread gets its own copy of the loader and reads only through the const members.
    prefetched.emplace(std::move(key),
                       std::async(std::launch::async, [this, load = loader->second, path] {
                           // The captured `this` ties the thread to this very store object, which
                           // must stay alive and in place until the future is done.
                           return NamingFailures(path, [&] { return load(*this, path); });
                       }));
}

std::shared_ptr<void> AssetStore::LoadErased(std::type_index type, const std::string& path) {
    Key key(type, path);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::shared_ptr<void> asset;
    if (auto it = prefetched.find(key); it != prefetched.end()) {
        // A future gives its result once. It leaves the map before get(), so that a throw there
        // does not keep a spent entry behind.
        std::future<std::shared_ptr<void>> ready = std::move(it->second);
        prefetched.erase(it);
        asset = ready.get();  // a failed prefetch throws here; a later Load reads the file again
    } else {
        auto loader = loaders.find(type);
        if (loader == loaders.end())
            throw LoadError("no loader for the asset type of '" + path + "'");
        // The loader gets the store itself and may load further assets meanwhile; inserting into a
        // std::map leaves the iterator held here valid.
        asset = NamingFailures(path, [&] { return loader->second(*this, path); });
    }
    // Reached only on success, so a failed load is tried afresh next time. A null returned by a
    // loader counts as success and is cached too.
    cache[std::move(key)] = asset;
    return asset;
}

}  // namespace engine
