/*
 * Forwards script calls to the static functions of the screen classes, reordering the arguments to
 * put the context first. No state is kept here; whatever a screen remembers between its init, key
 * and destroy calls lies behind those functions. The few decisions made here are choosing a login
 * field or panel by number or letter, and dropping calls whose result variable is missing.
 */
#include "engine/functions/TerminalFunctions.h"
#include "engine/screens/EngineIFaceING.h"
#include "engine/screens/EngineIFaceMedia.h"
#include "engine/screens/EngineIFacePassword.h"
#include "engine/screens/SegmentBar.h"

// The bodies of the search terminals', the login screen's and the segment
// bar's script functions: each hands its arguments to its screen.

void INGClearImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceING::Clear(context, list);
}

void INGDestroyImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    // Takes no list, so closing this screen posts nothing through the caller's message list.
    EngineIFaceING::Destroy(context);
}

void INGDisplayDreyImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceING::DisplayPerson(context, list);
}

void INGInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceING::Init(context, list);
}

void INGKeyPressedImpl(const SLEventKindCLASS& key, EngineContextCLASS& context, MessageListCLASS& list,
                       SLActionCLASS& action)
{
    // The action goes along with the key here, unlike in the init and search calls, so the screen
    // can work on the action that fired.
    EngineIFaceING::KeyPress(context, key, action, list);
}

void INGSearchImpl(CHAR& chKind, CHAR& chLetter, EngineContextCLASS& context, MessageListCLASS& list,
                   SLActionCLASS& /*action*/)
{
    // Both characters refer to values held by the caller, in the runner's case to copies that end
    // with the call.
    EngineIFaceING::Search(context, chKind, chLetter, list);
}

void MSKeyPressedImpl(const SLEventKindCLASS& key, EngineContextCLASS& context, MessageListCLASS& list,
                      SLActionCLASS& action)
{
    EngineIFaceMedia::KeyPress(context, key, action, list);
}

void MediaDestroyImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceMedia::Destroy(context);
}

void MediaInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceMedia::Init(context, list);
}

void MediaSearchImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceMedia::DoSearch(context, list);
}

void LoginClickImpl(ULONG ulField, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    // Fields count from 1: 3 focuses the third one, while 0 or 5 falls to the default and leaves
    // the focus as it was.
    switch (ulField) {
    case 1: EngineIFacePassword::FocusField1(context, list); break;
    case 2: EngineIFacePassword::FocusField2(context, list); break;
    case 3: EngineIFacePassword::FocusField3(context, list); break;
    case 4: EngineIFacePassword::FocusField4(context, list); break;
    default: break;
    }
}

void LoginInitImpl(CHAR chPanel, EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    // The letter is matched by case: 'C' opens the connection panel and 'P' the password one,
    // while 'c' or another character opens neither.
    if (chPanel == 'C')
        EngineIFacePassword::InitConnection(context, list);
    else if (chPanel == 'P')
        EngineIFacePassword::Init(context, list);
}

void LoginKeyPressImpl(ULONG ulField, const SLEventKindCLASS& key, EngineContextCLASS& context, MessageListCLASS& list,
                       SLActionCLASS& action)
{
    // The field number is passed on unchecked, unlike in LoginClickImpl, so KeyPress has to cope
    // with values outside 1 to 4.
    EngineIFacePassword::KeyPress(context, ulField, key, list, action);
}

void PswdConnectImpl(SLVariableCLASS* pResult, EngineContextCLASS& context, MessageListCLASS& list,
                     SLActionCLASS& /*action*/)
{
    // The runner still calls the body when the variable does not exist, so the test must come
    // before the dereference. The screen gets the variable object, not a copy, and the runner
    // writes nothing back for it.
    if (pResult != nullptr)
        EngineIFacePassword::Connect(context, *pResult, list);
}

void PwbkOKImpl(SLVariableCLASS* pResult, EngineContextCLASS& context, MessageListCLASS& list,
                SLActionCLASS& /*action*/)
{
    // Same rule as in PswdConnectImpl: without a result variable the check is not made at all.
    if (pResult != nullptr)
        EngineIFacePassword::CheckBook(context, *pResult, list);
}

void SBaseInitImpl(EngineContextCLASS& context, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    SegmentBar::Init(context, list);
}

void SBaseKeyPressImpl(const SLEventKindCLASS& key, EngineContextCLASS& context, MessageListCLASS& list,
                       SLActionCLASS& action)
{
    SegmentBar::KeyPress(context, key, action, list);
}
