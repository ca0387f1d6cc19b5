// Signal: an ordered list of listeners raised together; Subscription: a listener's hold on one,
// which removes the listener when it goes. UI thread only.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

// The listeners held by every signal of the process, counted so that a long run can tell whether
// listeners pile up (desktop automation's `stats`). Atomic, as a signal may be destroyed anywhere.
inline std::atomic<std::size_t> liveListeners{0};
inline std::size_t LiveListenerCount() {
    return liveListeners.load(std::memory_order_relaxed);
}

namespace detail {
// What a subscription needs of the signal it came from, whatever the signal's arguments.
class SignalCoreBase {
  public:
    virtual ~SignalCoreBase() = default;
    virtual void Remove(ListenerId id) = 0;
    virtual bool Contains(ListenerId id) const = 0;
};
}  // namespace detail

// Owns one run-time listener: destroying or resetting the subscription removes the listener.
// It holds its signal weakly, so a subscription that outlives its signal (a controller kept
// longer than the button it listens to) does nothing when it goes. Movable, not copyable.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept
        : core(std::move(other.core)), id(std::exchange(other.id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            core = std::move(other.core);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the listener now; the subscription is then empty.
    void Reset() {
        if (auto signal = core.lock())
            signal->Remove(id);
        core.reset();
        id = 0;
    }
    // True while the signal exists and still holds the listener.
    bool Active() const {
        auto signal = core.lock();
        return signal && signal->Contains(id);
    }

  private:
    template <class... Args>
    friend class Signal;
    Subscription(std::weak_ptr<detail::SignalCoreBase> signal, ListenerId listener)
        : core(std::move(signal)), id(listener) {}
    std::weak_ptr<detail::SignalCoreBase> core;
    ListenerId id = 0;
};

// Listeners run in the order added; adding or removing during a raise is safe (a listener added
// during a raise first runs at the next raise; one removed is not called again), and so is
// destroying the signal from one of its listeners. Listeners authored in a template are
// persistent and kept apart from those added at run time, so that RemoveAll() clears only the
// latter. Code that listens for a while holds a Subscription (Subscribe); Add and Remove are for
// listeners that live as long as the signal.
template <class... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    // A copy holds copies of the listeners; subscriptions stay with the original.
    Signal(const Signal& other)
        : core(other.core ? std::make_shared<Core>(*other.core) : nullptr) {}
    Signal& operator=(const Signal& other) {
        if (this != &other) {
            if (core)
                core->entries.clear();
            core = other.core ? std::make_shared<Core>(*other.core) : nullptr;
        }
        return *this;
    }
    Signal(Signal&& other) noexcept = default;
    Signal& operator=(Signal&& other) noexcept {
        if (this != &other) {
            if (core)
                core->entries.clear();
            core = std::move(other.core);
        }
        return *this;
    }
    // A raise under way when the signal goes calls none of the listeners it has not reached.
    ~Signal() {
        if (core)
            core->entries.clear();
    }

    // Adds a run-time listener that stays until the returned subscription goes.
    Subscription Subscribe(Listener listener) {
        ListenerId id = AddEntry(std::move(listener), false);
        if (id == 0)
            return {};
        return Subscription(std::weak_ptr<detail::SignalCoreBase>(core), id);
    }
    ListenerId Add(Listener listener) { return AddEntry(std::move(listener), false); }
    ListenerId AddPersistent(Listener listener) { return AddEntry(std::move(listener), true); }

    void Remove(ListenerId id) {
        if (core)
            core->Remove(id);
    }
    // Removes every listener added at run time; persistent ones stay.
    void RemoveAll() {
        if (core)
            std::erase_if(core->entries, [](const Entry& e) { return !e.persistent; });
    }
    void Clear() {
        if (core)
            core->entries.clear();
    }

    void Raise(Args... args) const {
        if (!core || core->entries.empty())
            return;
        // Held for the raise, so that a listener may destroy the signal.
        std::shared_ptr<Core> held = core;
        // Persistent listeners first, as authored, then the run-time ones.
        std::vector<Entry> snapshot;
        snapshot.reserve(held->entries.size());
        for (const auto& e : held->entries)
            if (e.persistent)
                snapshot.push_back(e);
        for (const auto& e : held->entries)
            if (!e.persistent)
                snapshot.push_back(e);
        for (const auto& e : snapshot) {
            if (held->Contains(e.id))
                (*e.listener)(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    bool Contains(ListenerId id) const { return core && core->Contains(id); }
    std::size_t Count() const { return core ? core->entries.size() : 0; }
    std::size_t RuntimeCount() const {
        if (!core)
            return 0;
        return static_cast<std::size_t>(
            std::count_if(core->entries.begin(), core->entries.end(),
                          [](const Entry& e) { return !e.persistent; }));
    }

  private:
    // Counts itself in `liveListeners` for as long as its entry exists (copies included).
    struct Counted {
        Counted() { liveListeners.fetch_add(1, std::memory_order_relaxed); }
        Counted(const Counted&) : Counted() {}
        Counted& operator=(const Counted&) = default;
        ~Counted() { liveListeners.fetch_sub(1, std::memory_order_relaxed); }
    };
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> listener;
        bool persistent;
        Counted counted{};
    };
    // The listeners, shared with the subscriptions (weakly) and with a raise in progress. Made
    // on the first listener: most signals of a scene never get one.
    struct Core final : detail::SignalCoreBase {
        std::vector<Entry> entries;
        ListenerId nextId = 1;
        void Remove(ListenerId id) override {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
        bool Contains(ListenerId id) const override {
            return std::any_of(entries.begin(), entries.end(),
                               [id](const Entry& e) { return e.id == id; });
        }
    };
    ListenerId AddEntry(Listener listener, bool persistent) {
        if (!listener)
            return 0;
        if (!core)
            core = std::make_shared<Core>();
        ListenerId id = core->nextId++;
        core->entries.push_back({id, std::make_shared<Listener>(std::move(listener)), persistent});
        return id;
    }
    std::shared_ptr<Core> core;
};

}  // namespace engine
