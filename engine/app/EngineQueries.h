#pragma once

#include "lib/core/RectCLASS.h"
#include "lib/core/Types.h"

class ConversationHistoryCLASS;
class EngineControllerCLASS;
class EngineKernelHostCLASS;
class MessageListCLASS;
class StrCLASS;
class TimedTextSourceCLASS;

// For every element of the kind the controller holds: a hide message, a
// stop message when it has started, then its release, all into the list.
void qfClearList(EngineControllerCLASS& controller, LONG lKind, MessageListCLASS& list);
// Hides (when held) and releases the first element of kind 32; bTwice
// posts the release once more.
void qfReleaseKind32Object(EngineControllerCLASS& controller, MessageListCLASS& list, Boolean bTwice = FALSE);
// TRUE when the game is quiet enough to be saved or left: no head credits
// rolling, no conversation list shown, no text element live, no interface
// item shown but the always-shown one, no still picture, no movie drawn
// straight into the window by the current view, no pending game control
// or disc swap.
Boolean qfIsAtRest(EngineControllerCLASS& controller, TimedTextSourceCLASS* pHeadCredits);
// TRUE when a play asset that is not suspended has media with a picture
// (a rectangle that is not empty) whose movie has not finished.
Boolean qfIsStillPictureShown(EngineControllerCLASS& controller);
// The live conversations that the history does not hold and whose enable
// record, if any, is enabled; a conversation element without its game
// data is not counted. A null history holds nothing. The host answers the
// enable records.
ULONG qfCountOpenConversations(EngineKernelHostCLASS& host, EngineControllerCLASS& controller,
                               ConversationHistoryCLASS* pHistory);
// The band a menu bar would take along the top of the game screen.
RectCLASS qfGetMenuBandRect();
// Shows or hides the live engine cursor whose game-data cursor has the name
// (the default cursor when none has), as the controller's cursor switch.
void qfShowCursorObjectByName(EngineControllerCLASS& controller, Boolean bShow, const StrCLASS& scName,
                              MessageListCLASS& list);
