// AssetStore: loads authored assets by path relative to the packaged assets folder and caches
// them for the run. UI thread only, but for its const members (file reads), which any thread may
// call: a prefetch runs an asset's file loader on a thread of its own (see Prefetch).
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/scene/load_error.h"

namespace engine {

class AssetStore {
  public:
    explicit AssetStore(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root; }
    std::filesystem::path Resolve(const std::string& path) const { return root / path; }
    // How deeply an authored JSON file may nest: room for the 256 levels of nodes a template may
    // have (two JSON levels each) and their fields. The walks over authored values recurse, so a
    // deeper file is refused before it is parsed.
    static constexpr int kMaxJsonLevels = 1024;

    // Reads and parses the JSON file at `path`; throws LoadError naming the file.
    nlohmann::json ReadJson(const std::string& path) const;
    // Reads the JSON file at `path` as events into `handler` (nlohmann's SAX interface), for a
    // loader that builds its objects as it reads instead of from a parsed copy. The file, nesting
    // and syntax errors are those of ReadJson; the handler's callbacks should not stop the read
    // (return true) so that a syntax error further on is still the one reported.
    void ReadJsonEvents(const std::string& path, nlohmann::json_sax<nlohmann::json>& handler) const;
    // ReadJsonEvents over a text already in memory; `source` names it in errors.
    static void ParseJsonEvents(const std::string& source, std::string_view text,
                                nlohmann::json_sax<nlohmann::json>& handler);

    // Registers how assets of type T are read from a file; a loader throws on failure.
    template <class T>
    void RegisterLoader(
        std::function<std::shared_ptr<T>(AssetStore&, const std::string& path)> load) {
        loaders[std::type_index(typeid(T))] = [load = std::move(load)](AssetStore& store,
                                                                       const std::string& p) {
            return std::static_pointer_cast<void>(load(store, p));
        };
    }
    // Registers a loader that reads nothing but its own file, through the store's const members:
    // such an asset can also be prefetched.
    template <class T>
    void RegisterFileLoader(
        std::function<std::shared_ptr<T>(const AssetStore&, const std::string& path)> load) {
        FileLoader erased = [load = std::move(load)](const AssetStore& store,
                                                     const std::string& p) {
            return std::static_pointer_cast<void>(load(store, p));
        };
        fileLoaders[std::type_index(typeid(T))] = erased;
        loaders[std::type_index(typeid(T))] = [erased](AssetStore& store, const std::string& p) {
            return erased(store, p);
        };
    }
    template <class T>
    bool HasLoader() const {
        return loaders.count(std::type_index(typeid(T))) != 0;
    }

    // Starts loading the asset of type T at `path` on a thread of its own, so that a large asset
    // the start needs is read while the rest is set up; the first Load of it takes the finished
    // asset (or throws its error). T needs a file loader; throws LoadError otherwise.
    template <class T>
    void Prefetch(const std::string& path) {
        PrefetchErased(std::type_index(typeid(T)), path);
    }

    // The asset at `path`, loaded on first request; throws LoadError when it cannot be read.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }

  private:
    using Loader = std::function<std::shared_ptr<void>(AssetStore&, const std::string&)>;
    using FileLoader = std::function<std::shared_ptr<void>(const AssetStore&, const std::string&)>;
    using Key = std::pair<std::type_index, std::string>;

    void PrefetchErased(std::type_index type, const std::string& path);
    std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);

    std::filesystem::path root;
    std::map<std::type_index, Loader> loaders;
    std::map<std::type_index, FileLoader> fileLoaders;
    std::map<Key, std::shared_ptr<void>> cache;
    // Declared last so that it is destroyed first: a prefetch still running is waited for while
    // the root it reads under is still there.
    std::map<Key, std::future<std::shared_ptr<void>>> prefetched;
};

}  // namespace engine
