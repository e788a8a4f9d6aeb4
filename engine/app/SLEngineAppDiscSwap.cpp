// The disc swap of the engine application: the disc asked for and the
// game gone on by the answer.
#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"

void SLEngineAppCLASS::ProcessDiscSwap()
{
    EngineMessagesCLASS* pMessages = m_pEngineController.get();
    if (pMessages == nullptr || !pMessages->IsDiscSwapPending() || !pMessages->ReleaseForDiscSwap() ||
        MessageListCLASS::GetPendingDiscSwap() == nullptr)
        return;
    if (m_Hooks.pPhotoStore != nullptr)
        m_Hooks.pPhotoStore->StorePhotos();
    // The movies nothing uses are let go of before the disc is asked for.
    PurgePresentationCaches(FALSE);
    if (m_Hooks.pDiscSwapSteps != nullptr)
        m_Hooks.pDiscSwapSteps->BeforeDiscRequest();
    const ULONG ulAnswer =
        m_Hooks.pDiscRequest != nullptr ? m_Hooks.pDiscRequest->RequestDisc(MessageListCLASS::GetPendingDiscSwap()->GetDisc(), TRUE)
                                        : 2;
    // The request is read again: asking for the disc may take a while.
    SwapDiscMessageCLASS* pSwap = MessageListCLASS::GetPendingDiscSwap();
    if (pSwap == nullptr)
        return;
    MessageListCLASS& lsPlace = pSwap->GetMessages();
    MessageListCLASS  posts;
    switch (ulAnswer) {
    case 4: {
        if (m_Hooks.pDiscRequest != nullptr)
            m_Hooks.pDiscRequest->SetDisc(pSwap->GetDisc());
        QuorID idNode = 0;
        QuorID idLocation = 0;
        QuorID idViewPoint = 0;
        QuorID idView = 0;
        pSwap->GetPlace(idNode, idLocation, idViewPoint, idView);
        // The place is not gone to now: the game state keeps the move, and
        // the next save stores it.
        m_EngineGameState.SetPendingPlace(TRUE, idNode, idLocation, idViewPoint, idView);
        break;
    }
    case 3:
        if (m_Hooks.pDiscSwapSteps != nullptr)
            m_Hooks.pDiscSwapSteps->RestoreInterface(m_Context, posts);
        posts.PostType21Message(0);
        if (pSwap->GetResetFlag() == 0)
            MessageListCLASS::PostQuit(1);
        else
            MessageListCLASS::PostResetGame(m_pGame != nullptr ? m_pGame->GetDynamicDbSpec() : FileSpecCLASS());
        break;
    case 2:
        if (m_Hooks.pDiscSwapSteps != nullptr)
            m_Hooks.pDiscSwapSteps->RestoreInterface(m_Context, posts);
        // The place's messages go on to the main list, in order.
        for (ULONG i = 0; i < lsPlace.GetCount(); ++i)
            (void)posts.AddMessage(lsPlace.PeekAt(i));
        (void)lsPlace.DeleteAll();
        posts.PostType21Message(0);
        break;
    default: break;
    }
    // Messages of the place that are not passed on go with the request,
    // and the place objects they would have activated with them.
    lsPlace.DeleteUndelivered(m_Context);
    pMessages->AppendMessages(posts);
    MessageListCLASS::ClearPendingDiscSwap();
}
