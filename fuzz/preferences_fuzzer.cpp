// The preference file: any bytes load without a crash, and what a flush writes reads back to the
// same store, so a second flush gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/file_ops.h"
#include "engine/storage/preference_store.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    engine::FileReadResult read = engine::ReadWholeFile(file);
    if (!read.ok)
        std::abort();
    return read.bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::Scratch() / "prefs";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "preferences.json";
    if (!engine::WriteWholeFile(file, {reinterpret_cast<const char*>(data), size},
                                engine::WriteDurability::Unsynced)) {
        std::abort();
    }

    std::string first;
    {
        engine::PreferenceStore store(file);
        if (!store.Flush())
            std::abort();
        first = Read(file);
    }
    engine::PreferenceStore reloaded(file);
    if (!reloaded.Flush())
        std::abort();
    if (Read(file) != first)
        std::abort();  // a flushed file did not read back as itself
    return 0;
}
