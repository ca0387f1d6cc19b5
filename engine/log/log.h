// The platform log: info, warning and error lines on spdlog, for any thread.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

namespace engine::log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

// `text` with control characters written as \xNN, so that text from outside (an address, a file
// name) cannot break a log line or forge another one.
std::string Printable(std::string_view text);

// The one logger behind the functions above; sinks may be added to it from any thread.
spdlog::logger& Logger();

// Silences the console sink (tests and benchmarks that log thousands of lines).
void SetConsoleEnabled(bool enabled);

struct LogLine {
    Level level;
    std::string text;
};

// Records every line logged while it lives. Any thread may log while another reads the lines;
// create and destroy it while no other thread logs (spdlog's sink list is not locked).
class CapturingSink {
  public:
    CapturingSink();
    ~CapturingSink();
    CapturingSink(const CapturingSink&) = delete;
    CapturingSink& operator=(const CapturingSink&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some line so far contains `text`.
    bool Contains(std::string_view text) const;
    // True when some line of `level` equals `text` exactly.
    bool Has(Level level, std::string_view text) const;
    // How many lines of `level` equal `text` exactly.
    int Count(Level level, std::string_view text) const;
    void Clear();

  private:
    class Sink;
    std::shared_ptr<Sink> sink;
};

}  // namespace engine::log
