/*
 * Builds small node trees in a scene, drives them with activation, frames, moves and destruction,
 * and compares the "label:step" strings that the recorders log with the exact expected order. In
 * the lifecycle tests JSON from Node goes through Make into the scene, and the recorders write
 * into the fixture's one log, which a test clears to look at a single action. Deferred work needs
 * a frame of the loop before it shows, so the order of SetActive, Destroy and RunFrame calls is
 * the substance of each case. The injection tests set up a scene of their own with a dependency
 * container and check what a component sees in its creation step.
 */
#include <gtest/gtest.h>

#include "engine/di/dependency_container.h"
#include "engine/log/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "tests/engine/scene/recorder.h"

namespace engine {
namespace {

using testing::Recorder;
using testing::StepLog;
using Steps = std::vector<std::string>;

// Recorders authored in a template log into the running test's StepLog from their first step on.
class LoggedRecorder : public Recorder {
  public:
    // Static because the registry makes these recorders during instantiation, when a test has no
    // instance yet to hand its log to.
    static inline StepLog* target = nullptr;

  protected:
    // The log is set before the base step runs, so that the creation step itself is recorded: the
    // first entry expected of a new tree is "a0:create".
    void OnCreate() override {
        log = target;
        Recorder::OnCreate();
    }
};

// Members are destroyed in reverse order, so the scene goes before the store, registry and loop it
// was built with. A new member that the scene uses has to stand above it.
struct LifecycleTest : ::testing::Test {
    StepLog log;  // outlives the scene, whose teardown still logs
    FrameLoop loop;
    ComponentRegistry registry;
    AssetStore assets{"."};
    Scene scene{loop, registry, assets};

    // "Rec" is the type name that Node writes into its JSON; the two have to stay the same.
    LifecycleTest() {
        registry.Register<LoggedRecorder>("Rec").Field("label", &Recorder::label);
        LoggedRecorder::target = &log;
    }
    // This body runs before the members are destroyed. Recorders that already exist keep their own
    // pointer to the log, so the scene's teardown can still write to it.
    ~LifecycleTest() override { LoggedRecorder::target = nullptr; }

