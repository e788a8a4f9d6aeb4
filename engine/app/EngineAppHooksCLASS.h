#pragma once

class ActionTimerListCLASS;
class ConversationHistoryCLASS;
class DiscRequestCLASS;
class DiscSwapStepsCLASS;
class GleamsenseIconsCLASS;
class KeyNavigationCLASS;
class MovingHotSpotMakerCLASS;
class PhotoStoreCLASS;
class PresentationResetCLASS;
class SystemKeysCLASS;
class TranslucentMediaCLASS;

// The modules beside the engine that the application calls through: filled
// in by whoever wires the application (the program, a test), and those
// left empty by the presentation while the application's modules live.
// Each is borrowed and null when absent. Held by the application; main
// thread only.
struct EngineAppHooksCLASS {
    ActionTimerListCLASS*     pActionTimers = nullptr;  // null: the action services' game timers
    DiscRequestCLASS*         pDiscRequest = nullptr;   // null: every disc counts as in
    DiscSwapStepsCLASS*       pDiscSwapSteps = nullptr;
    MovingHotSpotMakerCLASS*  pHotSpotMaker = nullptr;
    ConversationHistoryCLASS* pConversationHistory = nullptr;
    PhotoStoreCLASS*          pPhotoStore = nullptr;
    PresentationResetCLASS*   pPresentationReset = nullptr;
    GleamsenseIconsCLASS*     pGleamsenseIcons = nullptr;   // handed on to the preferences
    TranslucentMediaCLASS*    pTranslucentMedia = nullptr;  // handed on to the preferences
    SystemKeysCLASS*          pSystemKeys = nullptr;
    KeyNavigationCLASS*       pKeyNavigation = nullptr;
};
