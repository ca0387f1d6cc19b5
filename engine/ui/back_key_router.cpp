#include "engine/ui/back_key_router.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {

struct BackKeyRouter::Registration::State {
    struct Entry {
        std::uint64_t id;
        int rank;
        std::shared_ptr<Taker> taker;
    };
    // Kept sorted by rank, highest first; equal ranks in the order added.
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;

    bool Contains(std::uint64_t taker) const {
        return std::any_of(entries.begin(), entries.end(),
                           [taker](const Entry& e) { return e.id == taker; });
    }
};

BackKeyRouter::Registration::Registration(Registration&& other) noexcept
    : state(std::move(other.state)), id(std::exchange(other.id, 0)) {}

BackKeyRouter::Registration& BackKeyRouter::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        Reset();
        state = std::move(other.state);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void BackKeyRouter::Registration::Reset() {
    if (auto shared = state.lock())
        std::erase_if(shared->entries, [this](const State::Entry& e) { return e.id == id; });
    state.reset();
    id = 0;
}

bool BackKeyRouter::Registration::IsRegistered() const {
    auto shared = state.lock();
    return shared != nullptr && shared->Contains(id);
}

BackKeyRouter::BackKeyRouter() : state(std::make_shared<Registration::State>()) {}

BackKeyRouter::~BackKeyRouter() = default;

BackKeyRouter::Registration BackKeyRouter::Add(int rank, Taker taker) {
    if (!taker)
        return {};
    const std::uint64_t id = state->nextId++;
    auto at = std::find_if(state->entries.begin(), state->entries.end(),
                           [rank](const Registration::State::Entry& e) { return e.rank < rank; });
    state->entries.insert(at, {id, rank, std::make_shared<Taker>(std::move(taker))});
    return Registration(state, id);
}

bool BackKeyRouter::Route() {
    // Takers may add and remove takers (a page that goes back deactivates and another activates),
    // so the press walks a copy and asks only those still registered. The state is held too: a
    // taker may end the router's owner.
    std::shared_ptr<Registration::State> held = state;
    const std::vector<Registration::State::Entry> snapshot = held->entries;
    bool taken = false;
    int takenRank = 0;
    for (const auto& entry : snapshot) {
        if (taken && entry.rank < takenRank)
            break;
        if (!held->Contains(entry.id))
            continue;
        if ((*entry.taker)() && !taken) {
            taken = true;
            takenRank = entry.rank;
        }
    }
    return taken;
}

std::size_t BackKeyRouter::TakerCount() const {
    return state->entries.size();
}

}  // namespace engine
