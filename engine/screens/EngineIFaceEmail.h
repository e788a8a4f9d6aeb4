#pragma once

#include <functional>
#include <vector>

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class FontCLASS;
class MessageListCLASS;
class RgbColorCLASS;

// The e-mail screen: the contacts and the recipients of a forward, the
// address pages, the inbox pages, new mail arriving and the forward of a
// record, an article or a note. The mail itself is the game state's inbox,
// read and pending lists. The context keeps the screen's state for the
// run; "EmailInit" resets all but the attachment counter and the forward
// kind. Main thread only.
namespace EngineIFaceEmail {

// Opens the screen ('a' and 'b' only announce unread mail).
void Init(EngineContextCLASS& context, CHAR cMode, MessageListCLASS& list);
// Makes the group current and scrolls its rows by one (1 down, else up).
void ScrollAddresses(EngineContextCLASS& context, CHAR cGroup, ULONG ulDirection, MessageListCLASS& list);
// Toggles the contact of the row of a page with check marks.
void AddressSelected(EngineContextCLASS& context, ULONG ulRow, MessageListCLASS& list);
// Makes the contact the only recipient and shows its note for the day.
void SelectAddress(EngineContextCLASS& context, ULONG ulContact, MessageListCLASS& list);
// Scrolls the inbox: 0 up, 1 down, 10 a page up, 11 a page down.
void ScrollHeaders(EngineContextCLASS& context, ULONG ulDirection, MessageListCLASS& list);
// Moves the pending mail into the inbox.
void FlushPending(EngineContextCLASS& context);
// Takes the message out of the inbox and the read list.
void Delete(EngineContextCLASS& context, QuorID idEmail);
// Shows the message as a scroll text over the item; it becomes the
// forwardable asset.
void ShowMessage(EngineContextCLASS& context, QuorID idItem, QuorID idEmail, MessageListCLASS& list);
// The game data sends the player a message: it waits in the pending list.
// FALSE when the message or the list is missing.
Boolean Send(EngineContextCLASS& context, QuorID idEmail);

// Clears the selections and shows the group from its first row.
void DisplayAddresses(EngineContextCLASS& context, CHAR cGroup, MessageListCLASS& list);
// Commits the selected contacts to the group's target list.
void CreateAddressList(EngineContextCLASS& context, CHAR cGroup);
// Shows the current group's rows.
void DrawAddressPage(EngineContextCLASS& context, MessageListCLASS& list);
// Sends the forward to the recipients: their replies wait in the pending
// list.
void SendToRecipients(EngineContextCLASS& context, MessageListCLASS& list);
// Rebuilds the inbox headers and shows the page of the message (0: the
// last page).
void ShowInbox(EngineContextCLASS& context, QuorID idEmail, MessageListCLASS& list);
// The message of the inbox row; 0 past the last header.
QuorID GetRowEmailId(EngineContextCLASS& context, ULONG ulRow);
// Marks the message of the inbox row read.
void MarkRowRead(EngineContextCLASS& context, ULONG ulRow);

// The forward kind stored by the last forward ('I', 'M', 'N' or other).
CHAR GetForwardKind(EngineContextCLASS& context);
void SetForwardKind(EngineContextCLASS& context, CHAR cKind);
// The attachment counter (0 to 8) and the name of its attachment.
ULONG GetAttachmentCounter(EngineContextCLASS& context);
void  SetAttachmentCounter(EngineContextCLASS& context, ULONG ulCounter);

// The reply builder of a search terminal: it sends the replies of the
// contacts (their indices) to the forwardable asset, in the context of the
// send. 'I' the records terminal, 'M' the articles terminal; the terminals
// register theirs.
using ReplyBuilder =
    std::function<void(EngineContextCLASS& context, const std::vector<ULONG>& contacts, MessageListCLASS& list)>;
void SetReplyBuilder(EngineContextCLASS& context, CHAR cKind, ReplyBuilder builder);

// The screen's font and text colour.
const FontCLASS&     GetFont(EngineContextCLASS& context);
const RgbColorCLASS& GetTextColor(EngineContextCLASS& context);

// Releases the contacts, recipients and font; the application calls it at
// exit.
void Release(EngineContextCLASS& context);
// Everything back to the start of the run (tests).
void Reset(EngineContextCLASS& context);

}  // namespace EngineIFaceEmail
