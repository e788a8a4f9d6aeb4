#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorStream.h"

// The game-data format number of a file format: its file kind. Kind 0 is
// laid out as the current format (the object database gives both one
// layout), and so is a missing format. Records gate their fields on it: a
// reader asks the stream's read format, a writer its write format, and the
// stored length the format it is given.
inline ULONG SLFormatNumber(const CQuorFileFormat* pFormat)
{
    return pFormat == nullptr || pFormat->fKind == 0 ? kSLCurrentFormat : pFormat->fKind;
}
inline ULONG SLReadFormat(const CQuorStream& stream)
{
    return SLFormatNumber(stream.getReadFormat());
}
inline ULONG SLWriteFormat(const CQuorStream& stream)
{
    return SLFormatNumber(stream.getWriteFormat());
}
