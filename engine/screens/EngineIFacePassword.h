#pragma once

#include "lib/core/StrNullCLASS.h"
#include "lib/core/Types.h"

class MessageListCLASS;
class SLActionCLASS;
class SLEventKindCLASS;
class SLVariableCLASS;

// The login screen: a connection panel and a password-book panel, each a
// name and a password field, and a phrase entry. The typed texts, the
// focused field and the font are file statics for the whole run; the
// names and passwords it accepts are texts of the game data. Changes go
// to the running action's message list. Main thread only.
namespace EngineIFacePassword {

// Sets the connection panel up (fields 0 and 1); the name is pre-filled
// when Gleamsense is on or the connection was accepted before.
void InitConnection(MessageListCLASS& list);
// Sets the password-book panel up (fields 2 and 3), its name pre-filled.
void Init(MessageListCLASS& list);
// A click on field n - 1; only from the other field of the same panel.
void FocusField1(MessageListCLASS& list);
void FocusField2(MessageListCLASS& list);
void FocusField3(MessageListCLASS& list);
void FocusField4(MessageListCLASS& list);
// A key for field n - 1 (n 1 to 4) or the phrase entry (n 5).
void KeyPress(ULONG ulField, const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action);
// The connection and password-book checks; each writes its result into
// the variable and shows its reply.
void Connect(SLVariableCLASS& result, MessageListCLASS& list);
void CheckBook(SLVariableCLASS& result, MessageListCLASS& list);

// The typed name, password and its mask, the focused field.
const StrCLASS& GetName();
const StrCLASS& GetPassword();
const StrCLASS& GetMask();
ULONG           GetFocusField();
// Releases the font and puts every static back to its start value: at
// exit, and between tests.
void ReleaseStatics();

}  // namespace EngineIFacePassword
