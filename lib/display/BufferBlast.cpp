#include "lib/display/BufferBlast.h"

#include <optional>

#include "lib/display/DDrawDcCLASS.h"
#include "lib/display/DDrawSurfaceCLASS.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/imaging/DdbCLASS.h"
#include "lib/imaging/DibCLASS.h"
#include "lib/platform/RegionCLASS.h"

namespace {

// A device context over a buffer of the drawing-interface kinds, for as
// long as a blit needs it: the context itself, a memory context with the
// bitmap (or the bitmap's section) selected, or the context a DirectDraw
// surface lends. Null for the other kinds.
class LentDc {
public:
    explicit LentDc(PixelBufferCLASS& pb)
    {
        switch (pb.GetSurfaceType()) {
        case PixBuf_Dc:
            m_pDc = dynamic_cast<DcCLASS*>(&pb);
            break;
        case PixBuf_Dib:
            if (auto* pDib = dynamic_cast<DibCLASS*>(&pb))
                m_Select(pDib->GetDdb().GetHBITMAP());
            break;
        case PixBuf_Ddb:
            if (auto* pDdb = dynamic_cast<DdbCLASS*>(&pb))
                m_Select(pDdb->GetHBITMAP());
            break;
        case PixBuf_DDrawSurface:
            if (auto* pDds = dynamic_cast<DDrawSurfaceCLASS*>(&pb)) {
                m_ddrawDc.emplace(*pDds);
                m_pDc = &*m_ddrawDc;
            }
            break;
        default:
            break;
        }
    }
    ~LentDc()
    {
        if (m_hPrevious != 0)
            (void)m_screenDc->SelectObject(m_hPrevious);
    }
    LentDc(const LentDc&) = delete;
    LentDc& operator=(const LentDc&) = delete;

    DcCLASS* Get() const { return m_pDc != nullptr && m_pDc->IsLoaded() ? m_pDc : nullptr; }

private:
    void m_Select(HBITMAP hBitmap)
    {
        if (hBitmap == 0)
            return;
        m_screenDc.emplace();
        m_hPrevious = m_screenDc->SelectObject(hBitmap);
        if (m_hPrevious != 0)
            m_pDc = &*m_screenDc;
    }

    std::optional<ScreenDcCLASS> m_screenDc;
    std::optional<DDrawDcCLASS>  m_ddrawDc;
    HGDIOBJ                      m_hPrevious = 0;
    DcCLASS*                     m_pDc = nullptr;
};

}  // namespace

Boolean qfBlastBuffer(PixelBufferCLASS& pbSource, PixelBufferCLASS& pbDest, const RectCLASS& rcSource,
                      const RectCLASS& rcDest, const ClipCLASS& clip)
{
    if (!pbSource.IsCreated() || !pbDest.IsCreated())
        return FALSE;
    auto* pDibSource = dynamic_cast<DibCLASS*>(&pbSource);
    if (pDibSource != nullptr) {
        // The bitmap's own blits realise its palette; into a bitmap they
        // also mark the destination as holding a picture.
        if (auto* pDibDest = dynamic_cast<DibCLASS*>(&pbDest))
            return pDibSource->BlastTo(*pDibDest, rcSource, rcDest, clip);
    }
    const LentDc dcDest(pbDest);
    if (dcDest.Get() == nullptr)
        return FALSE;
    if (pDibSource != nullptr)
        return pDibSource->BlastTo(*dcDest.Get(), rcSource, rcDest, clip);
    const LentDc dcSource(pbSource);
    if (dcSource.Get() == nullptr)
        return FALSE;
    return dcSource.Get()->BlastTo(*dcDest.Get(), rcSource, rcDest, clip, DcCLASS::dwSRCCOPY);
}
