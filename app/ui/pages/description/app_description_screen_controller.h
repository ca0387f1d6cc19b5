// AppDescriptionScreenController: the description page of one mod. Shows the mod's title and
// description and fills the screenshot pager with the mod's pictures; the install button opens
// the versions popup of the mod. UI thread only.
//
// The pager's panels exist only while the page is active: they are built when it is shown and
// destroyed when it is hidden. A page shown again by going back gets no new request, so a
// routine refills the pager from the kept screenshot list two frames after the activation; the
// routine is stopped when the page is hidden, so it never fills a hidden page.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "app/ui/base/base_screen_controller_with_header.h"
#include "engine/loop/routine_job.h"
#include "engine/scene/signal.h"

class ModImagesSO;

namespace CoreV2::Core {
class AppCore;
}

namespace engine {
class LocalizationService;
}

namespace CoreV2::UI::AppDescriptionScreen {

class AppDescriptionScreenView;

class AppDescriptionScreenController : public BaseScreenControllerWithHeader {
  public:
    static constexpr std::string_view tKey = "Translations";
    static constexpr std::string_view headKey = "mod_title_";
    static constexpr std::string_view descKey = "mod_descr_";

    // The page's view, typed; null when the page carries a view of another class.
    AppDescriptionScreenView* currentView = nullptr;
    // Injected.
    engine::LocalizationService* localization = nullptr;
    // Optional: the catalog, whose records name each mod's screenshot list when the view names
    // none (the shipped page), and give the listing.
    CoreV2::Core::AppCore* appCore = nullptr;

    // Reads "id": the mod's pictures fill the pager and its texts are set. An id outside the
    // screenshot lists logs "Incorrect page ID -> " with the id and leaves the pager empty; the
    // texts are still set.
    void Init(std::shared_ptr<PageConfig> cfg) override;

    std::int32_t ModId() const { return modId; }
    // Raised with the mod's id each time the page sets its texts: at each request and each
    // reopening (another mod, or the same one after a save or a new version pick).
    engine::Signal<std::int32_t> onModShown;
    // The screenshot list on show; null before the first valid request and after an invalid one.
    const std::shared_ptr<ModImagesSO>& CurrData() const { return currData; }

  protected:
    void OnCreate() override;
    // The base activation, the scroll area back at its top, and (on every activation but the
    // first) the refill routine.
    void Enabled() override;
    // Stops a refill that has not run yet, then the base deactivation (which empties the pager).
    void Disabled() override;
    void Subscribe() override;
    void Unsubscribe() override;
    // Empties the pager, then the base close sequence.
    void OnCloseEvent() override;

    // The refill routine: with a screenshot list kept, the content fitter goes off for a frame
    // and an empty pager is filled again; then the texts are set again.
    engine::Routine DoWithDelayJob();
    // Adds one panel per picture of the list on show, in list order.
    void InitializeScrollSnap();
    // Removes every panel of the pager at once.
    void CleanScrollSnap();
    // The click sound, then the versions popup of the mod.
    void OnInstallButtonClick();
    // The click sound, then the screenshots full screen from picture `index`; coming back, the
    // pager rests on the picture the viewer showed last.
    void OnScreenshotClick(int index);

  private:
    bool IsKnownId(std::int32_t id) const;
    // Fills an unauthored imagesData with one empty slot per catalog record.
    void TakeImagesFromCatalog();
    // imagesData[id], loaded from the catalog record's "images" the first time it is needed; an
    // empty list when that fails (the failure is logged).
    std::shared_ptr<ModImagesSO> ImagesOf(std::int32_t id);
    void SetTexts();

    std::shared_ptr<ModImagesSO> currData;
    std::int32_t modId = 0;
    bool imagesFromCatalog = false;
    engine::RoutineJob refillJob;
    std::optional<int> returnPanel;
};

}  // namespace CoreV2::UI::AppDescriptionScreen
