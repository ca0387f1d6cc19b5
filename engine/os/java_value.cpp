/*
 * Sorts bridge values into kinds, decides which arguments a parameter takes and spells kinds for
 * messages. Accepts and the argument form of DescribeKinds both rely on KindOf, so a check and its
 * error text agree.
 */
#include "engine/os/java_value.h"

namespace engine {

JavaKind KindOf(const JavaValue& value) {
    if (std::holds_alternative<std::string>(value))
        return JavaKind::String;
    if (std::holds_alternative<bool>(value))
        return JavaKind::Boolean;
    // Goes by the alternative held, not the pointer: a null JavaObjectRef still reports Object.
    if (std::holds_alternative<JavaObjectRef>(value))
        return JavaKind::Object;
    return JavaKind::Void;
}

std::string_view KindName(JavaKind kind) {
    switch (kind) {
        case JavaKind::Void:
            return "void";
        case JavaKind::String:
            return "String";
        case JavaKind::Boolean:
            return "boolean";
        case JavaKind::Object:
            return "Object";
    }
    return "void";
}

bool Accepts(JavaKind kind, const JavaValue& value) {
    const JavaKind actual = KindOf(value);
    // Nothing passed for an Object parameter fits; passed for a String it compares Void with
    // String and fails.
    if (kind == JavaKind::Object)
        return actual == JavaKind::Object || actual == JavaKind::Void;
    return actual == kind;
}

namespace {

template <typename Range, typename NameOf>
std::string Join(const Range& range, NameOf nameOf) {
    // An empty range gives "()"; a string and a null argument give "(String, null)".
    std::string text = "(";
    bool first = true;
    for (const auto& item : range) {
        if (!first)
            text += ", ";
        first = false;
        text += nameOf(item);
    }
    return text + ")";
}

}  // namespace

std::string DescribeKinds(const JavaArgs& args) {
    return Join(args, [](const JavaValue& value) {
        // A null argument is written as Java writes it, not as "void".
        return KindOf(value) == JavaKind::Void ? std::string_view("null") : KindName(KindOf(value));
    });
}

std::string DescribeKinds(const std::vector<JavaKind>& kinds) {
    return Join(kinds, [](JavaKind kind) { return KindName(kind); });
}

}  // namespace engine
