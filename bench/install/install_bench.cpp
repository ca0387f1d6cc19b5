// Installing a 50 MB add-on: the copy into the add-on folder (MinecraftPlugin's
// MoveToPersistFolderInternal) against `cp` of the same file on the same disk, and the process's
// peak memory during the copies. Targets: at most 2 times cp's time, peak memory under 3 times
// the file size. A timed program rather than a Google Benchmark case, because the result is a
// comparison of two commands and one process-wide peak.
//
//   bench_install [--megabytes N] [--runs N] [--dir FOLDER]
// FOLDER (default: a fresh folder beside the binary, so on the build tree's disk) is removed
// afterwards.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game/game_registration.h"
#include "app/game/minecraft_plugin.h"
#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/os/external_file_opener.h"
#include "engine/os/java_bridge.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/storage/app_paths.h"
#include "engine/storage/preference_store.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* kAddon = "50_Big_World.mcworld";

// Writes `bytes` of varied content in 1 MiB pieces, so the program never holds the file.
void WriteSource(const fs::path& path, std::size_t bytes) {
    std::ofstream out(path, std::ios::binary);
    std::string piece(std::size_t{1} << 20, '\0');
    std::uint32_t state = 12345;
    for (char& c : piece) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    for (std::size_t done = 0; done < bytes; done += piece.size()) {
        piece[0] = static_cast<char>(done >> 20);  // no two pieces alike
        out.write(piece.data(), static_cast<std::streamsize>(std::min(piece.size(), bytes - done)));
    }
}

// Runs `cp from to` without a shell and waits for it; seconds taken.
double TimeCp(const fs::path& from, const fs::path& to) {
    std::string a = from.string(), b = to.string();
    char cp[] = "cp";
    char* argv[] = {cp, a.data(), b.data(), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, "cp", nullptr, nullptr, argv, environ) != 0) {
        std::perror("cp");
        std::exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "cp failed\n");
        std::exit(2);
    }
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double PeakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t megabytes = 50;
    int runs = 7;
    fs::path dir;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--megabytes") == 0)
            megabytes = std::strtoul(argv[i + 1], nullptr, 10);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--dir") == 0)
            dir = argv[i + 1];
    }
    if (dir.empty())
        dir = fs::read_symlink("/proc/self/exe").parent_path() / "install-bench-work";
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "addons");
    fs::create_directories(dir / "cp");
    engine::log::SetConsoleEnabled(false);

    const std::size_t bytes = megabytes << 20;
    const fs::path source = dir / "assets" / "addons" / kAddon;
    WriteSource(source, bytes);
    const double baselineMiB = PeakRssMiB();

    engine::FrameLoop loop;
    engine::JavaBridge bridge;
    engine::JavaClassDefinition plugin;  // the copy itself calls no plugin method
    bridge.RegisterClass(MinecraftPlugin::kPluginClass, plugin);
    engine::AppPaths paths{dir / "data", dir / "assets", dir / "downloads"};
    engine::ExternalFileOpener opener("/bin/true", "");
    engine::PreferenceStore preferences(dir / "data" / "preferences.json");
    engine::ComponentRegistry registry;
    RegisterGameComponents(registry);
    engine::AssetStore assets(dir);
    engine::DependencyContainer container;
    container.Bind<engine::JavaBridge>(&bridge);
    container.Bind<engine::ExternalFileOpener>(&opener);
    container.Bind<engine::PreferenceStore>(&preferences);
    container.Bind<engine::AppPaths>(&paths);
    engine::Scene scene(loop, registry, assets, &container);
    MinecraftPlugin* bridgeComponent = MinecraftPlugin::Instance(scene);

    std::vector<double> cpTimes, installTimes;
    for (int run = 0; run < runs; ++run) {
        // Alternate which goes first, so neither always meets a warmer cache.
        auto install = [&] {
            const auto start = Clock::now();
            if (!bridgeComponent->MoveToPersistFolderInternal(kAddon)) {
                std::fprintf(stderr, "install failed\n");
                std::exit(2);
            }
            installTimes.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        };
        auto copy = [&] { cpTimes.push_back(TimeCp(source, dir / "cp" / kAddon)); };
        if (run % 2 == 0) {
            copy();
            install();
        } else {
            install();
            copy();
        }
    }
    const double peakMiB = PeakRssMiB();
    const double fileMiB = static_cast<double>(bytes) / (1 << 20);
    if (fs::file_size(paths.appDataFolder / "addons" / kAddon) != bytes) {
        std::fprintf(stderr, "the copy has the wrong size\n");
        return 2;
    }

    const double cp = Median(cpTimes), copy = Median(installTimes);
    const double timeRatio = copy / cp, memoryRatio = peakMiB / fileMiB;
    std::printf("add-on %.0f MiB, %d runs each, in %s\n", fileMiB, runs, dir.c_str());
    std::printf("cp                           median %8.1f ms\n", cp * 1e3);
    std::printf("MoveToPersistFolderInternal  median %8.1f ms  = %.2f x cp   (target <= 2): %s\n",
                copy * 1e3, timeRatio, timeRatio <= 2.0 ? "met" : "MISSED");
    std::printf("peak RSS %.1f MiB (%.1f MiB before the bridge) = %.2f x file (target < 3): %s\n",
                peakMiB, baselineMiB, memoryRatio, memoryRatio < 3.0 ? "met" : "MISSED");

    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return 0;
}
