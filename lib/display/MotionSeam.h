#pragma once

#include "lib/core/RectCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"
#include "lib/display/TransparencyCLASS.h"

// Pieces shared by the two motion transitions: the 100-pixel seam, the
// seam's alpha ramp and the motion smear.

inline constexpr LONG lSEAM_WIDTH = 100;
inline constexpr BYTE bySMEAR_LEVEL = 52;

// The seam's area: 100 columns of the 240-row view.
RectCLASS qfSeamRect();

// An 8-bit mask of the seam's area ramping across the columns from
// byStart to byEnd, loaded as a (not mono) mask transparency. The surface
// is kept in bsrfMask, which must outlive the transparency's use.
void qfMakeSeamMask(BitSurfaceCLASS& bsrfMask, TransparencyCLASS& tpMask, BYTE byStart, BYTE byEnd,
                    const CHAR* pszCreate, const CHAR* pszRamp);

// Copies the part of the source onto the destination twice more, shifted
// by 4 and then 8 pixels in direction lDir (+1 right, -1 left), through a
// uniform level of 52. TRUE when any copy succeeded.
Boolean qfSmear(BitSurfaceCLASS& bsrfSource, BitSurfaceCLASS& bsrfDest, const RectCLASS& rcPart, LONG lDir);

// Builds a seam in bsrfSeam: the columns rcColumns of the under picture,
// then the same columns of the over picture through the seam mask. TRUE
// when both copies succeeded.
Boolean qfBuildSeam(BitSurfaceCLASS& bsrfUnder, const RectCLASS& rcUnder, BitSurfaceCLASS& bsrfOver,
                    const RectCLASS& rcOver, BitSurfaceCLASS& bsrfSeam, const TransparencyCLASS& tpMask);
