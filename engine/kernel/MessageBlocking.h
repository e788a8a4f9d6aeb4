#pragma once

#include "lib/core/Types.h"

class MessageCLASS;

// Two filters that message processing asks before it delivers a message.
// The blocking table counts holds per message type (0-23) and engine kind
// (0-38): while a count is above 0, messages of that type for elements of
// that kind wait in their list. Kind lBLOCK_ALL_KINDS changes a whole row
// and reads column 0, which is also what a message without a target reads.
// The suppressed types are deleted undelivered. Types and kinds out of
// range change nothing and read as not held. Global, main thread only.

inline constexpr LONG lBLOCK_ALL_KINDS = 41;

void ClearMessageBlocks();
void BlockMessageType(ULONG ulType, LONG lKind);
void UnblockMessageType(ULONG ulType, LONG lKind);
void SetMessageTypeBlocked(ULONG ulType, LONG lKind, Boolean bBlock);
void SetMessageTypeBlockedAllKinds(ULONG ulType, Boolean bBlock);
// BlockMessage and IsMessageBlocked read the message's target for its kind:
// the caller has checked that it lives (MessageCLASS::GetLiveTarget).
void    BlockMessage(const MessageCLASS& message);
Boolean IsMessageTypeBlocked(ULONG ulType, LONG lKind);
Boolean IsMessageBlocked(const MessageCLASS& message);

Boolean IsMessageSuppressed(const MessageCLASS& message);
Boolean IsMessageTypeSuppressed(ULONG ulType);
void    SuppressMessageType(Boolean bSuppress, ULONG ulType);
void    SuppressMessageTypeOf(const MessageCLASS& message, Boolean bSuppress);
// Every mouse, roll, drop and key message (types 2-10 and 6, 7).
void SuppressInputMessages(Boolean bSuppress);
