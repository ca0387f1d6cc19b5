// AssetStore: loads authored assets by path relative to the packaged assets folder and caches
// them for the run. UI thread only (a prefetch reads on a thread of its own, see PrefetchJson).
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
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
    // Starts reading and parsing `path` on a thread of its own, so that a large file the start
    // needs is parsed while the rest is set up; the first ReadJson of that path takes the result
    // (or throws its error) instead of reading the file again.
    void PrefetchJson(const std::string& path);

    // Registers how assets of type T are read from a file; a loader throws on failure.
    template <class T>
    void RegisterLoader(
        std::function<std::shared_ptr<T>(AssetStore&, const std::string& path)> load) {
        loaders[std::type_index(typeid(T))] = [load = std::move(load)](AssetStore& store,
                                                                       const std::string& p) {
            return std::static_pointer_cast<void>(load(store, p));
        };
    }
    template <class T>
    bool HasLoader() const {
        return loaders.count(std::type_index(typeid(T))) != 0;
    }

    // The asset at `path`, loaded on first request; throws LoadError when it cannot be read.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        auto key = std::make_pair(std::type_index(typeid(T)), path);
        if (auto it = cache.find(key); it != cache.end())
            return std::static_pointer_cast<T>(it->second);
        auto loader = loaders.find(std::type_index(typeid(T)));
        if (loader == loaders.end()) {
            throw LoadError("no loader for the asset type of '" + path + "'");
        }
        auto asset = LoadUncached(loader->second, path);
        cache[key] = asset;
        return std::static_pointer_cast<T>(asset);
    }

  private:
    using Loader = std::function<std::shared_ptr<void>(AssetStore&, const std::string&)>;
    // Runs `loader`, turning any failure into a LoadError naming `path`.
    std::shared_ptr<void> LoadUncached(const Loader& loader, const std::string& path);

    std::filesystem::path root;
    mutable std::map<std::string, std::future<nlohmann::json>> prefetched;
    std::map<std::type_index, Loader> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

}  // namespace engine
