#pragma once

#include "engine/app/EngineGameLinksCLASS.h"

class SLEngineAppCLASS;

// The game object's links to the application's real modules: the run-time
// enable state, the preferences, the error-text library, the system box,
// the asset volume, the engine action's game timers, and the engine
// classes that the action services make (views, play assets, icons,
// layouts) beside the place objects of this folder. What no module builds
// yet keeps its neutral answer. Owned by the member factory's maker for as
// long as the application lives; main thread only.
class EngineGameAppLinksCLASS final : public EngineGameLinksCLASS {
public:
    explicit EngineGameAppLinksCLASS(SLEngineAppCLASS& app) : m_app(app) {}

    Boolean InitEnableState() override;
    void    CloseEnableState() override;
    void    SaveEnableRecords() override;
    Boolean IsHeldDisabled(LONG lClassID, QuorID id) override;

    void WritePrefFile() override;
    void RegPreferences(ULONG ulState) override;
    CHAR GetInventoryPref() override;
    void ApplyPreferences(MessageListCLASS& list) override;

    // The application's error texts.
    TextResourceCLASS* ErrorLibrary() override;
    StrCLASS           ErrorText(ULONG ulNumber, const StrCLASS& scArg1, const StrCLASS& scArg2) override;
    void               GameMessageBox(const StrCLASS& scText, ULONG ulStyle) override;
    void               SystemBox(const StrCLASS& scText, ULONG ulButtonKind) override;
    void               StopPlay(const FileSpecCLASS& fs) override;

    ULONG    GetDisc() override;
    StrCLASS GetGameFolder() override;
    void     GetRunningTimers(std::vector<RunningTimerCLASS>& timers) override;
    void     StorePhotos() override;
    void     DeleteActionTimers() override;
    void     StopVideoText() override;
    void     StopTimedText() override;
    // The navigation beep goes through the application's key navigation.
    void ReleaseQuitHolds(MessageListCLASS& list) override;
    // The selected inventory item goes, through the action services.
    void DeselectInventory(MessageListCLASS& list) override;
    // The presentation's movies nothing uses and its picture-flic files.
    void PurgeCaches() override;
    void CloseMainWindow() override;
    void ResetPresentation(Boolean bNewGame) override;
    void SavePresentation(SLGameStateCLASS& state) override;
    void RestorePresentation(SLGameStateCLASS& state, MessageListCLASS& start) override;
    void DoFrame() override;

    // The play assets and the view's movie, through the action services.
    Boolean             GetPlayAssetRecord(EngineElementCLASS& playAsset, PlayAssetRecord& record) override;
    Boolean             GetViewMovieRecord(EngineElementCLASS& view, PlayAssetRecord& record) override;
    EngineElementCLASS* CreatePlaceObject(LONG lKind, CQuorPersist& object, ULONG ulMovieMs) override;
    EngineElementCLASS* CreatePlayAsset(SLAssetRefCLASS& ref, const PlayAssetRecord& record) override;
    EngineElementCLASS* CreateTimerAction(const TimerRecord& record) override;
    EngineElementCLASS* CreateGameObjectElement(LONG lKind, CQuorPersist& object) override;
    // The inventory panel: made by the presentation's services.
    EngineElementCLASS* CreateInventoryPanel(Boolean bNoRolloverShow) override;
    EngineElementCLASS* CreateRectIcon() override;

private:
    SLEngineAppCLASS& m_app;
};
