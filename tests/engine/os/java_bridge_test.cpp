/*
 * Exercises JavaBridge with classes defined in C++: static calls, a static field, interface
 * proxies and the wording of failures. ThingClass builds a definition whose bodies note their
 * calls in a list owned by the fixture. The fixture registers that class first and then makes an
 * object of it, through which the tests call its static methods. The other tests build their own
 * bridge to check its settings, the order in which it lets go of classes, and the thread on which
 * proxy handlers run.
 */
#include "engine/os/java_bridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr const char* kThing = "com.test.Thing";

// A class with one method of each result kind and a static field, as a plugin would offer.
JavaClassDefinition ThingClass(std::vector<std::string>* calls) {
    JavaClassDefinition definition;
    definition.staticMethods["Echo"] = {
        {JavaKind::String}, JavaKind::String, [calls](const JavaArgs& args) {
            calls->push_back("Echo");
            return args[0];
        }};
    definition.staticMethods["IsOn"] = {
        {JavaKind::Boolean}, JavaKind::Boolean, [](const JavaArgs& args) { return args[0]; }};
    // An Object parameter also accepts null, which arrives as a JavaValue without an object
    // reference in it. A String parameter refuses null before the body is reached.
    definition.staticMethods["Take"] = {
        {JavaKind::Object}, JavaKind::Void, [calls](const JavaArgs& args) {
            calls->push_back(std::holds_alternative<JavaObjectRef>(args[0]) ? "Take object"
                                                                            : "Take null");
            return JavaValue{};
        }};
    // The lambda names its return type because it has no return statement to deduce it from, and
    // void would not fit the body's signature.
    definition.staticMethods["Throws"] = {{}, JavaKind::Void, [](const JavaArgs&) -> JavaValue {
                                              throw std::runtime_error("disk full");
                                          }};
    definition.staticFields["VERSION"] = std::string("1.2");
    return definition;
}

class JavaBridgeTest : public ::testing::Test {
  protected:
    JavaBridgeTest() {
        bridge.RegisterClass(kThing, ThingClass(&calls));
        thing = bridge.NewObject(kThing);
    }
    // Declared before the bridge and so destroyed after it, since the registered bodies point to
    // this list.
    std::vector<std::string> calls;
    JavaBridge bridge;
    JavaObjectRef thing;
};

TEST_F(JavaBridgeTest, CallsReachTheRegisteredClassWithTheirArguments) {
    EXPECT_EQ(thing->ClassName(), kThing);
    EXPECT_EQ(std::get<std::string>(bridge.CallStatic(thing, "Echo", {std::string("hi")})), "hi");
    EXPECT_TRUE(bridge.CallStaticBoolean(thing, "IsOn", {true}));
    EXPECT_FALSE(bridge.CallStaticBoolean(thing, "IsOn", {false}));
    bridge.CallStatic(thing, "Take", {thing});
    bridge.CallStatic(thing, "Take", {JavaValue{}});
    // IsOn does not note its calls, so its two calls leave no entry here.
    EXPECT_EQ(calls, (std::vector<std::string>{"Echo", "Take object", "Take null"}));
    EXPECT_EQ(std::get<std::string>(bridge.GetStaticField(kThing, "VERSION")), "1.2");
}

TEST_F(JavaBridgeTest, FailuresThrowJavaWordedExceptions) {
    const JavaObjectRef callbacks = bridge.ImplementInterface(
        "com.test.Callback", {{"onSuccess", [](const JavaArgs&) { return JavaValue{}; }}});
    struct Case {
        const char* name;
        // Kept as a function so that the failing call happens inside the try block of the loop and
        // not while the table is being built.
        std::function<void()> call;
        std::string expected;
    };
    // The table also fixes the order of the checks. Echo called as a boolean method without
    // arguments breaks two rules, and the expected error is the one about its result kind, so that
    // is checked before the arguments.
    const std::vector<Case> cases = {
        {"unknown class", [&] { bridge.NewObject("com.x.Missing"); },
         "java.lang.ClassNotFoundException: com.x.Missing"},
        {"unknown method", [&] { bridge.CallStatic(thing, "Nope"); },
         "java.lang.NoSuchMethodError: no static method \"Nope\" in class com.test.Thing"},
        {"wrong argument kind", [&] { bridge.CallStatic(thing, "Echo", {true}); },
         "java.lang.IllegalArgumentException: com.test.Thing.Echo takes (String), got (boolean)"},
        {"missing argument", [&] { bridge.CallStatic(thing, "Echo"); },
         "java.lang.IllegalArgumentException: com.test.Thing.Echo takes (String), got ()"},
        {"null for a string", [&] { bridge.CallStatic(thing, "Echo", {JavaValue{}}); },
         "java.lang.IllegalArgumentException: com.test.Thing.Echo takes (String), got (null)"},
        {"boolean call of a String method", [&] { bridge.CallStaticBoolean(thing, "Echo", {}); },
         "java.lang.NoSuchMethodError: static method \"Echo\" in class com.test.Thing returns "
         "String, not boolean"},
        {"null object", [&] { bridge.CallStatic(nullptr, "Echo", {std::string("x")}); },
         "java.lang.NullPointerException: static method Echo called on null"},
        {"static call on a proxy", [&] { bridge.CallStatic(callbacks, "onSuccess"); },
         "java.lang.NoSuchMethodError: no static method \"onSuccess\" in class "
         "com.test.Callback"},
        {"proxy missing method", [&] { callbacks->Invoke("onError", {std::string("x")}); },
         "java.lang.AbstractMethodError: com.test.Callback.onError(String) has no handler"},
        {"unknown field", [&] { bridge.GetStaticField(kThing, "NOPE"); },
         "java.lang.NoSuchFieldError: NOPE in class com.test.Thing"},
        {"body throws", [&] { bridge.CallStatic(thing, "Throws"); },
         "java.lang.RuntimeException: disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // Reached only if the call returned normally, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const JavaException& error) {
            EXPECT_EQ(std::string(error.what()), c.expected);
        }
    }
    // Echo would have added its name had it run. Throws does run, but it leaves no entry, so the
    // list stays empty.
    EXPECT_TRUE(calls.empty()) << "a rejected call must not reach the method body";
}

