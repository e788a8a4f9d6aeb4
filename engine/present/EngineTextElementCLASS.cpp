/*
 * Puts texts on the screen and takes them off in answer to messages. Activation posts a type 11
 * message with word 1, and Draw later reads the word: nonzero shows the text, zero hides it. Head
 * credits and subliminal flashes take the same path but do not end the head credits' hold; a
 * credit can be refused at the draw, and a flash asks for its own release there.
 */
#include "engine/present/EngineTextElementCLASS.h"

#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/TimedTextControllerCLASS.h"
#include "lib/imaging/FontCLASS.h"

EngineTextElementCLASS::~EngineTextElementCLASS()
{
    if (IsShown() && m_pGraphics != nullptr)
        m_pGraphics->ShowTimedText(this, FALSE);
}

void EngineTextElementCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Activate(msg, list);
    if (HeadCreditsControllerCLASS* pCredits = HeadCreditsControllerCLASS::Of(Context()))
        pCredits->EndCurrentText(&list);
    list.PostType11Message(1, this);
}

void EngineTextElementCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& /*list*/)
{
    if (m_pGraphics != nullptr)
        m_pGraphics->ShowTimedText(this, msg.GetWord() != 0);
}

void EngineTextElementCLASS::SetText(const StrCLASS& scText, const FontCLASS& fnt, const RgbColorCLASS& rgb)
{
    m_timText.SetTextColor(rgb);
    (void)m_timText.Load(scText, fnt);
}

void EngineTextElementCLASS::SetShadow(Boolean bShadow)
{
    if (bShadow == m_bShadow)
        return;
    m_bShadow = bShadow;
    m_timText.SetShadow(bShadow);
}

void EngineTextElementCLASS::SetTextMode(ULONG ulMode)
{
    m_ulMode = ulMode;
    m_timText.SetBkMode(ulMode);
}

void EngineTextElementCLASS::SetAlignment(ULONG ulAlign)
{
    m_timText.SetAlign(ulAlign);
}

void EngineTextElementCLASS::PlaceCentred(LONG lBottom)
{
    const RectCLASS rc = m_timText.GetRect();
    const LONG      lWidth = static_cast<LONG>(rc.GetWidth());
    const LONG      lHeight = static_cast<LONG>(rc.GetHeight());
    const LONG      lScreen = static_cast<LONG>(EngineGraphicsCLASS::rcSCREEN.GetWidth());
    // Measured from the picture as it is now, so the text must be set first. If the screen is 640
    // wide, a text 200 by 20 with its bottom at 470 goes to (220, 450).
    m_ptPosition = PointCLASS((lScreen - lWidth) / 2, lBottom - lHeight);
}

RectCLASS EngineTextElementCLASS::GetElementRect()
{
    const RectCLASS rcText = m_timText.GetRect();
    // The extra pixel needs mode 0 as well as the shadow: 100 by 20 then becomes 101 by 21, and
    // stays 100 by 20 in another mode.
    const ULONG     ulGrow = m_bShadow && m_ulMode == 0 ? 1 : 0;
    RectCLASS       rc;
    rc.Set(m_ptPosition, SizeCLASS(static_cast<LONG>(rcText.GetWidth() + ulGrow),
                                   static_cast<LONG>(rcText.GetHeight() + ulGrow)));
    return rc;
}

void EngineHeadCreditCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    // The plain text's activation would call EndCurrentText, so a credit would end its own hold.
    m_RootActivate(msg, list);
    list.PostType11Message(1, this);
}

void EngineHeadCreditCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    const Boolean bShow = msg.GetWord() != 0;
    // A repeated show stops here; otherwise a refusal could step the controller back for a credit
    // already on the screen.
    if (bShow == IsShown())
        return;
    HeadCreditsControllerCLASS* pCredits = HeadCreditsControllerCLASS::Of(Context());
    if (bShow && pCredits != nullptr && !pCredits->CanShowCredit()) {
        pCredits->StepBack();
        return;
    }
    EngineTextElementCLASS::Draw(msg, list);
}

void EngineSubliminalTextCLASS::Activate(MessageType0CLASS& msg, MessageListCLASS& list)
{
    m_RootActivate(msg, list);
    list.PostType11Message(1, this);
}

void EngineSubliminalTextCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    if (m_pGraphics != nullptr)
        m_pGraphics->ShowSubliminal(this, msg.GetWord() != 0);
    // Posted even without graphics, so a flash that drew nothing is released too.
    list.PostType1Message(this);
}
