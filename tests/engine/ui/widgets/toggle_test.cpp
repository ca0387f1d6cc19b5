#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;
using Events = std::vector<std::string>;

// Three toggles "a", "b", "c" side by side; with `grouped`, members of the page's group.
struct ToggleTest : test::UiFixture {
    Events events;

    void Build(bool grouped, bool allowSwitchOff, bool aOn) {
        nlohmann::json toggles = nlohmann::json::array();
        const char* names[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i) {
            nlohmann::json toggle{{"type", "Toggle"}, {"isOn", i == 0 && aOn}};
            if (grouped)
                toggle["group"] = "";
            toggles.push_back(
                Node(names[i], At(100.0f * i, 0, 100, 100), {{{"type", "Image"}}, toggle}));
        }
        Make(Node("page", test::Stretch(),
                  {{{"type", "ToggleGroup"}, {"allowSwitchOff", allowSwitchOff}}}, toggles));
        for (const char* n : names) {
            Toggle* t = Get(n);
            std::string name = n;
            // The state is already changed when listeners hear of it.
            t->onValueChanged.Add([this, t, name](bool on) {
                events.push_back(name + (on ? ":on" : ":off") +
                                 (t->IsOn() == on ? "" : " (stale state)"));
            });
        }
    }
    Toggle* Get(const std::string& name) { return Find("page/" + name).GetComponent<Toggle>(); }
};

TEST_F(ToggleTest, NotifiesAfterEachChangeOfStateOnly) {
    Build(false, true, false);
    Toggle* a = Get("a");
    a->SetIsOn(false);  // unchanged
    EXPECT_TRUE(events.empty());
    a->SetIsOn(true);
    a->SetIsOn(true);
    EXPECT_EQ(events, (Events{"a:on"}));
    a->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(a->IsOn());
    EXPECT_EQ(events.size(), 1u);
    Frames();
    Tap(Centre(Find("page/a")));
    Tap(Centre(Find("page/a")));
    EXPECT_EQ(events, (Events{"a:on", "a:on", "a:off"}));
}

// An icon toggle that swaps pictures (sound on and off): exactly one of its two marks shows, from
// creation on, after taps and after a silent change.
TEST_F(ToggleTest, ItsOnAndOffMarksSwapWithTheState) {
    Make(Node(
        "page", test::Stretch(), {},
        {Node("sound", At(0, 0, 100, 100),
              {{{"type", "Image"}},
               {{"type", "Toggle"},
                {"isOn", true},
                {"checkmark", "sound/on"},
                {"offMark", "sound/off"}}},
              {Node("on", test::Stretch(), {{{"type", "Image"}, {"raycastTarget", false}}}),
               Node("off", test::Stretch(), {{{"type", "Image"}, {"raycastTarget", false}}})})}));
    Toggle* t = Find("page/sound").GetComponent<Toggle>();
    Image* on = Find("page/sound/on").GetComponent<Image>();
    Image* off = Find("page/sound/off").GetComponent<Image>();
    const auto shows = [&] {
        return std::string(on->IsShown() ? "on" : "") + (off->IsShown() ? "off" : "");
    };
    EXPECT_EQ(shows(), "on");
    Frames();
    Tap(Centre(Find("page/sound")));
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(shows(), "off");
    Tap(Centre(Find("page/sound")));
    EXPECT_EQ(shows(), "on");
    t->SetIsOnWithoutNotify(false);
    EXPECT_EQ(shows(), "off");
}

// A check box whose mark is a fill with an icon on it: the icon goes and comes with the fill,
// from creation on, after a tap and after a silent change; the box outline stays.
TEST_F(ToggleTest, ACheckMarkHidesWithTheGraphicsUnderIt) {
    const auto image = [] { return nlohmann::json{{"type", "Image"}, {"raycastTarget", false}}; };
    Make(Node("page", test::Stretch(), {},
              {Node("box", At(0, 0, 100, 100),
                    {{{"type", "Image"}},
                     {{"type", "Toggle"}, {"isOn", false}, {"checkmark", "box/outline/fill"}}},
                    {Node("outline", test::Stretch(), {image()},
                          {Node("fill", test::Stretch(), {image()},
                                {Node("icon", test::Stretch(), {image()})})})})}));
    Image* outline = Find("page/box/outline").GetComponent<Image>();
    Image* fill = Find("page/box/outline/fill").GetComponent<Image>();
    Image* icon = Find("page/box/outline/fill/icon").GetComponent<Image>();
    const auto shows = [&] {
        return std::string(outline->IsShown() ? "outline" : "") + (fill->IsShown() ? " fill" : "") +
               (icon->IsShown() ? " icon" : "");
    };
    EXPECT_EQ(shows(), "outline");
    Frames();
    Tap(Centre(Find("page/box")));
    EXPECT_EQ(shows(), "outline fill icon");
    Find("page/box").GetComponent<Toggle>()->SetIsOnWithoutNotify(false);
    EXPECT_EQ(shows(), "outline");
}

