// The run-time looks of widgets: a button's fill and label follow its state, a sprite animation
// steps through its frames, and a picture of a higher density lays out at its 1x size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/draw/picture_file.h"
#include "engine/ui/draw/texture_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_animation.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {

// GoogleTest finds this printer through argument-dependent lookup, so it has to sit in the
// namespace of Color and not in the unnamed one below. The casts make the channels print as
// numbers, where a byte-wide channel would stream as a character.
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace {

using test::At;
using test::Node;

// These six colours repeat the hex strings the button test authors, channel by channel: #0a141eff
// is 10, 20, 30, 255, and the 80 that ends #46505a80 is alpha 128. Change a string and its
// constant together.
constexpr Color kFill{10, 20, 30, 255};
constexpr Color kFillPressed{40, 50, 60, 255};
constexpr Color kFillOff{70, 80, 90, 128};
constexpr Color kLabel{200, 210, 220, 255};
constexpr Color kLabelPressed{1, 2, 3, 255};
constexpr Color kLabelOff{100, 100, 100, 255};

TEST(ButtonLookTest, FillAndLabelFollowPressAndPressable) {
    test::UiHarness ui;
    ui.Make(Node("page", test::Stretch(), {},
                 {Node("button", At(0, 0, 200, 80),
                       {{{"type", "Image"}},
                        {{"type", "Button"},
                         {"normalColor", "#0a141eff"},
                         {"pressedColor", "#28323cff"},
                         {"disabledColor", "#46505a80"},
                         {"labelGraphic", "button/label"},
                         {"labelNormalColor", "#c8d2dcff"},
                         {"labelPressedColor", "#010203ff"},
                         {"labelDisabledColor", "#646464ff"}}},
                       {Node("label", test::Stretch(), {{{"type", "Image"}}})})}));
    SceneObject& node = ui.Find("page/button");
    auto* fill = node.GetComponent<Image>();
    auto* label = ui.Find("page/button/label").GetComponent<Image>();
    auto* button = node.GetComponent<Button>();
    // Compares both tints at each step, so a state change that reaches the fill but not the label
    // fails too.
    auto looks = [&](Color f, Color l) {
        EXPECT_EQ(fill->Tint(), f);
        EXPECT_EQ(label->Tint(), l);
    };
    ui.Frames();
    looks(kFill, kLabel);
    // Taken after frames have run, so the button already has its laid-out place. The same point
    // then serves each press and release.
    const Point centre = test::UiHarness::Centre(node);
    ui.Input().PointerDown(centre);
    ui.Frames();
    looks(kFillPressed, kLabelPressed);
    ui.Input().PointerUp(centre);
    ui.Frames();
    looks(kFill, kLabel);
    // No frame runs between this call and the check: turning a button on or off must recolour it
    // at once, while the pointer steps above are given frames first.
    button->SetPressable(false);
    looks(kFillOff, kLabelOff);
    // A press on a button that is off changes nothing.
    ui.Input().PointerDown(centre);
    ui.Frames();
    looks(kFillOff, kLabelOff);
    // The press is released before the button is turned on again, so the normal colours are
    // expected and not the pressed ones.
    ui.Input().PointerUp(centre);
    button->SetPressable(true);
    looks(kFill, kLabel);
}

TEST(SpriteAnimationTest, StepsAtItsRateAndStartsOverWhenShownAgain) {
    test::UiHarness ui;
    ui.Make(Node("page", test::Stretch(), {},
                 {Node("spinner", At(0, 0, 36, 36),
                       {{{"type", "Image"}},
                        {{"type", "SpriteAnimation"},
                         {"frames", {"f0.png", "f1.png", "f2.png"}},
                         {"framesPerSecond", 10}}})}));
    SceneObject& node = ui.Find("page/spinner");
    auto* image = node.GetComponent<Image>();
    // The first picture is in place before a single frame has run.
    EXPECT_EQ(image->sprite, "f0.png");
    // At 60 frames a second and 10 pictures a second, each picture lasts six frames; the first
    // frame after creation is the component's first-frame step.
    ui.Frames(7);
    EXPECT_EQ(image->sprite, "f1.png");
    // Twelve frames are two more pictures: f1 to f2, then past the end of the list to f0.
    ui.Frames(12);
    EXPECT_EQ(image->sprite, "f0.png");  // wrapped around
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_EQ(image->sprite, "f0.png");
}

TEST(ImageDensityTest, APictureOfHigherDensityLaysOutAtItsOneXSize) {
    test::UiHarness ui;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("modshelf-looks-" + std::to_string(SDL_GetTicks64()));
    std::filesystem::create_directories(folder);
    // Only a 2x variant, 40 x 20 pixels: 20 x 10 units.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    // Stops the test here, since the lines below use the surface.
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFFFFFFFFu);
    // SavePng reports through its returned text, and an empty one means the file was written.
    ASSERT_EQ(SavePng(s, folder / "wide@2x.png"), "");
    SDL_FreeSurface(s);
    // Declared before the image that keeps a pointer to it, so it is destroyed after that image.
    TextureCache cache(folder);
    Image image;
    image.textures = &cache;
    image.SetSprite("wide.png");
    EXPECT_EQ(image.PictureSize(), (Size{20.0f, 10.0f}));
    EXPECT_EQ(image.GetTexture()->Density(), 2);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine
