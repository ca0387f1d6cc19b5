// AdRequest: one AdMob ad request with its string extras. A plain value, for any thread.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

class AdRequest {
  public:
    // Adds or replaces the extra `key` (AdMob's "npa" asks for non-personalised ads).
    AdRequest& AddExtra(std::string key, std::string value) {
        extras[std::move(key)] = std::move(value);
        return *this;
    }
    const std::map<std::string, std::string>& Extras() const { return extras; }
    std::optional<std::string> Extra(const std::string& key) const {
        auto it = extras.find(key);
        if (it == extras.end())
            return std::nullopt;
        return it->second;
    }

  private:
    std::map<std::string, std::string> extras;
};

}  // namespace engine
