/*
 * Keeps a map of marks in memory and mirrors it in one JSON preference. The constructor fills the
 * map once, look-ups read the map alone, and Record rewrites the whole preference from it, so
 * entries skipped while loading disappear from storage at the next Record.
 */
#include "app/catalog/mod_marks.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "app/catalog/game_version.h"
#include "engine/log/log.h"
#include "engine/storage/preference_store.h"

ModMarks::ModMarks(engine::PreferenceStore& store) : preferences(store) {
    if (!preferences.HasKey(kPreferenceKey))
        return;
    const std::string text = preferences.GetString(kPreferenceKey);
    // With exceptions turned off, malformed text yields a discarded value, which fails the object
    // test below.
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_object()) {
        engine::log::Warning(std::string("ModMarks: the preference ") + kPreferenceKey +
                             " is not a JSON object; no mod counts as saved");
        return;
    }
    for (const auto& [key, value] : stored.items()) {
        std::int32_t id = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
        // The whole key must be a number: "3" passes, "3x" stops before the key's end, and "-1"
        // parses but is negative.
        if (error != std::errc() || end != key.data() + key.size() || id < 0 ||
            !value.is_object()) {
            engine::log::Warning("ModMarks: a damaged mark under \"" + key + "\" is skipped");
            continue;
        }
        Mark mark;
        // A missing or non-text field stays empty; the mark itself is kept.
        if (auto v = value.find("version"); v != value.end() && v->is_string())
            mark.addonVersion = v->get<std::string>();
        if (auto t = value.find("time"); t != value.end() && t->is_string())
            mark.time = t->get<std::string>();
        marks[id] = std::move(mark);
    }
}

void ModMarks::Record(std::int32_t id, const std::string& addonVersion, const std::string& time) {
    marks[id] = Mark{addonVersion, time};
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [markId, mark] : marks)
        stored[std::to_string(markId)] = {{"version", mark.addonVersion}, {"time", mark.time}};
    preferences.SetString(kPreferenceKey, stored.dump());
    preferences.Flush();
}

std::optional<ModMarks::Mark> ModMarks::Find(std::int32_t id) const {
    const auto found = marks.find(id);
    if (found == marks.end())
        return std::nullopt;
    return found->second;
}

bool ModMarks::HasUpdate(std::int32_t id, const std::string& shippedVersion) const {
    const auto found = marks.find(id);
    if (found == marks.end())
        return false;
    // The result is tested before it is read: versions that cannot be ordered count as no update.
    const auto order = CompareDottedVersions(shippedVersion, found->second.addonVersion);
    return order && *order > 0;
}
