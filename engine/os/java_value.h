// The values that cross the Java bridge: nothing, strings, booleans and object handles; any thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;

// A handle to a bridge object; objects are immutable once made, so handles may be shared freely.
using JavaObjectRef = std::shared_ptr<const JavaObject>;

// std::monostate is Java's "nothing": the result of a void method, or a null object argument.
using JavaValue = std::variant<std::monostate, std::string, bool, JavaObjectRef>;
using JavaArgs = std::vector<JavaValue>;

// The kind of a parameter or result, as a method declares it.
enum class JavaKind { Void, String, Boolean, Object };

// The kind a value carries; a null object (monostate) reports Void.
JavaKind KindOf(const JavaValue& value);

// Java's spelling of a kind in messages: "void", "String", "boolean", "Object".
std::string_view KindName(JavaKind kind);

// True when `value` may be passed where `kind` is declared. Object parameters also take
// "nothing", as Java passes null; strings and booleans must be present.
bool Accepts(JavaKind kind, const JavaValue& value);

// "(String, boolean)": the kinds of an argument list or a parameter list, for messages.
std::string DescribeKinds(const JavaArgs& args);
std::string DescribeKinds(const std::vector<JavaKind>& kinds);

}  // namespace engine
