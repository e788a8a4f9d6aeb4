/*
 * Keeps two linked lists, frames and durations, in step so that equal positions belong together.
 * Each insertion adds the frame first and takes it out again when the duration cannot be added.
 */
#include "lib/display/PicFlicCLASS.h"

PicFlicCLASS::~PicFlicCLASS() = default;

Boolean PicFlicCLASS::Append(const BitSurfaceCLASS& bsrfFrame, const MilliSecCLASS& msDuration)
{
    if (!m_llFrames.InsertLast(bsrfFrame))
        return FALSE;
    if (!m_llDurations.InsertLast(msDuration)) {
        m_llFrames.DeleteLast();
        return FALSE;
    }
    return TRUE;
}

Boolean PicFlicCLASS::InsertFirst(const BitSurfaceCLASS& bsrfFrame, const MilliSecCLASS& msDuration)
{
    if (!m_llFrames.InsertFirst(bsrfFrame))
        return FALSE;
    if (!m_llDurations.InsertFirst(msDuration)) {
        m_llFrames.DeleteFirst();
        return FALSE;
    }
    return TRUE;
}

Boolean PicFlicCLASS::InsertAt(ULONG ulIndex, const BitSurfaceCLASS& bsrfFrame, const MilliSecCLASS& msDuration)
{
    // Taken before the insertion, because GetCount counts the frames. With 3 frames and ulIndex 7
    // the new frame lands at index 3, so undoing it needs DeleteLast, not DeleteAt(7).
    const Boolean bAppends = ulIndex >= GetCount();
    if (!m_llFrames.InsertAt(ulIndex, bsrfFrame))
        return FALSE;
    if (!m_llDurations.InsertAt(ulIndex, msDuration)) {
        if (bAppends)
            m_llFrames.DeleteLast();
        else
            m_llFrames.DeleteAt(ulIndex);
        return FALSE;
    }
    return TRUE;
}

void PicFlicCLASS::DeleteAll()
{
    m_llDurations.DeleteAll();
    m_llFrames.DeleteAll();
}
