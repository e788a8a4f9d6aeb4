/*
 * Passes script calls on to the screens behind them. Most bodies forward their arguments, with the
 * context and the message list, to a function of EngineIFacePhone, EngineIFaceBible or
 * EngineIFaceJournal; references such as the phone number are handed through, so the screen can
 * change the caller's value. Three bodies do work of their own: the alien blast empties the scene
 * and fades to white, the isolation chamber turns three inputs into eight outputs, and the PDA's
 * escape picks one of two action lists. No state is kept here between calls.
 */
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
    // The test is a range over the kind values, both ends included, so it depends on the order of
    // the Kind constants: a kind inserted between Kind_Node and Kind_View would be cancelled as
    // well.
    const LONG  lKind = target.GetKind();
    const ULONG ulType = message.GetType();
    return lKind >= Kind_Node && lKind <= Kind_View && (ulType == MsgType_Activate || ulType == MsgType_Start);
}

}  // namespace

// The waiting messages are discarded before the two lists are cleared. The clears get the same
// message list, so whatever they put on it comes after the discard and is not filtered by it.
void AlienBlastImpl(ULONG /*ulUnused*/, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    list.DiscardWhere(context, IsCancelledByBlast);
    // Without a controller there are no lists to clear, but the discard above and the fade below
    // still take place.
    if (EngineControllerCLASS* pController = context.Controller()) {
        qfClearList(*pController, Kind_Nav, list);
        qfClearList(*pController, Kind_Explorable, list);
    }
    if (EngineGraphicsCLASS* pGraphics = context.Graphics())
        pGraphics->FadeLetterBox(RgbColorCLASS(RgbColorCLASS::Rgb_White), TRUE);
}

void BibleFlipImpl(ULONG ulDirection, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceBible::Flip(context, ulDirection, list);
}

void BibleInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceBible::Init(context, list);
}

// Sets one of outputs 1 to 3 and one of outputs 4 to 8. With inputs 1, 0, 1 the third branch sets
// outputs 2 and 7; with 0, 1, 1 it is 3 and 6; with any third input other than 1 it is 1 and 4,
// whatever the first two say. The outputs must not share storage with the inputs, since they are
// cleared before the inputs are tested.
void IsoChamberStatImpl(ULONG& ulIn1, ULONG& ulIn2, ULONG& ulIn3, ULONG& ulOut1, ULONG& ulOut2, ULONG& ulOut3,
                        ULONG& ulOut4, ULONG& ulOut5, ULONG& ulOut6, ULONG& ulOut7, ULONG& ulOut8,
                        MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    // The order of this array gives the outputs their numbers, so output 1 lies at index 0.
    ULONG* const apOut[] = {&ulOut1, &ulOut2, &ulOut3, &ulOut4, &ulOut5, &ulOut6, &ulOut7, &ulOut8};
    for (ULONG* pOut : apOut)
        *pOut = 0;
    // Exactly two outputs are set, numbered from 1. The third input is
    // compared with 1 as it is: a 2 is not 1.
    auto set = [&apOut](int iFirst, int iSecond) {
        *apOut[iFirst - 1] = 1;
        *apOut[iSecond - 1] = 1;
    };
    // The third input is decided first and overrides the other two. From here down it is known to
    // be 1, and the case with both inputs set must come before the two single ones, which test
    // just one input each.
    if (ulIn3 != 1)
        set(1, 4);
    else if (ulIn1 != 0 && ulIn2 != 0)
        set(3, 5);
    else if (ulIn1 != 0)
        set(2, 7);
    else if (ulIn2 != 0)
        set(3, 6);
    else
        set(2, 8);
}

void JournalDestroyImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceJournal::Destroy(context);
}

// The two references go straight to EngineIFaceJournal::Flip, which can answer through them; this
// body neither reads nor presets them.
void JournalFlipImpl(ULONG ulDirection, ULONG& ulAtFirst, ULONG& ulAtLast, EngineContextCLASS& context,
                     MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceJournal::Flip(context, ulDirection, ulAtFirst, ulAtLast, list);
}

void JournalInitImpl(ULONG& ulFromStart, EngineContextCLASS& context, MessageListCLASS& list,
                     SLActionCLASS& /*action*/)
{
    // The font is loaded before Init, which starts the journal on the same context.
    EngineIFaceJournal::LoadFont(context);
    EngineIFaceJournal::Init(context, ulFromStart != 0, list);
}

void PDAEscapeImpl(SLVariableCLASS* pVariable, EngineContextCLASS& context, MessageListCLASS& list,
                   SLActionCLASS& /*action*/)
{
    // A null variable takes the same way as a value other than 1. Trigger and list are chosen as a
    // pair, so a change to one needs the matching change to the other.
    if (pVariable != nullptr && pVariable->GetLong() == 1)
        EngineIFaceGeneral::RunActionList(context, nidPDA_ESCAPE_TRIGGER_1, nidPDA_ESCAPE_LIST_1, list);
    else
        EngineIFaceGeneral::RunActionList(context, nidPDA_ESCAPE_TRIGGER, nidPDA_ESCAPE_LIST, list);
}

void PhoneButtonImpl(CHAR chDigit, StrCLASS& scNumber, ULONG ulItem, EngineContextCLASS& context,
                     MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    // The item comes from the script as a plain number and becomes an id only here.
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

// Unlike its neighbours this body uses the calling action, which the phone screen receives along
// with the key event.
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
