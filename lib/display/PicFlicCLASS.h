#pragma once

#include "lib/containers/tLinkedList.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/display/BitSurfaceCLASS.h"

// The frame table of a picture-flic: a list of frames (bit surfaces, each a
// picture) and a list of display durations that belong together by position.
// Every addition and removal works on both lists, so they always have the
// same length. Owns its copies of the frames and durations (a frame's copy
// shares its pixel buffer). Main thread only.
class PicFlicCLASS : public RootCLASS {
public:
    PicFlicCLASS() = default;
    PicFlicCLASS(const PicFlicCLASS&) = delete;
    PicFlicCLASS& operator=(const PicFlicCLASS&) = delete;

    Boolean Test() override { return TRUE; }
    virtual ~PicFlicCLASS();

    // Each answers FALSE, both lists unchanged, when a copy cannot be made.
    // InsertAt past the end appends.
    Boolean Append(const BitSurfaceCLASS& bsrfFrame, const MilliSecCLASS& msDuration);
    Boolean InsertFirst(const BitSurfaceCLASS& bsrfFrame, const MilliSecCLASS& msDuration);
    Boolean InsertAt(ULONG ulIndex, const BitSurfaceCLASS& bsrfFrame, const MilliSecCLASS& msDuration);

    ULONG GetCount() const { return m_llFrames.GetCount(); }
    void  DeleteAll();

    // Walks by list position; the end position is NullPos (0). The frame
    // answered is a copy sharing the stored frame's pixel buffer.
    SeqPos          GetFirstFramePos() const { return m_llFrames.GetFirstPos(); }
    SeqPos          GetNextFramePos(SeqPos pos) const { return m_llFrames.GetNextPos(pos); }
    SeqPos          GetLastFramePos() const { return m_llFrames.GetLastPos(); }
    SeqPos          GetCurrFramePos() const { return m_llFrames.GetCurrPos(); }
    BitSurfaceCLASS GetFrameAt(SeqPos pos) const { return m_llFrames.GetAtPos(pos); }

    SeqPos        GetFirstDurationPos() const { return m_llDurations.GetFirstPos(); }
    SeqPos        GetNextDurationPos(SeqPos pos) const { return m_llDurations.GetNextPos(pos); }
    SeqPos        GetLastDurationPos() const { return m_llDurations.GetLastPos(); }
    SeqPos        GetCurrDurationPos() const { return m_llDurations.GetCurrPos(); }
    MilliSecCLASS GetDurationAt(SeqPos pos) const { return m_llDurations.GetAtPos(pos); }

    static constexpr SeqPos NullPos() { return 0; }

private:
    // The file reader moves a finished run of frames in at once.
    friend class PicFlicFileCLASS;

    // Frames first, durations second: the durations are destroyed first.
    tLinkedList<BitSurfaceCLASS> m_llFrames;
    tLinkedList<MilliSecCLASS>   m_llDurations;
};
