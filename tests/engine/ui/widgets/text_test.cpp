/*
 * Checks a text label end to end on pages built from JSON: finding the link under a point,
 * wrapping and fitted height, the text scale, and shrinking to fit. The fixture builds one long
 * label with a link in it, and the tests read positions from its finished layout, so frames must
 * run before anything is measured. The shrink test builds its own page for each case instead.
 * Tests that measure text skip themselves when the font library has no primary font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/draw/font_library.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;

// Opens the link under a click, the way a page's link component does.
class LinkOpener : public Component, public PointerHandler {
  public:
    // Addresses in the order they were clicked; a click off every link adds nothing.
    std::vector<std::string> opened;
    void OnPointerClick(const PointerEvent& event) override {
        std::string address = GetComponent<Text>()->LinkAt(event.position);
        if (!address.empty())
            opened.push_back(address);
    }
};

struct TextTest : test::UiFixture {
    FontLibrary fonts;
    Text* text = nullptr;

    TextTest() {
        // The font library and the component type must be in place before Make, because the page
        // names LinkOpener by its type string.
        container.Bind<FontLibrary>(&fonts);
        registry.Register<LinkOpener>("LinkOpener");
        // The authored height of 10 is only a placeholder: the fitter replaces it with the wrapped
        // height, while the width stays 400.
        Make(Node("page", test::Stretch(), nlohmann::json::array(),
                  {Node("policyText", At(20, 50, 400, 10),
                        {{{"type", "Text"},
                          {"text",
                           "Read the <link=\"https://example.org/privacy\">privacy policy</link>"
                           " before you go on, and the rest of this long sentence too."},
                          {"fontSize", 24},
                          {"linkColor", "#3366ffff"}},
                         {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}},
                         {{"type", "LinkOpener"}}})}));
        text = Find("page/policyText").GetComponent<Text>();
        Frames();
    }

    // The centre of the first piece of line that belongs to link `index`, in reference units.
    Point LinkPoint(int index) {
        const TextLayout* layout = text->Layout();
        const Vec2 origin = text->Object().Rect().worldPosition;
        for (const TextLine& line : layout->Lines()) {
            // A link that wraps has runs on several lines; the first match wins. Run and line
            // offsets are relative to the label, hence the added origin.
            for (const TextRun& run : line.runs) {
                if (run.link == index) {
                    return Point{origin.x + line.x + run.x + run.width * 0.5f,
                                 origin.y + line.y + line.height * 0.5f};
                }
            }
        }
        // This marks the test as failed but does not stop it, so a point is still returned.
        ADD_FAILURE() << "no run of link " << index;
        return {};
    }
};

TEST_F(TextTest, FindsTheLinkUnderAPointAndATapOpensIt) {
    if (!fonts.HasPrimary())
        GTEST_SKIP() << "no system font";
    const Point onLink = LinkPoint(0);
    const Vec2 origin = text->Object().Rect().worldPosition;
    // Same height as the link point, so the two differ only in x.
    const Point onFirstWord{origin.x + 5, onLink.y};
    EXPECT_EQ(text->LinkAt(onLink), "https://example.org/privacy");
    EXPECT_EQ(text->LinkIndexAt(onFirstWord), -1);
    EXPECT_EQ(text->LinkAt(onFirstWord), "");

    auto* opener = text->Object().GetComponent<LinkOpener>();
    Tap(onFirstWord);
    // Checked before the link is tapped, so the single entry expected below can only come from the
    // second tap.
    EXPECT_TRUE(opener->opened.empty());
    Tap(onLink);
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://example.org/privacy"}));
}

TEST_F(TextTest, AVerticalFitterGivesTheLabelItsWrappedHeight) {
    if (!fonts.HasPrimary())
        GTEST_SKIP() << "no system font";
    const float height = text->Object().Rect().worldSize.y;
    EXPECT_EQ(height, text->PreferredSize(400).h);
    EXPECT_GT(text->Layout()->Lines().size(), 1u);  // the sentence wraps at 400
    text->SetText("short");
    Frames();
    EXPECT_LT(text->Object().Rect().worldSize.y, height);
}

TEST_F(TextTest, TheTextScaleGrowsTheLabelAndItsFittedHeight) {
    if (!fonts.HasPrimary())
        GTEST_SKIP() << "no system font";
    const float height = text->Object().Rect().worldSize.y;
    const std::size_t lines = text->Layout()->Lines().size();
    fonts.SetTextScale(1.5f);
    EXPECT_EQ(text->Style().fontSize, 36.0f);
    // The scale was changed on the font library, not on a node, so a new layout is requested here.
    ui->Invalidate();
    Frames();
    EXPECT_GT(text->Layout()->Lines().size(), lines);  // larger words wrap sooner
    // Each line is 1.5 times as tall and there are more of them: two lines becoming three would
    // give 2.25 times the height.
    EXPECT_GT(text->Object().Rect().worldSize.y, height * 1.5f);
    // Out of the range phones offer, the scale is held at its ends.
    fonts.SetTextScale(5.0f);
    EXPECT_EQ(fonts.TextScale(), FontLibrary::kMaxTextScale);
    fonts.SetTextScale(0.1f);
    EXPECT_EQ(fonts.TextScale(), FontLibrary::kMinTextScale);
}

TEST(TextShrinkTest, AFixedLabelThatItsTextOutgrowsDrawsSmallerUntilItFits) {
    FontLibrary fonts;
    if (!fonts.HasPrimary())
        GTEST_SKIP() << "no system font";
    struct Case {
        const char* text;
        float scale;
        bool shrinks;
    };
    const std::vector<Case> cases{
        {"Install", 1.0f, false},
        {"Install", 2.0f, false},
        {"Back to the main menu", 1.0f, false},
        {"Back to the main menu", 2.0f, true},  // 48 units bold is wider than 300
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.scale));
        test::UiHarness h;
        h.container.Bind<FontLibrary>(&fonts);
        // Set before the page is built, so the first layout already uses this case's scale.
        fonts.SetTextScale(c.scale);
        h.Make(Node("page", test::Stretch(), nlohmann::json::array(),
                    {Node("label", At(0, 0, 300, 72),
                          {{{"type", "Text"},
                            {"text", c.text},
                            {"fontSize", 24},
                            {"wrap", "Off"},
                            {"shrinkToFit", true}}})}));
        h.Frames();
        auto* label = h.Find("page/label").GetComponent<Text>();
        const TextLayout* layout = label->Layout();
        EXPECT_LE(layout->PreferredSize().w, 300.5f);
        // The label's style already includes the text scale (24 at scale 2 gives 48), so a smaller
        // layout size means shrinking, not scaling.
        EXPECT_EQ(layout->Style().fontSize < label->Style().fontSize, c.shrinks);
        EXPECT_GE(layout->Style().fontSize, Text::kSmallestShrunkSize);
    }
}

}  // namespace
}  // namespace engine
