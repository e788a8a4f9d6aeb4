/*
 * Puts a photo's picture into the graphics' photo layer and takes it out again. Start does not
 * show it but posts a draw to itself, and Draw shows or hides by the message word; Stop hides it
 * directly, whatever the shown flag says.
 */
#include "engine/present/EnginePhotoCLASS.h"

#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/MessageListCLASS.h"

EnginePhotoCLASS::EnginePhotoCLASS(EngineContextCLASS& context, const BitImageCLASS& picture, SLPhotoCLASS* pPhoto,
                                   const ZOrderCLASS& zOrder)
    : EngineElementCLASS(context), m_zOrder(zOrder)
{
    // This is the element's one counted reference on the photo; a null photo takes none.
    if (pPhoto != nullptr)
        pPhoto->addRef();
    m_refPhoto = pPhoto;
    m_bimgPicture = picture;
}

EnginePhotoCLASS::~EnginePhotoCLASS()
{
    EngineGraphicsCLASS* pGraphics = m_Graphics();
    // Without graphics there is no layer left to leave.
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

EngineGraphicsCLASS* EnginePhotoCLASS::m_Graphics() const
{
    return Context().Graphics();
}
