// AppCore: restores the saved settings at start-up, registers the game bridge's result callbacks,
// answers catalog look-ups and turns the plugin's save report into pages. UI thread only, except
// SavingSucceful and SavingUnssucceful, which any thread may call.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/loop/routine.h"
#include "engine/scene/component.h"

class ModDescriptionsSO;
class ModMarks;
class WindowsManager;
struct ModDescription;

namespace engine {
class LocalizationService;
class PreferenceStore;
class WallClock;
}  // namespace engine

namespace CoreV2::Core {

class SoundsManager;

// The outcome of a manual install's save, as the plugin reported it.
enum class SavingResult : int { Successful = 0, Unsuccessful = 1, None = 2 };

class AppCore : public engine::Component {
  public:
    static constexpr const char* kSoundLevelKey = "soundLv";
    static constexpr const char* kLocaleKey = "locale";
    static constexpr const char* kSavedMessageKey = "file_saved";
    static constexpr const char* kNotSavedMessageKey = "file_not_saved";
    // The game version the player picked, for when the game's own folder does not say.
    static constexpr const char* kGameVersionKey = "gameVersion";

    // Authored: the catalog data asset.
    std::shared_ptr<ModDescriptionsSO> modDescriptions;
    // Injected.
    WindowsManager* windowsManager = nullptr;
    SoundsManager* soundsManager = nullptr;
    engine::PreferenceStore* preferences = nullptr;
    engine::LocalizationService* localization = nullptr;
    // Injected, optional: the device's date-time for the marks (without it they carry no time).
    engine::WallClock* wallClock = nullptr;

    AppCore();
    ~AppCore() override;

    // True until the ad manager's start-up wait has ended once; lives only for the run.
    bool IsFirstAdRun() const { return isFirstAdRun; }
    void SetIsFirstAdRun(bool value) { isFirstAdRun = value; }

    // The catalog entry of mod `id` (the stored record). Throws std::out_of_range for an id
    // outside the catalog, and when no catalog was authored.
    const ModDescription& GetModDescription(std::int32_t id) const;
    const ModDescription& GetSubModDescription(std::int32_t id) const;

    // Ends a manual install's save on the pages. A save hides the saving popup, shows the
    // message, shows the install-result page naming `savedAs` (the file written into Downloads;
    // empty when the plugin did not say), then the message "file_saved" again on top. A failure
    // hides the saving popup and shows "file_not_saved" over the install page, which stays, so
    // the player can try again or take the other way: the result page, with its rating request,
    // follows a success only.
    void SetSavingResult(SavingResult status, const std::string& savedAs = {});

    // The game bridge's success and error handlers. Any thread (the plugin reports on its own):
    // each posts SetSavingResult to the frame loop through this component's poster, so a report
    // that arrives after this component is gone is dropped. The error text is logged at error
    // level on the UI thread.
    void SavingSucceful(const std::string& savedAs = {});
    void SavingUnssucceful(const std::string& error);

    // What the player has: the mods this app saved or handed to the game (kept across runs).
    ModMarks& Marks();
    // Marks mod `id` as handed to the game now, with the add-on version the catalog ships.
    void RecordHandedOver(std::int32_t id);
    // The manual install of mod `id` is under way: its mark follows the plugin's success report.
    void ExpectManualSave(std::int32_t id) { pendingManualSave = id; }

    // A mod unlocked by a watched ad stays unlocked for the rest of the run.
    bool IsUnlocked(std::int32_t id) const { return unlocked.contains(id); }
    void Unlock(std::int32_t id) { unlocked.insert(id); }

    // The player's game version: what the game's own folder records, else what the player
    // picked (kGameVersionKey), else empty: then the mods list asks.
    std::string PlayerGameVersion();
    // True when the version comes from the game itself, so there is nothing to ask.
    bool GameVersionFromGame();
    // Keeps the player's pick across runs.
    void SetPickedGameVersion(const std::string& version);

  protected:
    void OnCreate() override;
    // Starts the start-up routine.
    void OnFirstFrame() override;

  private:
    // Restores the sound level and the language, waits 0.5 s, then registers the save handlers
    // with the game bridge (which makes the bridge on first use).
    engine::Routine StartupJob();
    // `text` is the error for a failure and the name written for a success.
    static void PostSaveReport(const engine::ComponentPoster& reports, AppCore* core,
                               SavingResult status, std::string text = {});

    // Made at creation, before any handler exists; the handlers copy it and use it on any thread.
    engine::ComponentPoster saveReports;
    bool isFirstAdRun = true;
    std::unique_ptr<ModMarks> marks;
    std::optional<std::int32_t> pendingManualSave;
    std::set<std::int32_t> unlocked;
};

}  // namespace CoreV2::Core