    SceneObject& Make(nlohmann::json root) {
        return scene.Instantiate(*SceneTemplate::FromJson("test.json", std::move(root)),
                                 scene.Root());
    }
};

// Labels are the node's name plus the recorder's index: "a" with two recorders gives "a0" and
// "a1". Names must therefore differ within a tree for the log to be unambiguous.
nlohmann::json Node(std::string name, bool active, std::vector<nlohmann::json> children = {},
                    int recorders = 1) {
    // Starts as an array so that zero recorders would still give an empty list; a default json
    // value is null.
    nlohmann::json comps = nlohmann::json::array();
    for (int i = 0; i < recorders; ++i)
        comps.push_back({{"type", "Rec"}, {"label", name + std::to_string(i)}});
    return {{"name", name}, {"active", active}, {"components", comps}, {"children", children}};
}

// Creation and activation alternate per component: a0 is activated before a1 is created. Node e is
// active itself, but its parent d is not, so both are created without being activated.
TEST_F(LifecycleTest, InstantiationCreatesThenActivatesDepthFirstAndSkipsInactive) {
    Make(Node("a", true, {Node("b", true, {Node("c", true)}), Node("d", false, {Node("e", true)})},
              2));
    EXPECT_EQ(log.steps,
              (Steps{"a0:create", "a0:activate", "a1:create", "a1:activate", "b0:create",
                     "b0:activate", "c0:create", "c0:activate", "d0:create", "e0:create"}));
}

TEST_F(LifecycleTest, ActivationRunsOnlyWhenActiveInHierarchyChanges) {
    SceneObject& a = Make(Node("a", true, {Node("b", false, {Node("c", true)})}));
    SceneObject& b = *a.Find("b");
    log.Clear();
    // c was active all along and waited for its parent, so switching b on activates both, parent
    // first.
    b.SetActive(true);
    EXPECT_EQ(log.steps, (Steps{"b0:activate", "c0:activate"}));
    log.Clear();
    b.SetActive(true);  // no-op
    EXPECT_TRUE(log.steps.empty());
    a.SetActive(false);
    EXPECT_EQ(log.steps, (Steps{"a0:deactivate", "b0:deactivate", "c0:deactivate"}));
    log.Clear();
    // b's own flag still changes here. That is why switching a on afterwards logs a0 alone, and b
    // and c wait for b's flag to be set again.
    b.SetActive(false);  // already inactive in hierarchy: nothing runs
    a.SetActive(true);
    EXPECT_EQ(log.steps, (Steps{"a0:activate"}));
    log.Clear();
    b.SetActive(true);  // re-activation
    EXPECT_EQ(log.steps, (Steps{"b0:activate", "c0:activate"}));
}

TEST_F(LifecycleTest, FirstFrameRunsOnceInTheFirstActiveFrameThenEveryFrame) {
    SceneObject& a = Make(Node("a", true, {Node("b", false)}));
    log.Clear();
    loop.RunFrame();
    EXPECT_EQ(log.steps, (Steps{"a0:first", "a0:frame"}));
    log.Clear();
    // b is activated at once, outside the frame. In the next frame its first-frame step comes
    // before all the ordinary frame steps, even that of its parent a.
    a.Find("b")->SetActive(true);
    loop.RunFrame();
    EXPECT_EQ(log.steps, (Steps{"b0:activate", "b0:first", "a0:frame", "b0:frame"}));
    log.Clear();
    // Going off and on again between frames logs both changes, but "first" does not come back: it
    // belongs to the component's life, not to an activation.
    a.SetActive(false);
    a.SetActive(true);
    loop.RunFrame();
    EXPECT_EQ(log.steps, (Steps{"a0:deactivate", "b0:deactivate", "a0:activate", "b0:activate",
                                "a0:frame", "b0:frame"}));
}

TEST_F(LifecycleTest, DeferredDestructionWaitsForTheEndOfTheFrame) {
    SceneObject& a = Make(Node("a", true, {Node("b", true)}));
    loop.RunFrame();
    log.Clear();
    bool destroyedDuringFrame = false;
    // The stage looks the object up in the middle of the frame, when a destruction asked for
    // earlier must still be pending. It stays in the loop and refers to a local variable, so no
    // frame may run after this test's body.
    loop.AddStage(FramePhase::Draw, [&] { destroyedDuringFrame = scene.Find("a") == nullptr; });
    a.Destroy();
    a.Find("b")->Destroy();  // covered by its parent
    loop.RunFrame();
    EXPECT_FALSE(destroyedDuringFrame);
    EXPECT_EQ(scene.Find("a"), nullptr);
    // Both components get their last frame step before the teardown. Teardown finishes the child
    // before the parent, unlike SetActive(false), which deactivates the parent first. b was
    // destroyed in its own right and through a, yet its steps appear once.
    EXPECT_EQ(log.steps, (Steps{"a0:frame", "b0:frame", "b0:deactivate", "b0:destroy",
                                "a0:deactivate", "a0:destroy"}));
}

TEST_F(LifecycleTest, DestructionAfterTheLiveListShrankStopsExactlyTheDestroyedComponents) {
    // The first destruction shrinks the scene's list of live components; later ones must still
    // find each component in it, and only that one.
    Make(Node("a", true));
    Make(Node("b", true));
    Make(Node("c", true));
    Make(Node("d", true));
    loop.RunFrame();
    scene.Find("a")->Destroy();
    loop.RunFrame();
    // With a gone, the entries behind it have moved up. Removing c by a stale position would
    // silence b or d instead, which the next frame would show.
    scene.Find("c")->DestroyImmediate();
    log.Clear();
    loop.RunFrame();
    EXPECT_EQ(log.steps, (Steps{"b0:frame", "d0:frame"}));
    // d is deferred and still gets one frame, while b leaves at once and gets none. The second of
    // the two frames adds nothing to the log.
    scene.Find("d")->Destroy();
    scene.Find("b")->DestroyImmediate();
    log.Clear();
    loop.RunFrames(2);
    EXPECT_EQ(log.steps, (Steps{"d0:frame", "d0:deactivate", "d0:destroy"}));
}

// Never ends by itself, so its owner has to stop it. The counter is held by reference and must
// outlive the routine.
Routine Tick(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame();
    }
}

TEST_F(LifecycleTest, ComponentRoutineStepsAtOnceAndStopsWithTheComponent) {
    SceneObject& a = Make(Node("a", true));
    int steps = 0;
    // The lookup by the base class Recorder finds the LoggedRecorder that the template made. The
    // routine's first step runs inside this call, hence 1 before any frame; two frames then make
    // it 3.
    a.GetComponent<Recorder>()->StartRoutine(Tick(steps));
    EXPECT_EQ(steps, 1);
    loop.RunFrames(2);
    EXPECT_EQ(steps, 3);
    a.DestroyImmediate();
    loop.RunFrames(2);
    EXPECT_EQ(steps, 3);
}

// What a component starts is its own: a post, a delayed call, a job or a guarded callback runs
// while the component lives (a job even while it is inactive) and never after its destruction.
Routine Count(int& runs) {
    // The co_return below makes this a coroutine; it counts once and is finished after its first
    // step.
    ++runs;
    co_return;
}

TEST_F(LifecycleTest, PostsDelayedCallsJobsAndGuardedCallbacksEndWithTheirComponent) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture; whatever they need
        // comes in as a parameter.
        void (*start)(Component& component, int& runs, std::function<void()>& callback);
    };
    const Case cases[] = {
        {"post",
         [](Component& c, int& runs, std::function<void()>&) { c.Post([&runs] { ++runs; }); }},
        {"poster", [](Component& c, int& runs,
                      std::function<void()>&) { c.Poster().Post([&runs] { ++runs; }); }},
        {"delayed call", [](Component& c, int& runs,
                            std::function<void()>&) { c.CallLater(0.05, [&runs] { ++runs; }); }},
        {"job",
         [](Component& c, int& runs, std::function<void()>&) { (void)c.StartJob(Count(runs)); }},
        {"guarded callback",
         [](Component& c, int& runs, std::function<void()>& callback) {
             // The wrapper goes back to the test, which calls it after the frames. The other cases
             // leave the callback empty.
             callback = c.Guard([&runs] { ++runs; });
         }},
    };
    for (const Case& c : cases) {
        for (bool destroyed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (destroyed ? ", destroyed" : ", kept"));
            SceneObject& a = Make(Node("a", true));
            int runs = 0;
            std::function<void()> callback;
            c.start(*a.GetComponent<Recorder>(), runs, callback);
            // Inactive from here on, so a kept component must do its work while inactive, once in
            // each of the five cases.
            a.SetActive(false);
            if (destroyed)
                a.DestroyImmediate();
            // Enough frames must pass here for the delay of 0.05 to run out.
            loop.RunFrames(6);
            // Calling an empty std::function throws, and four of the five cases leave it empty.
            if (callback)
                callback();
            EXPECT_EQ(runs, destroyed ? 0 : 1);
            EXPECT_EQ(loop.Routines().RunningCount(), 0u);
            // Removes the kept object so that the next pass starts without an older "a" in the
            // scene.
            if (!destroyed)
                a.DestroyImmediate();
        }
    }
}

