#include "engine/app/EngineQueries.h"

#include "engine/app/EngineModules.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineElementCLASS.h"
#include "engine/kernel/MessageListCLASS.h"

void qfClearList(EngineControllerCLASS& controller, LONG lKind, MessageListCLASS& list)
{
    // A copy: the messages are only posted, but the walk must not depend on it.
    EngineControllerCLASS::ElementList elements(controller.GetList(lKind));
    for (elements.GoFirst(); elements.HaveCurr(); elements.GoNext()) {
        EngineElementCLASS* pElement = elements.GetCurr();
        if (!controller.Contains(pElement))
            continue;
        list.PostType11Message(0, pElement);
        if (pElement->IsStarted())
            list.PostType13Message(pElement);
        list.PostType1Message(pElement);
    }
}

void qfReleaseKind32Object(EngineControllerCLASS& controller, MessageListCLASS& list, Boolean bTwice)
{
    EngineElementCLASS* pElement = controller.GetFirstOfKind(Kind_ScrollText);
    if (pElement == nullptr)
        return;
    if (controller.Contains(pElement))
        list.PostType11Message(0, pElement);
    list.PostType1Message(pElement);
    if (bTwice)
        list.PostType1Message(pElement);
}

Boolean qfIsAtRest(EngineControllerCLASS& controller, TimedTextSourceCLASS* pHeadCredits,
                   PresentationStateCLASS* pPresentation)
{
    if (pHeadCredits != nullptr && pHeadCredits->IsActive())
        return FALSE;
    const EngineElementCLASS* pConvList = controller.GetFirstOfKind(Kind_ConvList);
    if (pConvList != nullptr && pConvList->IsShown())
        return FALSE;
    if (!controller.GetList(Kind_TextElement).IsEmpty())
        return FALSE;
    if (pPresentation != nullptr && (pPresentation->IsInterfaceItemShown() || pPresentation->IsStillPictureShown() ||
                                     pPresentation->IsWindowMovieShown()))
        return FALSE;
    return !MessageListCLASS::IsGameControlPending() && !MessageListCLASS::IsDiscSwapPending();
}
