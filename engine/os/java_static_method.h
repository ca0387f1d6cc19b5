// A static method of a registered bridge class: its declared kinds and its native body. Plain
// data, filled on the UI thread at start-up.
#pragma once

#include <functional>
#include <vector>

#include "engine/os/java_value.h"

namespace engine {

// The bridge checks the argument list against `parameters` before `body` runs, so a body may
// read its arguments with std::get. `body` runs on the calling thread (the UI thread) and returns
// a value of kind `result` (monostate for Void).
struct JavaStaticMethod {
    std::vector<JavaKind> parameters;
    JavaKind result = JavaKind::Void;
    std::function<JavaValue(const JavaArgs&)> body;
};

}  // namespace engine
