/*
 * Info, Warning and Error pass through Write to one process-wide spdlog logger, made on first use
 * with a colored stderr sink. A CapturingSink hangs another sink on that logger while it lives;
 * this sink stores lines under its own mutex, and the queries work on a copied snapshot of them.
 * Printable touches none of this state and only rewrites text for its caller.
 */
#include "engine/log/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine::log {

namespace {

// A function-local static, so the first use from any thread builds it once, and Logger and
// SetConsoleEnabled reach the same sink object.
std::shared_ptr<spdlog::sinks::sink>& ConsoleSink() {
    static std::shared_ptr<spdlog::sinks::sink> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    return console;
}

spdlog::level::level_enum ToSpd(Level level) {
    switch (level) {
        case Level::Info:
            return spdlog::level::info;
        case Level::Warning:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

// Relies on spdlog ordering its levels by severity: critical also becomes Error, while trace and
// debug fall through to Info.
Level FromSpd(spdlog::level::level_enum level) {
    if (level >= spdlog::level::err)
        return Level::Error;
    if (level == spdlog::level::warn)
        return Level::Warning;
    return Level::Info;
}

}  // namespace

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto made = std::make_shared<spdlog::logger>("modshelf", ConsoleSink());
        made->set_level(spdlog::level::info);
        made->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        return made;
    }();
    return *logger;
}

void SetConsoleEnabled(bool enabled) {
    // Changes the level of this sink alone; the logger's level stays at info, so capturing sinks
    // still receive lines while the console is off.
    ConsoleSink()->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

void Write(Level level, std::string_view message) {
    // The message is an argument, not the format string, so braces inside it are printed as they
    // are.
    Logger().log(ToSpd(level), "{}", message);
}
void Info(std::string_view message) {
    Write(Level::Info, message);
}
void Warning(std::string_view message) {
    Write(Level::Warning, message);
}
void Error(std::string_view message) {
    Write(Level::Error, message);
}

class CapturingSink::Sink : public spdlog::sinks::base_sink<std::mutex> {
  public:
    std::vector<LogLine> Snapshot() {
        std::lock_guard lock(mutex_);
        return lines;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines.clear();
    }

  protected:
    // base_sink calls this with mutex_ already held, so locking it here again would deadlock. The
    // payload is a view into the caller's buffer and has to be copied.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        lines.push_back({FromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

  private:
    std::vector<LogLine> lines;
};

CapturingSink::CapturingSink() : sink(std::make_shared<Sink>()) {
    auto& sinks = Logger().sinks();
    sinks.push_back(sink);
}

CapturingSink::~CapturingSink() {
    auto& sinks = Logger().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

std::vector<LogLine> CapturingSink::Lines() const {
    return sink->Snapshot();
}

bool CapturingSink::Contains(std::string_view text) const {
    for (const auto& line : Lines()) {
        if (line.text.find(text) != std::string::npos)
            return true;
    }
    return false;
}

bool CapturingSink::Has(Level level, std::string_view text) const {
    return Count(level, text) > 0;
}

int CapturingSink::Count(Level level, std::string_view text) const {
    int count = 0;
    for (const auto& line : Lines()) {
        if (line.level == level && line.text == text)
            ++count;
    }
    return count;
}

void CapturingSink::Clear() {
    sink->Clear();
}

std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass through, which keeps UTF-8 text intact. A newline is 0x0a: the
        // high half gives 0 and the low half a, so it is written as \x0a.
        if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace engine::log
