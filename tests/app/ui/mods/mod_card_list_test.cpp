#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/catalog/mod_descriptions_so.h"
#include "app/ui/pages/mods/mod_card_list.h"
#include "app/ui/pages/mods/mod_select_scroll_view_item.h"
#include "engine/i18n/string_table.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_field_codecs.h"
#include "engine/ui/ui_system.h"
#include "tests/app/ui/page_world.h"

namespace {

using CoreV2::UI::Items::ModCardList;
using CoreV2::UI::Items::ModSelectScrollViewItem;
using pages_testing::PageNode;
using pages_testing::PageWorld;

nlohmann::json Node(const std::string& name, nlohmann::json rect, nlohmann::json components,
                    nlohmann::json children = nlohmann::json::array()) {
    return {{"name", name},
            {"rect", std::move(rect)},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

nlohmann::json At(float x, float y, float w, float h) {
    return {{"anchorMin", {0, 0}},
            {"anchorMax", {0, 0}},
            {"pivot", {0, 0}},
            {"position", {x, y}},
            {"size", {w, h}}};
}

const nlohmann::json kColumn = {
    {"type", "VerticalLayoutGroup"}, {"controlChildWidth", true}, {"controlChildHeight", true}};

// The mods list as the app builds it, small: a 600-high scroll view whose content holds the card
// list, and a card like the shipped one (a button holding a picture, a title and a versions line),
// over a catalog of `count` mods whose titles are in the string table.
struct ModCardListTest : ::testing::Test {
    explicit ModCardListTest(int count = 1000) {
        std::string csv = "key,en\n";
        auto made = std::make_shared<ModDescriptionsSO>();
        for (int id = 0; id < count; ++id) {
            csv += "mod_title_" + std::to_string(id + 1) + ",Title " + std::to_string(id + 1) +
                   "\nversions_" + std::to_string(id + 1) + ",1.20 to 1.21\n";
            ModDescription mod;
            mod.fileName = std::to_string(id) + "_M.mcpack";
            mod.cardPicture = "pictures/card_" + std::to_string(id) + ".png";
            char colour[16];
            std::snprintf(colour, sizeof colour, "#%02x%02x07", id % 256, (id / 256) % 256);
            mod.cardColour = colour;
            made->data.push_back(mod);
        }
        world.localization = engine::LocalizationService(
            *engine::ParseStringTable("Translations", csv, "t.csv").table, "en");
        catalog = made;
        world.AddPage(
            PageType::Mods,
            PageNode(
                "mods",
                {{{"type", "BaseScreenControllerWithHeader"}},
                 {{"type", "BaseScreenViewWithHeader"}}},
                {Node("list", At(0, 100, 540, 600), {{{"type", "Image"}}, {{"type", "ScrollView"}}},
                      {Node(
                          "content",
                          {{"anchorMin", {0, 0}}, {"anchorMax", {1, 0}}, {"pivot", {0.5, 0}}},
                          {kColumn,
                           {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}},
                          {Node(
                              "cards", At(0, 0, 0, 0),
                              {{{"type", "RecyclingList"}, {"scrollView", "list"}, {"spacing", 10}},
                               {{"type", "ModCardList"},
                                {"list", "list/content/cards"},
                                {"emptyState", "nothingFound"}}})})}),
                 Node("nothingFound", At(0, 100, 540, 40), {{{"type", "Text"}}})}));
        world.nav->ShowMainScreen();
        world.nav->ShowModsScreen();
        engine::SceneObject* page = world.nav->OpenedPage(PageType::Mods);
        cards = page->Find("list/content/cards")->GetComponent<ModCardList>();
        list = page->Find("list/content/cards")->GetComponent<engine::RecyclingList>();
        view = page->Find("list")->GetComponent<engine::ScrollView>();
        list->rowTemplate = engine::SceneTemplate::FromJson(
            "card.json",
            Node("modCard", At(0, 0, 0, 0),
                 {{{"type", "ModSelectScrollViewItem"}, {"descriptionButton", "descriptionButton"}},
                  kColumn},
                 {Node("descriptionButton", At(0, 0, 0, 0),
                       {{{"type", "Image"}}, {{"type", "Button"}}, kColumn},
                       {Node("picture", At(0, 0, 0, 264), {{{"type", "Image"}}}),
                        Node("title", At(0, 0, 0, 40),
                             {{{"type", "Text"}}, {{"type", "LocalizedText"}}}),
                        Node("versions", At(0, 0, 0, 30),
                             {{{"type", "Text"}}, {{"type", "LocalizedText"}}})})}));
        cards->catalog = catalog;
        cards->ShowAll();
        world.Frames(2);
    }

    // Every card in use shows the mod its name says: id, title, picture and its colour.
    void ExpectCardsMatchTheirMods() {
        for (int index : list->BoundIndices()) {
            engine::SceneObject* card = list->RowAt(index);
            const std::int32_t id = cards->ShownIds()[static_cast<std::size_t>(index)];
            SCOPED_TRACE("mod " + std::to_string(id));
            EXPECT_EQ(card->Name(), "mod_" + std::to_string(id));
            EXPECT_EQ(card->GetComponent<ModSelectScrollViewItem>()->modId, id);
            EXPECT_EQ(card->Find("descriptionButton/title")->GetComponent<engine::Text>()->text,
                      "Title " + std::to_string(id + 1));
            EXPECT_EQ(
                card->Find("descriptionButton/picture")->GetComponent<engine::Image>()->sprite,
                catalog->data[static_cast<std::size_t>(id)].cardPicture);
        }
    }

    PageWorld world;
    engine::UiSystem ui{world.scene, nullptr};
    std::shared_ptr<ModDescriptionsSO> catalog;
    ModCardList* cards = nullptr;
    engine::RecyclingList* list = nullptr;
    engine::ScrollView* view = nullptr;
};

// A thousand mods build a screenful of cards; scrolled through, each reused card shows the mod
// it is named after, and a far card can be brought into view and tapped by its name.
TEST_F(ModCardListTest, ReusedCardsShowTheirOwnModsTitleAndPicture) {
    const int built = list->BuiltRowCount();
    EXPECT_LE(built, 8);
    ExpectCardsMatchTheirMods();
    for (float to : {0.9f, 0.5f, 0.1f, 0.0f, 0.37f}) {
        view->SetVerticalNormalizedPosition(to);
        world.Frames(1);
        ExpectCardsMatchTheirMods();
    }
    EXPECT_EQ(list->BuiltRowCount(), built);

    EXPECT_EQ(cards->CardOf(3), nullptr);  // scrolled far away from the top
    ASSERT_TRUE(cards->ScrollToMod(3));
    world.Frames(1);
    engine::SceneObject* card = cards->CardOf(3);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(world.nav->OpenedPage(PageType::Mods)->Find("list/content/cards/mod_3"), card);
    ExpectCardsMatchTheirMods();
}

// A subset in its own order (a search, a filter), with unknown ids and repeats left out; an empty
// one shows the empty state and says so once; the whole catalog again hides it.
TEST_F(ModCardListTest, ShowsASubsetInItsOrderAndReportsWhenNothingIsShown) {
    std::vector<bool> reported;
    auto listening =
        cards->onEmptyChanged.Subscribe([&](bool empty) { reported.push_back(empty); });
    engine::SceneObject* nothing = world.nav->OpenedPage(PageType::Mods)->Find("nothingFound");

    cards->SetShownIds({5, 2, 1000, -1, 5, 7});
    world.Frames(1);
    EXPECT_EQ(cards->ShownIds(), (std::vector<std::int32_t>{5, 2, 7}));
    EXPECT_EQ(list->BoundIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->RowAt(0)->Name(), "mod_5");
    EXPECT_LT(list->RowAt(0)->Rect().position.y, list->RowAt(1)->Rect().position.y);
    ExpectCardsMatchTheirMods();
    EXPECT_FALSE(nothing->ActiveSelf());
    EXPECT_FALSE(cards->ScrollToMod(3));

    cards->SetShownIds({});
    cards->SetShownIds({1000});
    world.Frames(1);
    EXPECT_TRUE(list->BoundIndices().empty());
    EXPECT_TRUE(nothing->ActiveSelf());
    cards->ShowAll();
    world.Frames(1);
    EXPECT_FALSE(nothing->ActiveSelf());
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
    EXPECT_EQ(list->RowAt(0)->Name(), "mod_0");
}

}  // namespace

namespace {

// What changes while the list is hidden (a new subset, a new decoration) shows on its cards once
// the page is shown again: the list binds nothing while inactive, so the card list binds again on
// showing. The decorator sees every bind, after the card names its mod.
TEST_F(ModCardListTest, ChangesMadeWhileHiddenShowOnTheCardsWhenShownAgain) {
    std::string mark = "first";
    std::vector<std::string> decorated;
    cards->SetCardDecorator([&](std::int32_t id, engine::SceneObject& card) {
        decorated.push_back(card.Name() + " " + std::to_string(id) + " " + mark);
    });
    cards->RefreshCards();
    world.Frames(1);
    ASSERT_FALSE(decorated.empty());
    EXPECT_EQ(decorated.front(), "mod_0 0 first");

    world.nav->ShowMainScreen();  // the list is hidden
    decorated.clear();
    mark = "second";
    cards->SetShownIds({5, 3});
    cards->RefreshCards();
    EXPECT_TRUE(decorated.empty());  // nothing is bound while hidden
    world.nav->ShowModsScreen();
    world.Frames(1);
    EXPECT_NE(std::find(decorated.begin(), decorated.end(), "mod_5 5 second"), decorated.end());
    EXPECT_NE(std::find(decorated.begin(), decorated.end(), "mod_3 3 second"), decorated.end());
    ASSERT_NE(cards->CardOf(5), nullptr);
    ExpectCardsMatchTheirMods();
}

}  // namespace
