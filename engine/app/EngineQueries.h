#pragma once

#include "lib/core/Types.h"

class EngineControllerCLASS;
class MessageListCLASS;
class TimedTextSourceCLASS;

// What the presentation answers for IsAtRest: a visible interface item
// other than the always-shown one, a still picture on screen, a movie drawn
// straight into the window.
class PresentationStateCLASS {
public:
    virtual ~PresentationStateCLASS() = default;
    virtual Boolean IsInterfaceItemShown() = 0;
    virtual Boolean IsStillPictureShown() = 0;
    virtual Boolean IsWindowMovieShown() = 0;
};

// For every element of the kind the controller holds: a hide message, a
// stop message when it has started, then its release, all into the list.
void qfClearList(EngineControllerCLASS& controller, LONG lKind, MessageListCLASS& list);
// Hides (when held) and releases the first element of kind 32; bTwice
// posts the release once more.
void qfReleaseKind32Object(EngineControllerCLASS& controller, MessageListCLASS& list, Boolean bTwice = FALSE);
// TRUE when the game is quiet enough to be saved or left: no head credits
// rolling, no conversation list shown, no text element live, nothing the
// presentation reports, no pending game control or disc swap. A null
// presentation reports nothing.
Boolean qfIsAtRest(EngineControllerCLASS& controller, TimedTextSourceCLASS* pHeadCredits,
                   PresentationStateCLASS* pPresentation);