TEST_F(JavaBridgeTest, RegisteringAClassTwiceIsRefused) {
    // The fixture has already registered this name. Even an empty definition is refused, so the
    // first one is never replaced.
    EXPECT_THROW(bridge.RegisterClass(kThing, {}), std::logic_error);
}

TEST(JavaBridge, KeepsTheAppIdentifierAndHostActivity) {
    JavaBridge bridge;
    EXPECT_EQ(bridge.AppIdentifier(), "com.modshelf.app");
    EXPECT_EQ(bridge.HostActivity(), nullptr);
    // The instance is made without registering its class with the bridge, and the comparison below
    // expects the same reference back.
    const JavaObjectRef activity = JavaObject::Instance("android.app.Activity");
    bridge.SetHostActivity(activity);
    bridge.SetAppIdentifier("com.example.other");
    EXPECT_EQ(bridge.HostActivity(), activity);
    EXPECT_EQ(bridge.AppIdentifier(), "com.example.other");
}

TEST(JavaBridge, DropsClassesInReverseRegistrationOrder) {
    std::vector<std::string> dropped;
    // Writes its name to the list when destroyed, which makes the moment a class definition is let
    // go visible. It is created in place by make_shared, because a temporary copy would add an
    // entry of its own.
    struct Recorder {
        Recorder(std::vector<std::string>* droppedNames, std::string className)
            : log(droppedNames), name(std::move(className)) {}
        ~Recorder() { log->push_back(name); }
        std::vector<std::string>* log;
        std::string name;
    };
    {
        JavaBridge bridge;
        // Names sort the other way round, so an ordered map alone would get this wrong.
        for (const char* name : {"z.First", "a.Second"}) {
            auto owned = std::make_shared<Recorder>(&dropped, name);
            JavaClassDefinition definition;
            // The lambda's copy of owned ends up in the bridge. The local pointer goes at the end
            // of each pass, so from then on the Recorder lives as long as the registered
            // constructor does.
            definition.constructor = [owned, className = std::string(name)] {
                return JavaObject::Instance(className);
            };
            bridge.RegisterClass(name, std::move(definition));
        }
    }
    EXPECT_EQ(dropped, (std::vector<std::string>{"a.Second", "z.First"}));
}

TEST(JavaBridge, AProxyRunsItsHandlersOnTheCallingThread) {
    JavaBridge bridge;
    std::atomic<int> successes{0};
    std::thread::id handlerThread;
    std::string message;
    const JavaObjectRef proxy = bridge.ImplementInterface(
        "com.test.Callback", {{"onSuccess",
                               [&](const JavaArgs&) {
                                   ++successes;
                                   return JavaValue{};
                               }},
                              {"onError", [&](const JavaArgs& args) {
                                   // Noted inside the handler, as this is the thread being tested.
                                   // The main thread reads it, and the plain string, only after
                                   // the join, so neither needs a lock.
                                   handlerThread = std::this_thread::get_id();
                                   message = std::get<std::string>(args.at(0));
                                   return JavaValue{};
                               }}});
    std::thread caller([&] {
        proxy->Invoke("onSuccess");
        proxy->Invoke("onError", {std::string("no space")});
    });
    // Has to be taken before the join: a joined thread object no longer stands for a thread and
    // returns an empty id.
    const std::thread::id callerId = caller.get_id();
    caller.join();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(message, "no space");
    EXPECT_EQ(handlerThread, callerId);
    EXPECT_TRUE(proxy->IsProxy());
    EXPECT_EQ(proxy->ClassName(), "com.test.Callback");
}

}  // namespace
}  // namespace engine
