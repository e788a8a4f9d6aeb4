#include "engine/present/EnginePhotoCLASS.h"

#include "engine/app/SLEngineAppCLASS.h"
#include "engine/kernel/MessageListCLASS.h"

namespace {

EngineGraphicsCLASS*& GraphicsOverride()
{
    static EngineGraphicsCLASS* s_pGraphics = nullptr;
    return s_pGraphics;
}

}  // namespace

EnginePhotoCLASS::EnginePhotoCLASS(const BitImageCLASS& picture, SLPhotoCLASS* pPhoto, const ZOrderCLASS& zOrder)
    : m_pPhoto(pPhoto), m_zOrder(zOrder)
{
    m_bimgPicture = picture;
}

EnginePhotoCLASS::~EnginePhotoCLASS()
{
    EngineGraphicsCLASS* pGraphics = m_Graphics();
    if (m_bPhotoShown && pGraphics != nullptr)
        pGraphics->ShowPhoto(this, FALSE);
}

void EnginePhotoCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Start(msg, list);
    list.PostType11Message(1, this);
}

void EnginePhotoCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineElementCLASS::Stop(msg, list);
    if (EngineGraphicsCLASS* pGraphics = m_Graphics())
        pGraphics->ShowPhoto(this, FALSE);
}

void EnginePhotoCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    if (EngineGraphicsCLASS* pGraphics = m_Graphics())
        pGraphics->ShowPhoto(this, msg.GetWord() != 0 ? TRUE : FALSE);
    EngineElementCLASS::Draw(msg, list);
}

void EnginePhotoCLASS::SetGraphicsForPhotos(EngineGraphicsCLASS* pGraphics)
{
    GraphicsOverride() = pGraphics;
}

EngineGraphicsCLASS* EnginePhotoCLASS::m_Graphics()
{
    if (GraphicsOverride() != nullptr)
        return GraphicsOverride();
    SLEngineAppCLASS* pApp = SLEngineAppCLASS::GetEngineApp();
    return pApp != nullptr ? dynamic_cast<EngineGraphicsCLASS*>(pApp->EngineGraphics()) : nullptr;
}