TEST_F(LifecycleTest, TemplateInstanceIsTheLastChildOfItsParent) {
    Make(Node("first", true));
    Make(Node("second", true));
    ASSERT_EQ(scene.Root().ChildCount(), 2u);
    EXPECT_EQ(scene.Root().Child(1)->Name(), "second");
    // The path leaves out the scene's root, so a direct child's path is just its name.
    EXPECT_EQ(scene.Find("second")->Path(), "second");
}

// Injection: a service bound by an installer in the same build reaches every component before
// any creation step.
struct Service {
    int value = 42;
};
class Consumer : public Component {
  public:
    Service* service = nullptr;
    // Tells three outcomes apart: -1 if the creation step never ran, 0 if it ran without a
    // service, 42 if the service was there in time.
    int seenOnCreate = -1;

  protected:
    void OnCreate() override { seenOnCreate = service == nullptr ? 0 : service->value; }
};
class ServiceInstaller : public Component, public Installer {
  public:
    Service service;
    // Binds the address of its own member, so the binding is good only while this component lives.
    void InstallBindings(DependencyContainer& c) override { c.Bind<Service>(&service); }
};

TEST(InjectionTest, FieldsAreFilledBeforeCreationForTheSceneAndLaterTemplates) {
    FrameLoop loop;
    ComponentRegistry registry;
    registry.Register<Consumer>("Consumer").Inject("service", &Consumer::service, "Service");
    registry.Register<ServiceInstaller>("Installer");
    AssetStore assets{"."};
    DependencyContainer container;
    Scene scene(loop, registry, assets, &container);
    // The consumer comes before the installer: installing still happens first.
    scene.Load(*SceneTemplate::FromJson(
        "scene.json", {{"name", "root"},
                       {"children",
                        {{{"name", "c"}, {"components", {{{"type", "Consumer"}}}}},
                         {{"name", "i"}, {"components", {{{"type", "Installer"}}}}}}}}));
    EXPECT_EQ(scene.Find("c")->GetComponent<Consumer>()->seenOnCreate, 42);

    // This template has no installer: the service bound by the loaded scene is still in the
    // container and serves it, as it does the component added from code below.
    auto page = SceneTemplate::FromJson("page.json",
                                        {{"name", "p"}, {"components", {{{"type", "Consumer"}}}}});
    SceneObject& p = scene.Instantiate(*page, scene.Root());
    EXPECT_EQ(p.GetComponent<Consumer>()->seenOnCreate, 42);
    EXPECT_EQ(p.AddComponent<Consumer>().seenOnCreate, 42);
}

