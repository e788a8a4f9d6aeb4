#pragma once

#include "lib/core/StrNullCLASS.h"
#include "lib/core/Types.h"

class EngineContextCLASS;
class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The login screen: a connection panel and a password-book panel, each a
// name and a password field, and a phrase entry. The typed texts, the
// focused field and the font belong to the engine context it is handed
// and live as long as that; the names and passwords it accepts are texts
// of the game data. Changes go to the running action's message list. Main
// thread only.
namespace EngineIFacePassword {

// Sets the connection panel up (fields 0 and 1); the name is pre-filled
// when Gleamsense is on or the connection was accepted before.
void InitConnection(EngineContextCLASS& context, MessageListCLASS& list);
// Sets the password-book panel up (fields 2 and 3), its name pre-filled.
void Init(EngineContextCLASS& context, MessageListCLASS& list);
// A click on field n - 1; only from the other field of the same panel.
void FocusField1(EngineContextCLASS& context, MessageListCLASS& list);
void FocusField2(EngineContextCLASS& context, MessageListCLASS& list);
void FocusField3(EngineContextCLASS& context, MessageListCLASS& list);
void FocusField4(EngineContextCLASS& context, MessageListCLASS& list);
// A key for field n - 1 (n 1 to 4) or the phrase entry (n 5).
void KeyPress(EngineContextCLASS& context, ULONG ulField, const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action);
// The connection and password-book checks; each writes its result into
// the variable and shows its reply.
void Connect(EngineContextCLASS& context, SLVariableCLASS& result, MessageListCLASS& list);
void CheckBook(EngineContextCLASS& context, SLVariableCLASS& result, MessageListCLASS& list);

// The typed name, password and its mask, the focused field.
const StrCLASS& GetName(EngineContextCLASS& context);
const StrCLASS& GetPassword(EngineContextCLASS& context);
const StrCLASS& GetMask(EngineContextCLASS& context);
ULONG           GetFocusField(EngineContextCLASS& context);
// Releases the font (the exit, before the display goes); the texts stay.
void Destroy(EngineContextCLASS& context);

}  // namespace EngineIFacePassword
