// AppDescriptionScreenView: the widgets of a mod's description page: title, description in a
// scroll, the screenshot pager and the install button, and the screenshot lists of every mod.
// UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "app/ui/base/base_screen_view_with_header.h"

class ModImagesSO;

namespace engine {
class Button;
class ContentSizeFitter;
class ScrollView;
class SnapPager;
class Text;
struct SceneTemplate;
}  // namespace engine

namespace CoreV2::UI::AppDescriptionScreen {

class AppDescriptionScreenView : public BaseScreenViewWithHeader {
  public:
    // Authored.
    engine::Button* nextButton = nullptr;                    // leads to the versions popup
    engine::ScrollView* contentScroll = nullptr;             // the page's scrolling area
    engine::ContentSizeFitter* contentSizeFitter = nullptr;  // sizes that area's content
    // The screenshot lists of all mods: element i belongs to mod id i.
    std::vector<std::shared_ptr<ModImagesSO>> imagesData;
    // One screenshot panel (a ScrollSnapImage on its root), built once per picture.
    std::shared_ptr<engine::SceneTemplate> itemTemplate;
    engine::Text* headerText = nullptr;       // the mod's title
    engine::Text* descriptionText = nullptr;  // the mod's description
    engine::SnapPager* scrollSnap = nullptr;  // the screenshot pager

    engine::Button* NextButton() const { return nextButton; }
    engine::ScrollView* ContentScroll() const { return contentScroll; }
    engine::ContentSizeFitter* ContentSizeFitter() const { return contentSizeFitter; }
    const std::vector<std::shared_ptr<ModImagesSO>>& ImagesData() const { return imagesData; }
    const std::shared_ptr<engine::SceneTemplate>& ItemTemplate() const { return itemTemplate; }
    engine::Text* HeaderText() const { return headerText; }
    engine::Text* DescriptionText() const { return descriptionText; }
    engine::SnapPager* ScrollSnap() const { return scrollSnap; }
};

}  // namespace CoreV2::UI::AppDescriptionScreen