TEST_F(ToggleTest, AGroupKeepsAtMostOneOnAndSwitchesTheOthersOffFirst) {
    Build(true, false, true);
    Frames();
    Tap(Centre(Find("page/b")));
    EXPECT_EQ(events, (Events{"a:off", "b:on"}));
    EXPECT_EQ(Find("page").GetComponent<ToggleGroup>()->FirstActiveToggle(), Get("b"));
    events.clear();
    // Without switch-off, tapping the toggle that is on keeps it on, silently.
    Tap(Centre(Find("page/b")));
    EXPECT_TRUE(Get("b")->IsOn());
    EXPECT_TRUE(events.empty());
    // Without notify, the others go off silently too.
    Get("c")->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Find("page").GetComponent<ToggleGroup>()->ActiveToggles(),
              (std::vector<Toggle*>{Get("c")}));
}

TEST_F(ToggleTest, AGroupThatAllowsSwitchOffLetsTheLastToggleGoOff) {
    Build(true, true, true);
    Frames();
    Tap(Centre(Find("page/a")));
    EXPECT_EQ(events, (Events{"a:off"}));
    EXPECT_FALSE(Find("page").GetComponent<ToggleGroup>()->AnyTogglesOn());
}

TEST_F(ToggleTest, AGroupWithoutSwitchOffStartsWithItsFirstMemberOn) {
    Build(true, false, false);
    EXPECT_TRUE(events.empty());
    Frames();  // the group's first frame
    EXPECT_EQ(events, (Events{"a:on"}));
}

// What a component that raises "the toggle now on" relies on: when a switched-on member reports,
// the group already names it as its first toggle that is on, also for members that joined at run
// time from another group; listeners kept apart as persistent survive RemoveAll().
TEST_F(ToggleTest, ASwitchedOnMemberReportsWhenTheGroupAlreadyNamesItFirst) {
    Build(true, false, true);
    Frames();
    auto* group = Find("page").GetComponent<ToggleGroup>();
    auto& other = Find("page").AddComponent<ToggleGroup>();
    Toggle* c = Get("c");
    c->SetGroup(&other);  // authored in another group
    c->SetGroup(group);   // taken over, silently
    std::vector<std::string> firstOn;
    for (const char* n : {"a", "b", "c"}) {
        Toggle* t = Get(n);
        t->onValueChanged.RemoveAll();
        t->onValueChanged.AddPersistent([&firstOn, group](bool on) {
            if (on)
                firstOn.push_back(group->FirstActiveToggle()->Object().Name());
        });
        t->onValueChanged.RemoveAll();  // run-time listeners only
    }
    Tap(Centre(Find("page/b")));
    c->SetIsOn(true);
    Tap(Centre(Find("page/a")));
    EXPECT_EQ(firstOn, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_TRUE(events.empty());  // the fixture's run-time listeners were removed
    EXPECT_TRUE(other.Toggles().empty());
}

TEST_F(ToggleTest, MembershipMovesWithSetGroup) {
    Build(true, false, true);
    Frames();
    Toggle* c = Get("c");
    c->SetGroup(nullptr);
    c->SetIsOn(true);  // outside the group: a stays on
    EXPECT_TRUE(Get("a")->IsOn());
    c->SetIsOn(false);
    c->SetGroup(Find("page").GetComponent<ToggleGroup>());
    events.clear();
    c->SetIsOn(true);
    EXPECT_EQ(events, (Events{"a:off", "c:on"}));
}

}  // namespace
}  // namespace engine
