/*
 * Keeps a request's named values and callbacks in two separate maps, so one key may stand in both.
 * Writes replace what is there, and typed reads go through Find, which the mandatory and the
 * optional readers share.
 */
#include "app/navigation/page_config.h"

#include <stdexcept>

#include "engine/log/log.h"

// try_emplace leaves an empty value for a new key and the old one for a known key; the assignment
// below then serves both cases.
void PageConfig::StoreData(const std::string& key, std::any value) {
    auto [it, inserted] = pageData.try_emplace(key);
    if (!inserted)
        engine::log::Warning("Key " + key + " already present in window data! Rewriting.");
    it->second = std::move(value);
}

void PageConfig::AddWindowCallback(const std::string& key, Callback callback) {
    auto [it, inserted] = callbackData.try_emplace(key);
    if (!inserted)
        engine::log::Warning("Key " + key + " already present in window callbacks! Rewriting.");
    it->second = std::move(callback);
}

namespace {

// The pointer form of any_cast gives null for another type instead of throwing, and it converts
// nothing: the text "7" is not read as an integer.
template <class T>
const T* Find(const PageConfig::DataMap& data, const std::string& key) {
    auto it = data.find(key);
    return it == data.end() ? nullptr : std::any_cast<T>(&it->second);
}

template <class T>
const T& Require(const PageConfig::DataMap& data, const std::string& key, const char* kind) {
    // Find returns null both for a missing key and for a mistyped value, so the key is looked up
    // first to tell the two errors apart.
    if (data.count(key) == 0)
        throw std::out_of_range("Page data key " + key + " is missing");
    if (const T* value = Find<T>(data, key))
        return *value;
    throw std::invalid_argument("Page data key " + key + " does not hold " + kind);
}

template <class T>
std::optional<T> Optional(const T* value) {
    return value == nullptr ? std::nullopt : std::optional<T>(*value);
}

}  // namespace

std::int32_t PageConfig::ReadInt(const std::string& key) const {
    return Require<std::int32_t>(pageData, key, "an integer");
}

std::string PageConfig::ReadString(const std::string& key) const {
    return Require<std::string>(pageData, key, "a text");
}

// A value of another type reads as empty here, just like a missing key.
std::optional<std::int32_t> PageConfig::TryReadInt(const std::string& key) const {
    return Optional(Find<std::int32_t>(pageData, key));
}

std::optional<std::string> PageConfig::TryReadString(const std::string& key) const {
    return Optional(Find<std::string>(pageData, key));
}

// Returns a copy, which stays callable after the request is gone.
PageConfig::Callback PageConfig::OptionalCallback(const std::string& key) const {
    auto it = callbackData.find(key);
    return it == callbackData.end() ? Callback() : it->second;
}
