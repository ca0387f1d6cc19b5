// PageConfig: one request for a page, its input as named data values and named callbacks.
// UI thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/navigation/page_type.h"

class PageConfig {
  public:
    using Callback = std::function<void()>;
    using DataMap = std::map<std::string, std::any>;
    using CallbackMap = std::map<std::string, Callback>;

    explicit PageConfig(::PageType type) : pageType(type) {}

    ::PageType PageType() const { return pageType; }
    const DataMap& PageData() const { return pageData; }
    const CallbackMap& CallbackData() const { return callbackData; }

    // Stores `value` under `key`. Integers are boxed as int32_t and texts as std::string, so that
    // pages read them back with one type each; a repeated key is replaced with a warning.
    template <class T>
    void AddPageData(const std::string& key, T&& value) {
        StoreData(key, Box(std::forward<T>(value)));
    }
    // Stores `callback` under `key`; an empty callback is stored like any other. A repeated key
    // is replaced with a warning.
    void AddWindowCallback(const std::string& key, Callback callback);

    // Typed reads for pages. The mandatory ones throw std::out_of_range when the key is missing
    // and std::invalid_argument when it holds another type: the page's Init ends there, and the
    // navigator logs the failure.
    std::int32_t ReadInt(const std::string& key) const;
    std::string ReadString(const std::string& key) const;
    std::optional<std::int32_t> TryReadInt(const std::string& key) const;
    std::optional<std::string> TryReadString(const std::string& key) const;
    // The callback under `key`, or an empty one when the key is absent: an absent key and an
    // empty callback read alike, and callers invoke the result only when it is set.
    Callback OptionalCallback(const std::string& key) const;

  private:
    template <class T>
    static std::any Box(T&& value) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, std::any>) {
            return std::forward<T>(value);
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*> ||
                             std::is_same_v<D, std::string_view>) {
            return std::string(value);
        } else if constexpr (std::is_integral_v<D> && !std::is_same_v<D, bool> &&
                             !std::is_same_v<D, char>) {
            return static_cast<std::int32_t>(value);
        } else {
            return D(std::forward<T>(value));
        }
    }
    void StoreData(const std::string& key, std::any value);

    ::PageType pageType;
    DataMap pageData;
    CallbackMap callbackData;
};
