// Value types of the AdMob interface: errors, sizes, positions, rewards, response information,
// the initialisation status and the app state. Plain values, for any thread.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// An error reported by a load (a load error) or by a full-screen show.
struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "com.google.android.gms.ads";

    const std::string& GetMessage() const { return message; }
    // "Code: 3, Message: No fill., Domain: com.google.android.gms.ads"
    std::string ToString() const;
};

// AdMob's well-known error codes, as the sandbox reports them.
inline constexpr int kAdErrorInternal = 0;
inline constexpr int kAdErrorInvalidRequest = 1;
inline constexpr int kAdErrorNetwork = 2;
inline constexpr int kAdErrorNoFill = 3;
inline constexpr int kAdErrorAlreadyShown = 4;  // shows: the ad was shown or failed before
inline constexpr int kAdErrorNotReady = 5;      // shows: another full-screen ad is on screen

struct AdSize {
    int width = 320;
    int height = 50;

    // The standard phone banner.
    static constexpr AdSize Banner() { return {320, 50}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdPosition { Top, Bottom };

// The reward of a rewarded ad; the app reads neither field.
struct Reward {
    std::string type;
    double amount = 0.0;
};

// What the network says about the response that served an ad.
struct ResponseInfo {
    std::string responseId;
    std::string adapterClassName;

    const std::string& GetResponseId() const { return responseId; }
    // "{ResponseId: ..., Adapter: ...}"
    std::string ToString() const;
};

// Handed to the initialisation callback; one entry per mediation adapter with its state.
struct InitializationStatus {
    std::map<std::string, std::string> adapterStates;
};

// The app-state notifications: the app moved to the background or came back to the foreground.
enum class AppState { Background, Foreground };

// "Background" or "Foreground".
std::string_view AppStateName(AppState state);

}  // namespace engine
