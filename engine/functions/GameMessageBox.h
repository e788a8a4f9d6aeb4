#pragma once

#include "lib/core/StrCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;

// Message boxes over the running game, through the host's dialogs. While a
// box is up the system's arrow cursor is current and shown; when it closes
// the game's own cursor comes back at once (no message list) or at the
// next delivery, which restores the cursor of the place under the mouse
// from the cursor-update message posted on the list. Each call waits until
// the player closes the box. The cursor's place is taken in the view of
// the context's application. Main thread only.

// The box with the application's name as caption; answers the button that
// closed it (host::Box::ID*), host::Box::FAILED when no box could be shown.
INT GameMessageBox(EngineContextCLASS& context, const StrCLASS& scText, ULONG ulStyle, MessageListCLASS* pList);
// The same with the caller's caption.
INT GameMessageBox3(EngineContextCLASS& context, const StrCLASS& scText, const StrCLASS& scCaption, ULONG ulStyle,
                    MessageListCLASS* pList);
// Asks the text with "?" added, buttons Yes and No and the question icon;
// TRUE only when the player answers Yes.
Boolean GameQuestionBox(EngineContextCLASS& context, const StrCLASS& scQuestion, MessageListCLASS* pList);
