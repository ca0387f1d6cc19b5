// BackKeyRouter: decides who takes a press of the device's back key (Escape on the desktop). It
// asks registered takers in rank order, highest first, and stops at the first rank in which one
// took the press, so each press is taken at most once. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Takers of one rank all see a press (pages that each go back on one press share a rank); a lower
// rank sees it only when no taker of the ranks above took it. Within a rank takers run in the
// order they were added. A taker added while a press is routed first sees the next press; one
// removed meanwhile is not asked again.
//
// A press that no taker takes belongs to the system: on a phone the platform's default back
// handling finishes the activity, which leaves the app; the desktop program does nothing with it.
class BackKeyRouter {
  public:
    // Ranks of the engine's own overlays, above whatever an app registers (apps rank their
    // takers below kSystemSheet).
    static constexpr int kFullScreenAd = 1000;  // an ad over the whole app
    static constexpr int kSystemSheet = 900;    // a system sheet, such as the review dialog

    // Answers whether it took the press; it reacts only when it does.
    using Taker = std::function<bool()>;

    // Keeps a taker registered while it lives; moving hands the registration on. Safe to destroy
    // after the router has gone.
    class Registration {
      public:
        Registration() = default;
        ~Registration() { Reset(); }
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

        // Removes the taker now.
        void Reset();
        bool IsRegistered() const;

      private:
        friend class BackKeyRouter;
        struct State;
        Registration(std::weak_ptr<State> owner, std::uint64_t taker)
            : state(std::move(owner)), id(taker) {}
        std::weak_ptr<State> state;
        std::uint64_t id = 0;
    };

    BackKeyRouter();
    ~BackKeyRouter();
    BackKeyRouter(const BackKeyRouter&) = delete;
    BackKeyRouter& operator=(const BackKeyRouter&) = delete;

    // Registers `taker` at `rank` for as long as the returned registration lives. An empty taker
    // registers nothing.
    [[nodiscard]] Registration Add(int rank, Taker taker);

    // Routes one press: true when a taker took it, false when it is the system's.
    bool Route();

    std::size_t TakerCount() const;

  private:
    std::shared_ptr<Registration::State> state;
};

}  // namespace engine
