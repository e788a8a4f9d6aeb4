/*
 * Makes the interaction layer's conversation elements and passes the opening and closing of the
 * conversation list on to the classes that do the work. The two creators differ only in the last
 * constructor argument, and each returns a new object without keeping a pointer to it here.
 */
#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineConversationCLASS.h"
#include "engine/interact/EngineInteractionServicesCLASS.h"
#include "engine/interact/EngineResponseCLASS.h"

void EngineInteractionServicesCLASS::OpenConversationList(EngineElementCLASS& charView, MessageListCLASS& list)
{
    (void)EngineCharViewCLASS::DisplayDialogBox(charView, list);
}

void EngineInteractionServicesCLASS::CloseConversationList(MessageListCLASS& list)
{
    EngineConvListCLASS::Close(Context(), list);
}

EngineElementCLASS* EngineInteractionServicesCLASS::CreateDirectConversation(SLConversationCLASS& conversation)
{
    return new EngineConversationCLASS(Context(), &conversation, FALSE);
}

EngineElementCLASS* EngineInteractionServicesCLASS::CreateConversation(SLConversationCLASS& conversation)
{
    return new EngineConversationCLASS(Context(), &conversation, TRUE);
}

EngineElementCLASS* EngineInteractionServicesCLASS::GetResponseParent(EngineElementCLASS& response)
{
    // The pointer form of the cast gives null for an element that isn't a response, where a
    // reference cast would throw.
    const auto* pResponse = dynamic_cast<const EngineResponseCLASS*>(&response);
    return pResponse != nullptr ? pResponse->GetOwner() : nullptr;
}
