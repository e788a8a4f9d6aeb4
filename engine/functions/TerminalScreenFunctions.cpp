#include "engine/functions/TerminalFunctions.h"
#include "engine/screens/EngineIFaceING.h"
#include "engine/screens/EngineIFaceMedia.h"
#include "engine/screens/EngineIFacePassword.h"
#include "engine/screens/SegmentBar.h"

// The bodies of the search terminals', the login screen's and the segment
// bar's script functions: each hands its arguments to its screen.

void INGClearImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceING::Clear(list);
}

void INGDestroyImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceING::Destroy();
}

void INGDisplayDreyImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceING::DisplayPerson(list);
}

void INGInitImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceING::Init(list);
}

void INGKeyPressedImpl(const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineIFaceING::KeyPress(key, action, list);
}

void INGSearchImpl(CHAR& chKind, CHAR& chLetter, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceING::Search(chKind, chLetter, list);
}

void MSKeyPressedImpl(const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineIFaceMedia::KeyPress(key, action, list);
}

void MediaDestroyImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceMedia::Destroy();
}

void MediaInitImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceMedia::Init(list);
}

void MediaSearchImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceMedia::DoSearch(list);
}

void LoginClickImpl(ULONG ulField, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    switch (ulField) {
    case 1: EngineIFacePassword::FocusField1(list); break;
    case 2: EngineIFacePassword::FocusField2(list); break;
    case 3: EngineIFacePassword::FocusField3(list); break;
    case 4: EngineIFacePassword::FocusField4(list); break;
    default: break;
    }
}

void LoginInitImpl(CHAR chPanel, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    if (chPanel == 'C')
        EngineIFacePassword::InitConnection(list);
    else if (chPanel == 'P')
        EngineIFacePassword::Init(list);
}

void LoginKeyPressImpl(ULONG ulField, const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineIFacePassword::KeyPress(ulField, key, list, action);
}

void PswdConnectImpl(SLVariableCLASS* pResult, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    if (pResult != nullptr)
        EngineIFacePassword::Connect(*pResult, list);
}

void PwbkOKImpl(SLVariableCLASS* pResult, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    if (pResult != nullptr)
        EngineIFacePassword::CheckBook(*pResult, list);
}

void SBaseInitImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    SegmentBar::Init(list);
}

void SBaseKeyPressImpl(const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action)
{
    SegmentBar::KeyPress(key, action, list);
}
