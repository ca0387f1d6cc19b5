// Routine: a resumable step function (a C++20 coroutine) that the frame loop runs on the UI thread.
// UI thread only.
//
//   Routine Blink(Image& image) {
//       co_await WaitSeconds(0.5);   // resumes in the first frame at least 0.5 s later
//       co_await NextFrame();        // resumes in the next frame
//       co_await EndOfFrame();       // resumes after this frame's drawing
//       auto shown = [&] { return image.Visible(); };
//       co_await WaitUntil(shown);    // resumes in the first frame in which shown() holds
//       co_await Other();            // runs another routine to its end, then continues
//   }
//
// A routine does nothing until a RoutineRunner starts it. An exception that leaves a routine ends
// it and reaches the routine that awaited it; one that leaves the outermost routine is logged.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind { None, Frame, Seconds, EndOfFrame, Condition };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> condition;
};

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        WaitRequest wait;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    Handle GetHandle() const { return handle; }

    // Awaiting a routine runs it inside the awaiting one: its first step runs at once, and the
    // awaiting routine continues in the same step in which the awaited one ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume() const {
            if (child && child.promise().error)
                std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{handle}; }

  private:
    void Reset() {
        if (handle)
            handle.destroy();
        handle = {};
    }
    Handle handle;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {{WaitKind::Frame, 0.0, {}}};
}
// Resumes in the first frame whose frame time is at least `seconds` after the wait began.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {{WaitKind::Seconds, seconds, {}}};
}
// Resumes after this frame's drawing (or the next frame's, when that point has passed).
inline detail::WaitAwaiter EndOfFrame() {
    return {{WaitKind::EndOfFrame, 0.0, {}}};
}
// Resumes in the first frame in which `condition` holds, checked once a frame; the condition is
// copied. It must be a named object: GCC 12 destroys a lambda written inside the co_await
// expression twice, which frees what the lambda captured while the wait still holds a copy.
template <class Condition>
detail::WaitAwaiter WaitUntil(Condition& condition) {
    return {{WaitKind::Condition, 0.0, std::function<bool()>(condition)}};
}
template <class Condition>
detail::WaitAwaiter WaitUntil(Condition&& condition) = delete;  // name the condition first

}  // namespace engine
