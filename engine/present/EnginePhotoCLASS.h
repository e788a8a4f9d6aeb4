#pragma once

#include "engine/kernel/EngineElementCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "gamedata/SLPhotoCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/ZOrderCLASS.h"
#include "lib/persist/tPersistentRef.h"

// One photo of the photo viewer on the screen: its picture at a position in
// the graphics' photo layer, which comes and goes through the start, stop
// and draw messages. The photo viewer makes it and posts its start; the
// controller owns it from then on. It holds the game-data photo (one
// counted reference), so the object memory never purges it from under the
// element. Main thread only.
class EnginePhotoCLASS final : public EngineElementCLASS, public EnginePhotoViewCLASS {
public:
    explicit EnginePhotoCLASS(EngineContextCLASS& context) : EngineElementCLASS(context) {}
    // Shares the picture's pixels (copy on write); holds the photo.
    EnginePhotoCLASS(EngineContextCLASS& context, const BitImageCLASS& picture, SLPhotoCLASS* pPhoto,
                     const ZOrderCLASS& zOrder);
    // A photo released while shown leaves the photo layer first, so the
    // layer never keeps its picture.
    ~EnginePhotoCLASS() override;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_Photo; }
    // Starts, and posts the draw message that shows the picture.
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    // Stops, and takes the picture off the screen.
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    // Shows the picture (word non-zero) or hides it.
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;

    ZOrderCLASS    GetZOrder() const { return m_zOrder; }
    void           SetZOrder(const ZOrderCLASS& zOrder) { m_zOrder = zOrder; }
    SLPhotoCLASS*  GetPhoto() const { return m_refPhoto.m_pObject; }
    BitImageCLASS& GetPicture() { return m_bimgPicture; }
    void           SetPicture(const BitImageCLASS& picture) { m_bimgPicture = picture; }
    PointCLASS     GetPosition() const { return m_ptPosition; }
    void           SetPosition(const PointCLASS& pt) { m_ptPosition = pt; }

    // EnginePhotoViewCLASS: the photo's own shown flag (whether the picture
    // is in the photo layer); the element's shown word follows it.
    Boolean IsShown() const override { return m_bPhotoShown; }
    void    SetShown(Boolean bShown) override
    {
        m_bPhotoShown = bShown;
        EngineElementCLASS::SetShown(bShown);
    }
    MediaCLASS* GetPhotoImage() override { return &m_bimgPicture; }
    PointCLASS  GetPhotoPos() const override { return m_ptPosition; }
    ULONG       GetPhotoZ() const override { return m_zOrder.GetValue(); }

private:
    // The context's graphics, which the photos show in.
    EngineGraphicsCLASS* m_Graphics() const;

    BitImageCLASS                m_bimgPicture;
    tPersistentRef<SLPhotoCLASS> m_refPhoto;
    ZOrderCLASS                  m_zOrder;
    Boolean                      m_bPhotoShown = FALSE;
    PointCLASS                   m_ptPosition;
};
