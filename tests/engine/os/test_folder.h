// A fresh temporary folder per test, removed with everything in it afterwards.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace engine::test {

class TestFolder {
  public:
    TestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "modshelf-os-XXXXXX");
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root = pattern;
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return root; }

  private:
    std::filesystem::path root;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A shell script that records how it was started: one "argc=N" line, then each argument as
// "[arg]" on its own line, appended to `record`. It stands in for a file handler or a browser.
inline std::filesystem::path WriteRecordingProgram(const std::filesystem::path& program,
                                                   const std::filesystem::path& record) {
    WriteFile(program,
              "#!/bin/sh\n"
              "out='" +
                  record.string() +
                  "'\n"
                  "printf 'argc=%s\\n' \"$#\" >> \"$out\"\n"
                  "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out\"; done\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

}  // namespace engine::test
