/*
 * Prepares the pieces that a sideways picture transition draws: a ramped mask, a seam blended
 * through that mask, and smeared copies of pictures. The mask comes first, since qfBuildSeam takes
 * the transparency that qfMakeSeamMask loads. No state is kept here; the results go into the
 * caller's surfaces.
 */
#include "lib/display/MotionSeam.h"

#include "lib/core/AssertFailed.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/platform/RegionCLASS.h"

RectCLASS qfSeamRect()
{
    return {0, 0, lSEAM_WIDTH, 240};
}

void qfMakeSeamMask(BitSurfaceCLASS& bsrfMask, TransparencyCLASS& tpMask, BYTE byStart, BYTE byEnd,
                    const CHAR* pszCreate, const CHAR* pszRamp)
{
    const RectCLASS rcSeam = qfSeamRect();
    const Boolean   bCreated = bsrfMask.Create(rcSeam, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_8));
    Check(bCreated, pszCreate);
    // After a failed Create pgw stays null, so the second Check fails as well and no ramp is
    // drawn.
    GWorldCLASS* pgw = bCreated ? bsrfMask.GetGWorld() : nullptr;
    Check(pgw != nullptr && pgw->AddAlphaRamp(byStart, byEnd, rcSeam, FALSE), pszRamp);
    (void)tpMask.Load(bsrfMask, FALSE);
}

Boolean qfSmear(BitSurfaceCLASS& bsrfSource, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcPart, LONG lDir)
{
    TransparencyCLASS tpLevel;
    tpLevel.LoadLevel(bySMEAR_LEVEL);
    Boolean bAny = FALSE;
    for (const LONG lShift : {4L, 8L}) {
        RectCLASS rcShifted(rcPart);
        rcShifted.Offset(PointCLASS(lShift * lDir, 0));
        // BlastTo stands before bAny so that the 8-pixel pass runs even when the 4-pixel pass
        // succeeded.
        bAny = bsrfSource.BlastTo(bsrfDest, rcPart, rcShifted, ClipCLASS(), tpLevel) || bAny;
    }
    return bAny;
}

Boolean qfBuildSeam(BitSurfaceCLASS& bsrfUnder, const RectCLASS& rcUnder, BitSurfaceCLASS& bsrfOver,
                    const RectCLASS& rcOver, BitSurfaceCLASS& bsrfSeam, const TransparencyCLASS& tpMask)
{
    RectCLASS rcSeam(rcUnder);
    rcSeam.MoveToOrigin();
    const Boolean bUnder = bsrfUnder.BlastTo(bsrfSeam, rcUnder, rcSeam, ClipCLASS(), TransparencyCLASS());
    // The under picture must be in place first, as it shows through where the mask thins out.
    const Boolean bOver = bsrfOver.BlastTo(bsrfSeam, rcOver, rcSeam, ClipCLASS(), tpMask);
    return bUnder && bOver;
}
