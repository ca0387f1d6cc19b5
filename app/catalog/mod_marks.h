// ModMarks: which mods this app saved or handed to the game, with the add-on version the player
// got and when, kept in the preferences so that they survive a restart. UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace engine {
class PreferenceStore;
}

class ModMarks {
  public:
    // The preference that holds the marks, as one JSON text:
    // {"3": {"version": "1.2.0", "time": "2026-12-26T12:00:00Z"}, ...} keyed by mod id.
    static constexpr const char* kPreferenceKey = "modMarks";

    struct Mark {
        std::string addonVersion;  // as the catalog shipped it then; may be empty
        std::string time;          // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    };

    // Reads the marks from `preferences`; a damaged value is logged and read as no marks (the
    // next record writes a sound one).
    explicit ModMarks(engine::PreferenceStore& preferences);

    // Remembers that mod `id` was saved or handed over now, replacing an older mark, and writes
    // the marks to storage at once: the app may be killed before it quits.
    void Record(std::int32_t id, const std::string& addonVersion, const std::string& time);
    std::optional<Mark> Find(std::int32_t id) const;
    // True when mod `id` has a mark and `shippedVersion` is newer than the version it records.
    bool HasUpdate(std::int32_t id, const std::string& shippedVersion) const;

  private:
    engine::PreferenceStore& preferences;
    std::map<std::int32_t, Mark> marks;
};
