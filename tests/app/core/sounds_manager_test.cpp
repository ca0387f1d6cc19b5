/*
 * Checks when a click is audible and how the sound level, the on/off switch and the stored
 * preference depend on each other. Setting the level drives the player's volume, the switch and
 * the store, while setting the switch changes nothing else. Each test builds a full core world and
 * moves its virtual clock, so the timing checks do not wait for real time. The last tests
 * establish the scope of the switch: shared within a scene, separate between scenes.
 */
#include "app/core/sounds_manager.h"

#include <gtest/gtest.h>

#include "tests/app/core/core_world.h"

namespace core_testing {
namespace {

// Frames of 1/60 s until `seconds` of virtual time have passed.
void Advance(CoreWorld& world, double seconds) {
    world.RunFor(seconds);
}

// No frame has run, so the start-up routine has not assigned a level and the switch is still off.
TEST(SoundsManagerTest, ATapBeforeTheLevelIsAssignedIsSilent) {
    CoreWorld world;
    world.sounds->PlayClick();
    EXPECT_FALSE(world.sounds->MainSource()->IsPlaying());
}

TEST(SoundsManagerTest, ClicksNeverOverlap) {
    CoreWorld world;
    world.sounds->SetSoundLevel(1.0f);
    world.sounds->PlayClick();
    ASSERT_TRUE(world.sounds->MainSource()->IsPlaying());
    Advance(world, kClickSeconds / 2);
    world.sounds->PlayClick();  // silent: the first click is still playing, and is not restarted
    // The clock is now at 0.25 s. The first click ended at 0.2 s, whereas one restarted at 0.1 s
    // would play until 0.3 s and fail the next check.
    Advance(world, kClickSeconds / 2 + 0.05);
    EXPECT_FALSE(world.sounds->MainSource()->IsPlaying());
    world.sounds->PlayClick();  // the previous one has ended
    EXPECT_TRUE(world.sounds->MainSource()->IsPlaying());
}

TEST(SoundsManagerTest, TheLevelSetsTheVolumeTheSwitchAndTheStoredEntry) {
    struct Case {
        float level;
        bool soundOn;
    };
    for (Case c : {Case{0.0f, false}, Case{0.25f, true}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.level);
        CoreWorld world;
        // Starts from the opposite state, so the later check can pass only if SetSoundLevel itself
        // moved the switch.
        world.sounds->SetIsSoundOn(!c.soundOn);
        world.sounds->SetSoundLevel(c.level);
        EXPECT_EQ(world.sounds->SoundLevel(), c.level);
        EXPECT_EQ(world.sounds->MainSource()->Volume(), c.level);
        EXPECT_EQ(world.sounds->IsSoundOn(), c.soundOn);
        // The fallback of -1 is no level in use here, so a missing entry cannot pass for a stored
        // one, not even for level 0.
        EXPECT_EQ(world.preferences.GetFloat("soundLv", -1.0f), c.level);
        EXPECT_FALSE(std::filesystem::exists(world.preferences.File())) << "not flushed";
    }
}

TEST(SoundsManagerTest, TheSwitchChangesNeitherTheLevelNorTheStoredEntry) {
    CoreWorld world;
    world.sounds->SetSoundLevel(0.5f);
    // Planted behind the manager's back and different from its level of 0.5, so an unwanted write
    // would show.
    world.preferences.SetFloat("soundLv", 0.75f);  // any later write would overwrite this
    world.sounds->SetIsSoundOn(false);
    world.sounds->PlayClick();
    EXPECT_FALSE(world.sounds->MainSource()->IsPlaying());
    world.sounds->SetIsSoundOn(true);
    EXPECT_EQ(world.sounds->SoundLevel(), 0.5f);
    EXPECT_EQ(world.sounds->MainSource()->Volume(), 0.5f);
    EXPECT_EQ(world.preferences.GetFloat("soundLv"), 0.75f);
    world.sounds->PlayClick();
    EXPECT_TRUE(world.sounds->MainSource()->IsPlaying());
}

// The switch and the volume are independent: switching on lets the player run but does not raise a
// stored level of 0.
TEST(SoundsManagerTest, AStoredSilentLevelStaysSilentWhenTheToggleSwitchesTheSoundOn) {
    CoreWorld world({{"soundLv", 0.0f}});
    world.loop.RunFrame();  // the start-up routine assigns the stored level
    world.sounds->PlayClick();
    EXPECT_FALSE(world.sounds->MainSource()->IsPlaying());
    world.sounds->SetIsSoundOn(true);
    world.sounds->PlayClick();
    EXPECT_TRUE(world.sounds->MainSource()->IsPlaying()) << "it plays, at volume 0";
    EXPECT_EQ(world.sounds->MainSource()->Volume(), 0.0f);
}

TEST(SoundsManagerTest, TheSwitchIsSharedByEveryInstance) {
    CoreWorld world;
    // This object has no AudioSource of its own, unlike the core object built from the template.
    auto& other = world.scene.Root().CreateChild("other").AddComponent<SoundsManager>();
    EXPECT_NE(other.MainSource(), nullptr) << "a player is added when the object has none";
    world.sounds->SetSoundLevel(1.0f);
    EXPECT_TRUE(other.IsSoundOn());
    other.SetIsSoundOn(false);
    EXPECT_FALSE(world.sounds->IsSoundOn());
}

TEST(SoundsManagerTest, EachSceneStartsWithTheSoundOffAndKeepsItsOwnSwitch) {
    CoreWorld world;
    world.sounds->SetSoundLevel(1.0f);
    // Both worlds are alive at once, so a switch held in one process-wide variable would fail
    // here: the second would start switched on.
    CoreWorld next;
    EXPECT_FALSE(next.sounds->IsSoundOn()) << "a new scene starts as the app does";
    next.sounds->SetIsSoundOn(true);
    // Switching the older scene off after the newer one was switched on shows that neither write
    // reaches the other.
    world.sounds->SetIsSoundOn(false);
    EXPECT_TRUE(next.sounds->IsSoundOn());
}

}  // namespace
}  // namespace core_testing
