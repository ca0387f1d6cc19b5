#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/back_key_router.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

// Takers that record who was asked and answer as told.
struct Recorder {
    std::vector<std::string> asked;
    BackKeyRouter::Taker Answer(std::string name, bool takes) {
        return [this, name, takes] {
            asked.push_back(name);
            return takes;
        };
    }
};

TEST(BackKeyRouterTest, RanksAreAskedHighestFirstAndThePressStopsAfterTheRankThatTookIt) {
    struct Taker {
        const char* name;
        int rank;
        bool takes;
    };
    struct Case {
        const char* name;
        std::vector<Taker> takers;  // in the order added
        std::vector<std::string> asked;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"nobody takes it: the system's",
         {{"page", 100, false}, {"ad", 1000, false}},
         {"ad", "page"},
         false},
        {"the ad above the page, whatever the order added",
         {{"page", 100, true}, {"ad", 1000, true}},
         {"ad"},
         true},
        {"a rank that declines passes the press down",
         {{"sheet", 900, false}, {"page", 100, true}},
         {"sheet", "page"},
         true},
        {"every taker of the rank that took it sees the press, in the order added",
         {{"a", 300, true}, {"page", 100, true}, {"b", 300, false}, {"c", 300, true}},
         {"a", "b", "c"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackKeyRouter router;
        Recorder recorder;
        std::vector<BackKeyRouter::Registration> kept;
        for (const Taker& t : c.takers)
            kept.push_back(router.Add(t.rank, recorder.Answer(t.name, t.takes)));
        EXPECT_EQ(router.Route(), c.taken);
        EXPECT_EQ(recorder.asked, c.asked);
    }
}

TEST(BackKeyRouterTest, TakersAddedOrRemovedDuringAPressAndRegistrationsThatOutliveTheRouter) {
    auto router = std::make_unique<BackKeyRouter>();
    Recorder recorder;
    BackKeyRouter::Registration late;
    BackKeyRouter::Registration removed = router->Add(300, recorder.Answer("removed", true));
    // The first taker of the rank goes back: it removes one page and shows another, which
    // registers itself; neither reacts to this press.
    BackKeyRouter::Registration first = router->Add(400, [&] {
        recorder.asked.push_back("first");
        removed.Reset();
        late = router->Add(400, recorder.Answer("late", true));
        return true;
    });
    EXPECT_TRUE(router->Route());
    EXPECT_EQ(recorder.asked, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(late.IsRegistered());
    EXPECT_FALSE(removed.IsRegistered());

    // A registration moved keeps its taker; the empty one it replaced is gone.
    BackKeyRouter::Registration moved = std::move(late);
    EXPECT_TRUE(moved.IsRegistered());
    EXPECT_EQ(router->TakerCount(), 2u);

    // Pages destroyed after the input that routed their key.
    router.reset();
    EXPECT_FALSE(moved.IsRegistered());
    moved.Reset();
    first.Reset();
}

// Presses go through the input phase in order, each routed on its own; a press no taker took is
// raised as the system's.
using BackKeyInputTest = test::UiFixture;

TEST_F(BackKeyInputTest, EachPressIsRoutedOnItsOwnInTheInputPhase) {
    int pageTakes = 0;
    int unclaimed = 0;
    bool pageWants = true;
    BackKeyRouter::Registration page = Input().BackKeys().Add(100, [&] {
        if (!pageWants)
            return false;
        ++pageTakes;
        pageWants = false;  // the first press closes the page, so the second finds none
        return true;
    });
    Input().UnclaimedBackKey().Add([&] { ++unclaimed; });
    Input().Back();
    Input().Back();
    EXPECT_EQ(pageTakes, 0);
    Frames();
    EXPECT_EQ(pageTakes, 1);
    EXPECT_EQ(unclaimed, 1);
}

}  // namespace
}  // namespace engine