class Optional : public Component {
  public:
    Service* required = nullptr;
    Service* optional = nullptr;
};

struct Other {};
// Asks for a type that none of the installers here binds, so it fails even next to a
// ServiceInstaller.
class NeedsOther : public Component {
  public:
    Other* other = nullptr;
};
class Recorded : public Component {
  public:
    Service* optional = nullptr;
    bool createdHere = false;

  protected:
    void OnCreate() override { createdHere = true; }
};

// A required field with nothing bound stops the load, naming the file, node, component, field
// and what to bind; nothing of the failed instance is created or attached, and an optional
// field without a binding is no error.
TEST(InjectionTest, MissingRequiredBindingFailsTheLoadNamingTheFix) {
    FrameLoop loop;
    ComponentRegistry registry;
    registry.Register<Optional>("Optional")
        .Inject("required", &Optional::required, "Service")
        .InjectOptional("optional", &Optional::optional, "Service");
    registry.Register<Recorded>("Recorded")
        .InjectOptional("optional", &Recorded::optional, "Service");
    registry.Register<NeedsOther>("NeedsOther").Inject("other", &NeedsOther::other, "Other");
    registry.Register<ServiceInstaller>("Installer");
    AssetStore assets{"."};
    DependencyContainer container;
    Scene scene(loop, registry, assets, &container);
    // Captures log output, to show at the end that a failed load is reported by its exception and
    // not logged as well.
    log::CapturingSink sink;

    auto optionalOnly = SceneTemplate::FromJson(
        "fine.json", {{"name", "f"}, {"components", {{{"type", "Recorded"}}}}});
    EXPECT_TRUE(
        scene.Instantiate(*optionalOnly, scene.Root()).GetComponent<Recorded>()->createdHere);

    // The outer node could be built by itself; the fault is in its child. The whole page must
    // still be refused.
    auto page = SceneTemplate::FromJson(
        "page.json",
        {{"name", "p"},
         {"components", {{{"type", "Recorded"}}}},
         {"children", {{{"name", "inner"}, {"components", {{{"type", "Optional"}}}}}}}});
    try {
        scene.Instantiate(*page, scene.Root());
        ADD_FAILURE() << "the load went through";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "page.json: node 'inner': Optional.required needs a Service and none is bound: "
                  "bind one with Bind<Service>() in an installer of the start scene, or register "
                  "the field with InjectOptional if the component can do without it");
    }
    // The one child is "f" from fine.json; the failed page has left nothing behind.
    EXPECT_EQ(scene.Root().ChildCount(), 1u);

    // The start scene: the old one stays when the new one cannot be injected, and what the new
    // one's installer bound is forgotten with it.
    auto start = SceneTemplate::FromJson(
        "scene.json", {{"name", "root"},
                       {"children",
                        {{{"name", "i"}, {"components", {{{"type", "Installer"}}}}},
                         {{"name", "o"}, {"components", {{{"type", "NeedsOther"}}}}}}}});
    // The installer binds Service, then NeedsOther fails for want of Other. The binding points
    // into a component of the refused scene, so it must not outlive the failure.
    EXPECT_THROW(scene.Load(*start), LoadError);
    EXPECT_EQ(scene.Root().ChildCount(), 1u);
    EXPECT_FALSE(container.IsBound(std::type_index(typeid(Service))));
    EXPECT_TRUE(sink.Lines().empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(LifecycleTest, MovingAnObjectRunsActivationStepsForTheNewPlace) {
    SceneObject& a = Make(Node("a", true, {Node("shown", true), Node("hidden", false)}));
    SceneObject& moving = *a.Find("shown");
    log.Clear();
    // The object's own flag stays on; it stops because its new parent is inactive. Moving is not
    // destroying: the log has no destroy or create step.
    moving.SetParent(*a.Find("hidden"));
    EXPECT_EQ(log.steps, (Steps{"shown0:deactivate"}));
    EXPECT_EQ(a.Find("hidden/shown"), &moving);
    log.Clear();
    // Moving back appends it, so it comes after "hidden" although it was the first child before.
    moving.SetParent(a);
    EXPECT_EQ(log.steps, (Steps{"shown0:activate"}));
    EXPECT_EQ(a.Child(a.ChildCount() - 1), &moving);
    moving.SetParent(moving);  // under itself: nothing
    EXPECT_EQ(moving.Parent(), &a);
}

}  // namespace
}  // namespace engine
