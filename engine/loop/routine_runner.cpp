/*
 * Steps routines held in slots, each slot owning one outermost routine and whatever it awaits.
 * Start adds a slot, the two stepping passes resume those whose wait is over, and Park records
 * what the routine waits for next. A slot that ends, fails or is stopped is marked dead and leaves
 * byId at once, but Compact frees it only when the stepping counter is zero.
 */
#include "engine/loop/routine_runner.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/loop/frame_clock.h"

namespace engine {

// Allocated separately because byId and running steps keep its address while the vector of slots
// may grow.
struct RoutineRunner::Slot {
    RoutineId id = 0;
    Routine root;
    const void* owner = nullptr;
    bool dead = false;
    WaitKind kind = WaitKind::Frame;
    double deadline = 0.0;
    std::int64_t resumeFrame = 0;
    std::function<bool()> condition;
};

namespace {

constexpr double kTimeSlack = 1e-6;

// In a chain of awaits only the innermost routine is resumed directly, so its promise holds the
// current wait request.
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child)
        h = h.promise().child;
    return h;
}

// The chain from the outermost routine to the one that is suspended.
std::vector<Routine::Handle> Chain(Routine::Handle root) {
    std::vector<Routine::Handle> chain{root};
    while (chain.back().promise().child)
        chain.push_back(chain.back().promise().child);
    return chain;
}

}  // namespace

RoutineRunner::RoutineRunner(const FrameClock& frameClock) : clock(frameClock) {}
RoutineRunner::~RoutineRunner() = default;

// Returns 0 when nothing is left running: the routine was empty or done, or it ended during an
// immediate first step.
RoutineId RoutineRunner::Start(Routine routine, FirstStep first, const void* owner) {
    if (!routine.Valid() || routine.Done())
        return 0;
    auto slot = std::make_unique<Slot>();
    slot->id = nextId++;
    slot->root = std::move(routine);
    slot->owner = owner;
    slot->kind = WaitKind::Frame;
    // Started in frame 7, it gets 8, so it does not step in frame 7 even if that frame's waiting
    // pass is still to come.
    slot->resumeFrame = clock.FrameCount() + 1;
    Slot& ref = *slot;
    slots.push_back(std::move(slot));
    byId[ref.id] = &ref;
    // Copied out because Compact may destroy the slot that ref points to.
    RoutineId id = ref.id;
    if (first == FirstStep::Now) {
        Step(ref);
        if (ref.dead && stepping == 0)
            Compact();
        return IsRunning(id) ? id : 0;
    }
    return id;
}

void RoutineRunner::Stop(RoutineId id) {
    auto it = byId.find(id);
    if (it == byId.end())
        return;
    // Only marked here: a routine may stop itself, and destroying a coroutine while it runs is
    // undefined behavior.
    it->second->dead = true;
    byId.erase(it);
    if (stepping == 0)
        Compact();
}

void RoutineRunner::StopOwnedBy(const void* owner) {
    // Null stands for no owner; without this check it would match every routine started without
    // one.
    if (owner == nullptr)
        return;
    bool any = false;
    for (auto& slot : slots) {
        if (!slot->dead && slot->owner == owner) {
            slot->dead = true;
            byId.erase(slot->id);
            any = true;
        }
    }
    if (any && stepping == 0)
        Compact();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    return byId.count(id) != 0;
}

