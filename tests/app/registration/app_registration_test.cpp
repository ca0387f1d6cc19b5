#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/navigation/page_templates.h"
#include "app/navigation/page_type.h"
#include "app/registration/app_registration.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/asset_store.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_template.h"
#include "engine/ui/ui_components.h"

namespace {

// The app's registration over the packaged assets, as the program makes it.
struct Registered {
    engine::FrameLoop loop;
    engine::ComponentRegistry registry;
    engine::AssetStore assets{"assets"};
    PageTemplates pages;
    Registered() {
        engine::RegisterUiComponents(registry);
        engine::RegisterAudioComponents(registry);
        engine::RegisterAudioLoaders(assets);
        RegisterAppComponents(registry, assets, pages);
    }
};

// The page folders, not the start scene, say which template serves each page: a page type that
// no folder serves, or a template that does not build, shows here rather than on a tap.
TEST(AppRegistration, EveryPageTypeIsServedByATemplateThatBuilds) {
    Registered app;
    engine::Scene scene(app.loop, app.registry, app.assets);
    EXPECT_EQ(app.pages.Find(PageType::None), nullptr);
    // Every named kind after None, including one added later; the first number without a name
    // ends the list.
    int named = 0;
    for (int t = 1; PageTypeName(static_cast<PageType>(t)) != std::to_string(t); ++t, ++named) {
        const auto type = static_cast<PageType>(t);
        SCOPED_TRACE(PageTypeName(type));
        const std::string* path = app.pages.Find(type);
        ASSERT_NE(path, nullptr);
        EXPECT_NO_THROW(scene.BuildDetached(*app.assets.Load<engine::SceneTemplate>(*path)));
    }
    EXPECT_GE(named, static_cast<int>(PageType::MainMenu));
    EXPECT_EQ(app.pages.Entries().size(), static_cast<std::size_t>(named));
}

// A view's widget list registers its fields after its base's, once each, under the fields' own
// names; a view without a list of its own has exactly its base's.
TEST(AppRegistration, ViewsRegisterTheirBasesFieldsThenTheirWidgets) {
    Registered app;
    struct Case {
        const char* view;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases{
        {"BaseScreenViewWithHeader", {"withBanner", "closeButton"}},
        {"InstallScreenView",
         {"withBanner", "backButton", "installModButton", "installModManuallyButton"}},
        {"SettingsPageView",
         {"withBanner", "closeButton", "scrollSnap", "nextButton", "prevButton"}},
        {"UniversalMessageView", {"withBanner", "messageText", "yesButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        const engine::ComponentType* type = app.registry.Find(c.view);
        ASSERT_NE(type, nullptr);
        std::vector<std::string> names;
        for (const auto& field : type->fields)
            names.push_back(field.name);
        EXPECT_EQ(names, c.fields);
    }
}

}  // namespace
