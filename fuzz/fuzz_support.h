// What the fuzz targets share: quiet logging and a scratch folder. Single-threaded.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log/log.h"

namespace fuzz {

// Thousands of runs a second must not each print their warnings.
inline void Quiet() {
    engine::log::SetConsoleEnabled(false);
}

// A folder for this process, in memory where the system has one (a flush syncs its file).
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "modshelf-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace fuzz
