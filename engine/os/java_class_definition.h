// What a native class registered on the Java bridge offers: a constructor, static methods and
// static fields. Plain data, filled on the UI thread at start-up.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/os/java_static_method.h"
#include "engine/os/java_value.h"

namespace engine {

struct JavaClassDefinition {
    // The constructor without arguments. Empty means a plain instance of the class; one that
    // returns an object must return an instance of this class.
    std::function<JavaObjectRef()> constructor;
    std::map<std::string, JavaStaticMethod, std::less<>> staticMethods;
    std::map<std::string, JavaValue, std::less<>> staticFields;
};

}  // namespace engine
