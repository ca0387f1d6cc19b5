/*
 * Holds delayed actions as timers and hands the due ones to the frame loop's post queue once a
 * frame. Actions run later from that queue, guarded by a weak token.
 */
#include "engine/ads/sandbox_scheduler.h"

#include "engine/loop/frame_loop.h"

namespace engine {

SandboxScheduler::SandboxScheduler(FrameLoop& frameLoop) : loop(frameLoop) {
    stageId = loop.AddStage(FramePhase::Input, [this] { Tick(); });
}

SandboxScheduler::~SandboxScheduler() {
    loop.RemoveStage(stageId);
}

void SandboxScheduler::Post(std::function<void()> action) {
    std::weak_ptr<int> token = alive;
    // The queue may still hold this action after the scheduler is gone; the expired token then
    // drops it.
    loop.Posts().Post([token, action = std::move(action)] {
        if (token.lock() && action)
            action();
    });
}

void SandboxScheduler::After(double seconds, std::function<void()> action) {
    timers.push_back({loop.Clock().Time() + seconds, std::move(action)});
}

void SandboxScheduler::Tick() {
    double now = loop.Clock().Time();
    // Posting cannot add timers, so one pass in order of scheduling keeps equal due times ordered.
    std::vector<Timer> due;
    for (auto it = timers.begin(); it != timers.end();) {
        // With a due time of 10.5, a frame at 10.4 keeps the timer and one at 10.6 posts it.
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& timer : due)
        Post(std::move(timer.action));
}

}  // namespace engine
