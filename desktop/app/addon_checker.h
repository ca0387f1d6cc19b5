// AddonChecker: checks one add-on archive (.mcpack or .mcaddon) as the game would read it: a
// readable zip, and in it one manifest.json per pack (at the root of a .mcpack, in each top
// folder of a .mcaddon) with a format 2 header, known module types, well-formed uuids and
// dependencies that resolve inside the bundle. Every entry must also be safe to unpack: a plain
// file or folder under a relative path, of a plausible size and compression ratio, whose bytes
// unpack whole and as claimed. UI thread only.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "desktop/app/asset_problem.h"

namespace desktop {

// What an archive says of itself, for the catalog record to agree with. Versions are written
// "1.2.0"; empty when no manifest gives one.
struct AddonSummary {
    std::set<std::string> moduleTypes;  // of every pack
    std::string version;                // the highest header version of its packs
    std::string minEngineVersion;       // the highest min_engine_version: every pack must run
};

class AddonChecker {
  public:
    // The module types the game knows in a manifest.
    static const std::set<std::string>& KnownModuleTypes();
    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in hexadecimal digits.
    static bool IsUuid(const std::string& text);

    // Checks `archive`, reported as `file`. A uuid must be unique across every archive that this
    // checker has seen, since the game keys packs and modules by uuid. Returns what its
    // manifests say, as far as they could be read.
    AddonSummary Check(const std::filesystem::path& archive, const std::string& file,
                       AssetProblems& problems);

  private:
    std::map<std::string, std::string> seen;
};

}  // namespace desktop
