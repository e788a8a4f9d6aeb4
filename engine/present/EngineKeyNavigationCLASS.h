#pragma once

#include "engine/app/EngineModules.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class EngineElementCLASS;
class MessageListCLASS;

// Keyboard navigation: an arrow key clicks, among the live explorables and
// navigation links of the view, the one whose hot spot carries that
// direction's cursor (the navigation cursor table), as if the mouse had
// pressed it; when none fits the registered navigation beep plays. The
// application calls it through its key navigation, which the presentation
// factory makes with the application's context (it outlives it), owns and
// installs. Main thread only.
class EngineKeyNavigationCLASS final : public KeyNavigationCLASS {
public:
    explicit EngineKeyNavigationCLASS(EngineContextCLASS& context) : m_context(context) {}

    // Navigates (0 left, 1 right, 2 up, 3 down), posting into the
    // application's main list; nothing without an application.
    void NavigateByKey(ULONG ulDirection) override;
    // Posts the release of the navigation beep into the list and lets go
    // of it.
    void ReleaseNavBeep(MessageListCLASS& list) override;

private:
    EngineContextCLASS& m_context;
};

// The tool mode in which every arrow key only beeps.
inline constexpr LONG lBINOCULARS_TOOL_MODE = 1;

// The steps of keyboard navigation among the context's live elements,
// posting into the list.
void NavigateByKey(EngineContextCLASS& context, ULONG ulDirection, MessageListCLASS& list);
// TRUE when an interface layout on screen keeps the arrow keys from
// navigating: two or more layouts, or one that is not a navigation layout.
Boolean IsKeyNavigationBlocked(EngineContextCLASS& context);
// The better of the current choice and a later candidate for the direction
// (either may be null); a side without game data loses, and ties go to the
// candidate.
EngineElementCLASS* PickExplorable(ULONG ulDirection, EngineElementCLASS* pCurrent, EngineElementCLASS* pCandidate);
EngineElementCLASS* PickNav(ULONG ulDirection, EngineElementCLASS* pCurrent, EngineElementCLASS* pCandidate);
// TRUE when the hot spot a suits the direction strictly better than b:
// further left (0), further right (1), or with its centre nearer the
// screen's centre (2, 3); FALSE for any other direction.
Boolean IsBetterForDirection(ULONG ulDirection, const RectCLASS& a, const RectCLASS& b);

// The navigation beep: one engine asset reference held across games, by
// the context, which lets go of it when it goes.
//
// Starts the asset reference with the id (class 53) and holds its engine
// asset reference as the beep, letting go of the one held before; nothing
// when there is no such asset reference.
void RegisterNavBeep(EngineContextCLASS& context, QuorID idAsset, MessageListCLASS& list);
// Lets go of the beep; with a list (a quit) its deactivation and stop are
// posted first while it is live. Nothing when none is held.
void ReleaseNavBeep(EngineContextCLASS& context, MessageListCLASS* pList);
// Plays the beep's asset once as a new play asset, ending a play asset of
// the same asset first; nothing when none is held.
void PlayNavBeep(EngineContextCLASS& context, MessageListCLASS& list);
// The held beep; null when none. Borrowed.
EngineElementCLASS* GetNavBeep(EngineContextCLASS& context);
