#include "engine/present/EngineViewCLASS.h"

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"

namespace {

EngineGraphicsCLASS*& GraphicsOverride()
{
    static EngineGraphicsCLASS* s_pGraphics = nullptr;
    return s_pGraphics;
}

}  // namespace

EngineViewCLASS::EngineViewCLASS(CQuorPersist* pView, ULONG ulTransition, const RectCLASS& rcFocus,
                                 const PointCLASS& ptFocus)
    : m_ulTransition(ulTransition), m_rcFocus(rcFocus), m_ptFocus(ptFocus)
{
    SetData(pView, 0);
}

void EngineViewCLASS::SetGraphicsForViews(EngineGraphicsCLASS* pGraphics)
{
    GraphicsOverride() = pGraphics;
}

EngineGraphicsCLASS* EngineViewCLASS::m_Graphics()
{
    if (GraphicsOverride() != nullptr)
        return GraphicsOverride();
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    return pApp != nullptr ? dynamic_cast<EngineGraphicsCLASS*>(pApp->EngineGraphics()) : nullptr;
}

void EngineViewCLASS::Update()
{
    if (m_pViewMovie != nullptr)
        m_pViewMovie->Update();
}

void EngineViewCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& /*list*/)
{
    if (IsSuspended())
        return;
    EngineGraphicsCLASS* pGraphics = m_Graphics();
    if (pGraphics != nullptr)
        pGraphics->ShowView(*this, msg.GetWord() != 0 ? TRUE : FALSE);
    // Only the view's first appearance uses its transition.
    m_ulTransition = 0;
}

void EngineViewCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Stop(msg, list);
    m_pViewMovie.reset();
}

void EngineViewCLASS::Deactivate(MessageType1CLASS& msg, MessageListCLASS& list)
{
    EngineObjectCLASS::Deactivate(msg, list);
    EngineGraphicsCLASS* pGraphics = m_Graphics();
    if (pGraphics != nullptr)
        pGraphics->ShowView(*this, FALSE);
}