void RoutineRunner::Step(Slot& slot) {
    ++stepping;
    try {
        auto chain = Chain(slot.root.GetHandle());
        chain.back().resume();
        // Each routine that ended hands control back to the one that awaited it, which may go on
        // to await another routine (whose first step runs inside that resume).
        while (!slot.dead && chain.back().done() && chain.size() > 1) {
            // If A awaits B and B awaits C, the end of C leaves A, B. B's link is cleared before
            // it resumes, since it may await D in that same step, which makes the chain A, B, D.
            // An error from C is rethrown inside B as it resumes.
            chain.pop_back();
            chain.back().promise().child = {};
            chain.back().resume();
            auto rest = Chain(chain.back());
            chain.insert(chain.end(), rest.begin() + 1, rest.end());
        }
        auto root = slot.root.GetHandle();
        if (!slot.dead && root.done()) {
            // The coroutine stored its exception in the promise; rethrowing it leads to the
            // handlers below, which log it and retire the slot.
            if (root.promise().error)
                std::rethrow_exception(root.promise().error);
            slot.dead = true;
            byId.erase(slot.id);
        } else if (!slot.dead) {
            Park(slot);
        }
    } catch (const std::exception& e) {
        log::Error(std::string("Routine stopped by an error: ") + e.what());
        slot.dead = true;
        byId.erase(slot.id);
    } catch (...) {
        log::Error("Routine stopped by an error");
        slot.dead = true;
        byId.erase(slot.id);
    }
    --stepping;
}

void RoutineRunner::Park(Slot& slot) {
    auto& promise = Innermost(slot.root.GetHandle()).promise();
    WaitRequest request = std::move(promise.wait);
    promise.wait = {};
    // A routine that suspended without filing a request simply continues in the next frame.
    slot.kind = request.kind == WaitKind::None ? WaitKind::Frame : request.kind;
    slot.resumeFrame = clock.FrameCount() + 1;
    // Counted from the frame's start time: a wait of 0.5 s begun in a frame at 2.0 is due at 2.5.
    slot.deadline = clock.Time() + request.seconds;
    slot.condition = std::move(request.condition);
}

void RoutineRunner::StepWhere(bool endOfFramePhase) {
    ++stepping;
    // Fixed before the loop, so routines started during this pass wait for a later one. The
    // indexes stay valid because the raised counter holds off Compact.
    std::size_t count = slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = *slots[i];
        if (slot.dead)
            continue;
        bool ready = false;
        if (endOfFramePhase) {
            ready = slot.kind == WaitKind::EndOfFrame;
        } else {
            switch (slot.kind) {
                case WaitKind::None:
                case WaitKind::Frame:
                    ready = clock.FrameCount() >= slot.resumeFrame;
                    break;
                case WaitKind::Seconds:
                    // A microsecond of slack: frame times are sums of steps, and six steps of 1/60
                    // s fall short of 0.1 s by a rounding error.
                    ready = clock.Time() + kTimeSlack >= slot.deadline;
                    break;
                case WaitKind::Condition:
                    try {
                        // An empty condition counts as met, so the routine is not left waiting for
                        // good.
                        ready = !slot.condition || slot.condition();
                    } catch (const std::exception& e) {
                        log::Error(std::string("Routine stopped by an error: ") + e.what());
                        slot.dead = true;
                        byId.erase(slot.id);
                    }
                    break;
                case WaitKind::EndOfFrame:
                    break;
            }
        }
        // Checked again because the condition may have thrown or stopped its own routine.
        if (ready && !slot.dead)
            Step(slot);
    }
    --stepping;
    if (stepping == 0)
        Compact();
}

void RoutineRunner::StepWaiting() {
    StepWhere(false);
}
void RoutineRunner::StepEndOfFrame() {
    StepWhere(true);
}

void RoutineRunner::Compact() {
    // Destroying a routine's frame may destroy objects that stop other routines; collect first.
    std::vector<std::unique_ptr<Slot>> dead;
    auto keep = std::stable_partition(slots.begin(), slots.end(),
                                      [](const std::unique_ptr<Slot>& s) { return !s->dead; });
    std::move(keep, slots.end(), std::back_inserter(dead));
    slots.erase(keep, slots.end());
    // Slots are already out of the list here, and the raised counter keeps a Stop called from a
    // destructor from entering Compact again; what it marks goes at the next Compact.
    ++stepping;
    dead.clear();
    --stepping;
}

}  // namespace engine
