// Signal: an ordered list of listeners raised together. UI thread only.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

// The listeners held by every signal of the process, counted so that a long run can tell whether
// listeners pile up (desktop automation's `stats`). Atomic, as a signal may be destroyed anywhere.
inline std::atomic<std::size_t> liveListeners{0};
inline std::size_t LiveListenerCount() {
    return liveListeners.load(std::memory_order_relaxed);
}

// Listeners run in the order added; adding or removing during a raise is safe (a listener added
// during a raise first runs at the next raise; one removed is not called again). Listeners
// authored in a template are persistent and kept apart from those added at run time, so that
// RemoveAll() clears only the latter.
template <class... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) { return AddEntry(std::move(listener), false); }
    ListenerId AddPersistent(Listener listener) { return AddEntry(std::move(listener), true); }

    void Remove(ListenerId id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    // Removes every listener added at run time; persistent ones stay.
    void RemoveAll() {
        std::erase_if(entries, [](const Entry& e) { return !e.persistent; });
    }
    void Clear() { entries.clear(); }

    void Raise(Args... args) const {
        if (entries.empty())
            return;
        // Persistent listeners first, as authored, then the run-time ones.
        std::vector<Entry> snapshot;
        snapshot.reserve(entries.size());
        for (const auto& e : entries)
            if (e.persistent)
                snapshot.push_back(e);
        for (const auto& e : entries)
            if (!e.persistent)
                snapshot.push_back(e);
        for (const auto& e : snapshot) {
            if (Contains(e.id))
                (*e.listener)(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    bool Contains(ListenerId id) const {
        return std::any_of(entries.begin(), entries.end(),
                           [id](const Entry& e) { return e.id == id; });
    }
    std::size_t Count() const { return entries.size(); }
    std::size_t RuntimeCount() const {
        return static_cast<std::size_t>(std::count_if(
            entries.begin(), entries.end(), [](const Entry& e) { return !e.persistent; }));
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
    ListenerId AddEntry(Listener listener, bool persistent) {
        if (!listener)
            return 0;
        ListenerId id = nextId++;
        entries.push_back({id, std::make_shared<Listener>(std::move(listener)), persistent});
        return id;
    }
    std::vector<Entry> entries;
    ListenerId nextId = 1;
};

}  // namespace engine
