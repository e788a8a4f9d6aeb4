#pragma once

#include "lib/core/PointCLASS.h"
#include "lib/core/Types.h"

// One icon row: where the next icon of the row goes and which way the row
// grows. Owned by the graphics' icon rows.
struct IconRowCLASS {
    ULONG      m_ulCount = 0;      // icons placed
    PointCLASS m_ptOrigin;         // where the first icon goes
    PointCLASS m_ptNext;           // where the next icon goes
    ULONG      m_ulGap = 0;        // pixels between icons
    ULONG      m_ulAnchor = 0;     // 0: the point is the icon's bottom-left corner; else its top-left
    ULONG      m_ulDirection = 0;  // 0 down, 1 up, 2 right, 3 left
};
