#pragma once

#include "lib/core/RectCLASS.h"
#include "lib/imaging/PixelBufferCLASS.h"

class ClipCLASS;
class TransparencyCLASS;

// The copy between two pixel buffers of any kinds: the source's blit that
// matches the destination's kind, through the clip and the transparency.
// FALSE when either buffer is not created, when the pair of kinds has no
// blit, when the blit fails, and when the transparency is of a kind that
// the pair's blit does not draw (nothing is drawn then).
[[nodiscard]] Boolean qfBlastBuffer(PixelBufferCLASS& pbSource, PixelBufferCLASS& pbDest, const RectCLASS& rcSource,
                                    const RectCLASS& rcDest, const ClipCLASS& clip, const TransparencyCLASS& trans);
// The same without transparency.
[[nodiscard]] Boolean qfBlastBuffer(PixelBufferCLASS& pbSource, PixelBufferCLASS& pbDest, const RectCLASS& rcSource,
                                    const RectCLASS& rcDest, const ClipCLASS& clip);
