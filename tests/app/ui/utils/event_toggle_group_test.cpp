/*
 * Checks how EventToggleGroup turns the switching of several toggles into one event that carries
 * the toggle switched on. The fixture builds a small scene in which the component shares its
 * object with a ToggleGroup, and records each reported toggle in a list that the tests compare.
 * The tests then drive the toggles, the managed list and the object's active state, to pin down
 * when handlers are attached, when run-time listeners are dropped and what former toggles still
 * report.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ui/utils/event_toggle_group.h"
#include "app/ui/utils/utils_components.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace {

using engine::Toggle;
using engine::test::Node;

// A group of two managed toggles, a third toggle authored in another group, and the events seen.
class EventToggleGroupTest : public engine::test::UiFixture {
  protected:
    // The toggle loose sits under the group but is left out of the managed list, so that a test
    // can add it later.
    void SetUp() override {
        RegisterUiUtilsComponents(registry);
        Make(Node("root", nullptr, {},
                  {Node("group", nullptr,
                        {{{"type", "ToggleGroup"}, {"allowSwitchOff", true}},
                         {{"type", "EventToggleGroup"},
                          {"toggles", {"group/t1", "group/t2", "group/t3"}}}},
                        {Node("t1", nullptr, {{{"type", "Toggle"}}}),
                         Node("t2", nullptr, {{{"type", "Toggle"}}}),
                         Node("t3", nullptr, {{{"type", "Toggle"}, {"group", "other"}}}),
                         Node("loose", nullptr, {{{"type", "Toggle"}}})}),
                   Node("other", nullptr, {{{"type", "ToggleGroup"}}})}));
        group = Find("root/group").GetComponent<EventToggleGroup>();
        t1 = Find("root/group/t1").GetComponent<Toggle>();
        t2 = Find("root/group/t2").GetComponent<Toggle>();
        t3 = Find("root/group/t3").GetComponent<Toggle>();
        loose = Find("root/group/loose").GetComponent<Toggle>();
        // Listening starts before the first frames run, so an event raised by the start-up itself
        // would show in the exact comparisons below.
        group->onActiveTogglesChanged.Add([this](Toggle* on) { events.push_back(on); });
        Frames();
    }
    EventToggleGroup* group = nullptr;
    Toggle* t1 = nullptr;
    Toggle* t2 = nullptr;
    Toggle* t3 = nullptr;
    Toggle* loose = nullptr;
    std::vector<Toggle*> events;
};

TEST_F(EventToggleGroupTest, SwitchingATogglesOnRaisesOneEventWithItAndSwitchingOffRaisesNone) {
    t1->SetIsOn(true);
    EXPECT_EQ(events, (std::vector<Toggle*>{t1}));
    // The group switches t1 off first; only the toggle switched on reports.
    t2->SetIsOn(true);
    EXPECT_EQ(events, (std::vector<Toggle*>{t1, t2}));
    EXPECT_FALSE(t1->IsOn());
    // allowSwitchOff lets the last toggle go off, and the count stays at 2 because only switching
    // on is reported.
    t2->SetIsOn(false);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(EventToggleGroupTest, AToggleAuthoredInAnotherGroupJoinsThisOneOnActivation) {
    // SetUp has already activated the group, so t3 has left its authored group before this test
    // does anything.
    EXPECT_EQ(t3->Group(), group->Group());
    t1->SetIsOn(true);
    t3->SetIsOn(true);
    EXPECT_FALSE(t1->IsOn());
    EXPECT_EQ(events.back(), t3);
}

TEST_F(EventToggleGroupTest, RunTimeListenersOfOtherCodeGoOnEachAttachAndAuthoredOnesStay) {
    const std::vector<std::pair<std::string, std::function<void()>>> triggers = {
        {"activation",
         [&] {
             group->Object().SetActive(false);
             group->Object().SetActive(true);
         }},
        {"deactivation", [&] { group->Object().SetActive(false); }},
        {"a new toggle", [&] { group->AddToggle(loose); }},
    };
    for (const auto& [name, trigger] : triggers) {
        SCOPED_TRACE(name);
        // The deactivation row leaves the object off, so each row begins by switching it on.
        group->Object().SetActive(true);
        int runtime = 0, authored = 0;
        const engine::ListenerId id = t1->onValueChanged.Add([&](bool) { ++runtime; });
        const engine::ListenerId kept = t1->onValueChanged.AddPersistent([&](bool) { ++authored; });
        trigger();
        EXPECT_FALSE(t1->onValueChanged.Contains(id));
        // Flipping the value, instead of setting a fixed one, gives a real change whatever state
        // the row before left.
        t1->SetIsOn(!t1->IsOn());
        EXPECT_EQ(runtime, 0);
        EXPECT_EQ(authored, 1);
        // This listener refers to a counter that ends with this pass of the loop, so it has to go
        // before the next row flips t1.
        t1->onValueChanged.Remove(kept);
    }
}

TEST_F(EventToggleGroupTest, AddingAToggleAlreadyManagedChangesNothing) {
    int runtime = 0;
    t1->onValueChanged.Add([&](bool) { ++runtime; });
    const std::size_t listeners = t1->onValueChanged.Count();
    // Attaching t1 again would drop the run-time listener added above, so its survival shows that
    // the call stopped early.
    group->AddToggle(t1);
    EXPECT_EQ(t1->onValueChanged.Count(), listeners);
    EXPECT_EQ(group->GetToggles().size(), 3u);
    t1->SetIsOn(true);
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(events, (std::vector<Toggle*>{t1}));
}

TEST_F(EventToggleGroupTest, ClearTogglesLeavesTheFormerTogglesReportingAndRemoveAllDetachesThem) {
    struct Case {
        const char* name;
        std::function<void(EventToggleGroup&)> empty;
        bool stillReports;
    };
    const Case cases[] = {
        {"ClearToggles", [](EventToggleGroup& g) { g.ClearToggles(); }, true},
        {"RemoveAllToggles", [](EventToggleGroup& g) { g.RemoveAllToggles(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is replaced while the object is off, so that switching it on attaches both
        // toggles afresh, also after the case before has emptied the list.
        group->Object().SetActive(false);
        group->toggles = {t1, t2};
        group->Object().SetActive(true);
        // Both toggles start off, so that switching t1 on below is a real change; events raised up
        // to then are thrown away.
        t1->SetIsOn(false);
        t2->SetIsOn(false);
        events.clear();
        c.empty(*group);
        EXPECT_TRUE(group->GetToggles().empty());
        EXPECT_EQ(t1->Group() == group->Group(), c.stillReports);
        t1->SetIsOn(true);
        EXPECT_EQ(events.size(), c.stillReports ? 1u : 0u);
    }
}

TEST_F(EventToggleGroupTest, AFormerToggleSwitchedAfterTheComponentIsGoneReportsToNoOne) {
    group->ClearToggles();
    // t1 keeps the handler and outlives the component that the handler would call.
    t1->Object().SetParent(Find("root"));
    // t1 was a child of the group and would have been destroyed with it; under the root it
    // survives.
    group->Object().DestroyImmediate();
    events.clear();
    t1->SetIsOn(true);
    EXPECT_TRUE(t1->IsOn());
    EXPECT_TRUE(events.empty());
}

}  // namespace
