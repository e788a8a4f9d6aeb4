/*
 * Base defaults for a select: read keeps tag and mask, write stores nothing.
 */
#include "lib/objectdb/CQuorSelect.h"

ULONG CQuorSelect::getStoredSize(const CQuorFileFormat&) const
{
    return 9;
}

void CQuorSelect::read(CQuorStream&, ULONG tag, ULONG mask)
{
    fTag = tag;
    fMask = mask;
}

void CQuorSelect::write(CQuorStream&) const {}
