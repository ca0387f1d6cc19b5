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

nlohmann::json ReadJsonFile(const std::string& path, const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error && status.type() != std::filesystem::file_type::not_found)
        throw LoadError(path + ": cannot open the file: " + error.message());
    if (status.type() == std::filesystem::file_type::directory)
        throw LoadError(path + ": cannot open the file: it is a folder");
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw LoadError(path + ": cannot open the file: not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw LoadError(path + ": cannot open the file");
    // Read in blocks, not character by character.
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = std::move(buffer).str();
    if (!JsonNestsWithin(text, AssetStore::kMaxJsonLevels))
        throw LoadError(path + ": nested deeper than " +
                        std::to_string(AssetStore::kMaxJsonLevels) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(path + ": not valid JSON: " + e.what());
    }
}

}  // namespace

nlohmann::json AssetStore::ReadJson(const std::string& path) const {
    if (auto it = prefetched.find(path); it != prefetched.end()) {
        std::future<nlohmann::json> ready = std::move(it->second);
        prefetched.erase(it);
        return ready.get();
    }
    return ReadJsonFile(path, Resolve(path));
}

void AssetStore::PrefetchJson(const std::string& path) {
    if (prefetched.count(path) != 0)
        return;
    prefetched.emplace(path, std::async(std::launch::async, ReadJsonFile, path, Resolve(path)));
}

std::shared_ptr<void> AssetStore::LoadUncached(const Loader& loader, const std::string& path) {
    try {
        return loader(*this, path);
    } catch (const LoadError&) {
        throw;
    } catch (const std::exception& e) {
        // A loader's own failure (a file system error on a path too long, a type error) is still
        // a load error naming the asset.
        throw LoadError(path + ": " + e.what());
    }
}

}  // namespace engine
