#include "engine/functions/TerminalFunctions.h"

#include "engine/app/EngineQueries.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/screens/EngineIFaceBible.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceJournal.h"
#include "engine/screens/EngineIFacePhone.h"
#include "engine/screens/PDAEscapeIDs.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

// The script functions of the phone, the Bible, the journal, the
// isolation chamber's status, the alien blast and the PDA's way out.

namespace {

// The messages the alien blast cancels: activations and starts of places.
bool IsCancelledByBlast(const MessageCLASS& message, const EngineElementCLASS& target)
{
    const LONG  lKind = target.GetKind();
    const ULONG ulType = message.GetType();
    return lKind >= Kind_Node && lKind <= Kind_View && (ulType == MsgType_Activate || ulType == MsgType_Start);
}

}  // namespace

void AlienBlastImpl(ULONG /*ulUnused*/, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    list.DiscardWhere(context, IsCancelledByBlast);
    if (EngineControllerCLASS* pController = context.Controller()) {
        qfClearList(*pController, Kind_Nav, list);
        qfClearList(*pController, Kind_Explorable, list);
    }
    if (EngineGraphicsCLASS* pGraphics = context.Graphics())
        pGraphics->LetterBox().Fade(RgbColorCLASS(RgbColorCLASS::Rgb_White), TRUE);
}

void BibleFlipImpl(ULONG ulDirection, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceBible::Flip(context, ulDirection, list);
}

void BibleInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceBible::Init(context, list);
}

void IsoChamberStatImpl(Boolean& bIn1, Boolean& bIn2, Boolean& bIn3, Boolean& bOut1, Boolean& bOut2, Boolean& bOut3,
                        Boolean& bOut4, Boolean& bOut5, Boolean& bOut6, Boolean& bOut7, Boolean& bOut8,
                        MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    Boolean* const apOut[] = {&bOut1, &bOut2, &bOut3, &bOut4, &bOut5, &bOut6, &bOut7, &bOut8};
    for (Boolean* pOut : apOut)
        *pOut = FALSE;
    // Exactly two outputs are set, numbered from 1.
    auto set = [&apOut](int iFirst, int iSecond) {
        *apOut[iFirst - 1] = TRUE;
        *apOut[iSecond - 1] = TRUE;
    };
    if (bIn3 != 1)
        set(1, 4);
    else if (bIn1 != FALSE && bIn2 != FALSE)
        set(3, 5);
    else if (bIn1 != FALSE)
        set(2, 7);
    else if (bIn2 != FALSE)
        set(3, 6);
    else
        set(2, 8);
}

void JournalDestroyImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceJournal::Destroy(context);
}

void JournalFlipImpl(ULONG ulDirection, Boolean& bAtFirst, Boolean& bAtLast, EngineContextCLASS& context,
                     MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceJournal::Flip(context, ulDirection, bAtFirst, bAtLast, list);
}

void JournalInitImpl(Boolean& bFromStart, EngineContextCLASS& context, MessageListCLASS& list,
                     SLActionCLASS& /*action*/)
{
    EngineIFaceJournal::LoadFont(context);
    EngineIFaceJournal::Init(context, bFromStart, list);
}

void PDAEscapeImpl(SLVariableCLASS* pVariable, EngineContextCLASS& context, MessageListCLASS& list,
                   SLActionCLASS& /*action*/)
{
    if (pVariable != nullptr && pVariable->GetLong() == 1)
        EngineIFaceGeneral::RunActionList(context, nidPDA_ESCAPE_TRIGGER_1, nidPDA_ESCAPE_LIST_1, list);
    else
        EngineIFaceGeneral::RunActionList(context, nidPDA_ESCAPE_TRIGGER, nidPDA_ESCAPE_LIST, list);
}

void PhoneButtonImpl(CHAR chDigit, StrCLASS& scNumber, ULONG ulItem, EngineContextCLASS& context,
                     MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePhone::Button(context, chDigit, scNumber, list, QuorID(ulItem));
}

void PhoneClearImpl(StrCLASS& scNumber, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePhone::Clear(context, scNumber, list);
}

void PhoneDestroyImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFacePhone::Destroy(context);
}

void PhoneFlipNameImpl(ULONG ulDirection, StrCLASS& scNumber, EngineContextCLASS& context, MessageListCLASS& list,
                       SLActionCLASS& /*action*/)
{
    EngineIFacePhone::FlipName(context, ulDirection, scNumber, list);
}

void PhoneInitImpl(StrCLASS& scNumber, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePhone::Init(context, scNumber, list);
}

void PhoneKeyPressImpl(const SLEventKindCLASS& key, EngineContextCLASS& context, MessageListCLASS& list,
                       SLActionCLASS& action)
{
    EngineIFacePhone::KeyPress(context, key, action, list);
}

void PhoneMenuInitImpl(StrCLASS& scNumber, EngineContextCLASS& context, MessageListCLASS& list,
                       SLActionCLASS& /*action*/)
{
    EngineIFacePhone::InitMenu(context, scNumber, list);
}

void PhoneSendImpl(StrCLASS& scNumber, LONG& lTrigger, LONG& lActionList, EngineContextCLASS& context,
                   MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFacePhone::Send(context, scNumber, lTrigger, lActionList, list);
}
