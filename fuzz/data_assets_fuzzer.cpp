// The data-asset readers (catalog, ad unit ids) and the save names made from catalog file names:
// any JSON reads or fails with a LoadError, and a save name is made or refused, then checked as
// the installer checks it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/ads/admob_keys_so.h"
#include "app/catalog/mod_description.h"
#include "app/catalog/mod_descriptions_so.h"
#include "app/game/minecraft_plugin.h"
#include "engine/scene/load_error.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The raw bytes as a catalog file name.
    ModDescription raw{std::string(reinterpret_cast<const char*>(data), size)};
    try {
        std::string saved = raw.GetSaveName();
        (void)MinecraftPlugin::IsPlainFileName(saved);
    } catch (const std::invalid_argument&) {
    }

    try {
        auto catalog = ModDescriptionsSO::FromJsonText(
            "catalog.json", std::string_view(reinterpret_cast<const char*>(data), size));
        for (const ModDescription& mod : catalog->data) {
            try {
                (void)mod.GetSaveName();
            } catch (const std::invalid_argument&) {
            }
        }
    } catch (const engine::LoadError&) {
    }

    nlohmann::json root = nlohmann::json::parse(data, data + size, nullptr, false);
    if (root.is_discarded())
        return 0;
    try {
        CoreV2::Ads::AdmobKeysSO::FromJson("admob.json", root);
    } catch (const engine::LoadError&) {
    }
    return 0;
}
