/*
 * Borrows a surface's device context from construction to destruction; for a surface without an
 * interface both steps are skipped.
 */
#include "lib/display/DDrawDcCLASS.h"

#include "lib/core/AssertFailed.h"
#include "lib/display/DDrawSurfaceCLASS.h"

DDrawDcCLASS::DDrawDcCLASS(DDrawSurfaceCLASS& dds) : m_pdds(dds.GetSurface())
{
    if (m_pdds != nullptr && m_pdds->GetDC(m_hDC) != host::raster::DD_OK)
        AssertFailed("m_pdds->GetDC(&m_hDC) == 0", __FILE__, __LINE__);
}

DDrawDcCLASS::~DDrawDcCLASS()
{
    if (m_pdds != nullptr) {
        if (m_pdds->ReleaseDC(m_hDC) != host::raster::DD_OK)
            AssertFailed("m_pdds->ReleaseDC(m_hDC) == 0", __FILE__, __LINE__);
        // Cleared so that the base destructor, which runs next, finds no released handle.
        m_hDC = 0;
    }
}
