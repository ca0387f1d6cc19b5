/*
 * Actions gather in one vector under a mutex and run from another without it, so a slow action
 * does not block threads that post.
 */
#include "engine/loop/post_queue.h"

#include <exception>
#include <string>

#include "engine/log/log.h"

namespace engine {

void PostQueue::Post(std::function<void()> action) {
    if (!action)
        return;
    std::lock_guard lock(mutex);
    pending.push_back(std::move(action));
}

void PostQueue::Drain() {
    {
        std::lock_guard lock(mutex);
        // An action may itself call Post: it takes the free mutex and grows pending, not the
        // vector being iterated.
        running.swap(pending);
    }
    for (auto& action : running) {
        try {
            action();
        } catch (const std::exception& e) {
            log::Error(std::string("Posted action failed: ") + e.what());
        }
    }
    running.clear();
}

bool PostQueue::Empty() const {
    std::lock_guard lock(mutex);
    return pending.empty();
}

}  // namespace engine
