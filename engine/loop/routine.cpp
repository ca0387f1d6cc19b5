#include "engine/loop/routine.h"

namespace engine {

bool Routine::Awaiter::await_suspend(Handle parent) {
    parent.promise().child = child;
    parent.promise().wait = {};
    child.resume();
    if (!child.done())
        return true;
    // The awaited routine finished in its first step: continue the awaiting one at once.
    parent.promise().child = {};
    return false;
}

}  // namespace engine
