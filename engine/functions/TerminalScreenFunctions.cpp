#include "engine/functions/TerminalFunctions.h"
#include "engine/present/EngineInterimContext.h"
#include "engine/screens/EngineIFaceING.h"
#include "engine/screens/EngineIFaceMedia.h"
#include "engine/screens/EngineIFacePassword.h"
#include "engine/screens/SegmentBar.h"

// The bodies of the search terminals', the login screen's and the segment
// bar's script functions: each hands its arguments to its screen.

void INGClearImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceING::Clear(EngineInterimContext(), list);
}

void INGDestroyImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceING::Destroy(EngineInterimContext());
}

void INGDisplayDreyImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceING::DisplayPerson(EngineInterimContext(), list);
}

void INGInitImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceING::Init(EngineInterimContext(), list);
}

void INGKeyPressedImpl(const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineIFaceING::KeyPress(EngineInterimContext(), key, action, list);
}

void INGSearchImpl(CHAR& chKind, CHAR& chLetter, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceING::Search(EngineInterimContext(), chKind, chLetter, list);
}

void MSKeyPressedImpl(const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineIFaceMedia::KeyPress(EngineInterimContext(), key, action, list);
}

void MediaDestroyImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceMedia::Destroy(EngineInterimContext());
}

void MediaInitImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceMedia::Init(EngineInterimContext(), list);
}

void MediaSearchImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    EngineIFaceMedia::DoSearch(EngineInterimContext(), list);
}

void LoginClickImpl(ULONG ulField, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    switch (ulField) {
    case 1: EngineIFacePassword::FocusField1(EngineInterimContext(), list); break;
    case 2: EngineIFacePassword::FocusField2(EngineInterimContext(), list); break;
    case 3: EngineIFacePassword::FocusField3(EngineInterimContext(), list); break;
    case 4: EngineIFacePassword::FocusField4(EngineInterimContext(), list); break;
    default: break;
    }
}

void LoginInitImpl(CHAR chPanel, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    if (chPanel == 'C')
        EngineIFacePassword::InitConnection(EngineInterimContext(), list);
    else if (chPanel == 'P')
        EngineIFacePassword::Init(EngineInterimContext(), list);
}

void LoginKeyPressImpl(ULONG ulField, const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action)
{
    EngineIFacePassword::KeyPress(EngineInterimContext(), ulField, key, list, action);
}

void PswdConnectImpl(SLVariableCLASS* pResult, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    if (pResult != nullptr)
        EngineIFacePassword::Connect(EngineInterimContext(), *pResult, list);
}

void PwbkOKImpl(SLVariableCLASS* pResult, MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    if (pResult != nullptr)
        EngineIFacePassword::CheckBook(EngineInterimContext(), *pResult, list);
}

void SBaseInitImpl(MessageListCLASS& list, SLActionCLASS& /*action*/)
{
    SegmentBar::Init(EngineInterimContext(), list);
}

void SBaseKeyPressImpl(const SLEventKindCLASS& key, MessageListCLASS& list, SLActionCLASS& action)
{
    SegmentBar::KeyPress(EngineInterimContext(), key, action, list);
}
