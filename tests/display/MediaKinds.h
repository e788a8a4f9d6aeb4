/*
 * Gives the display tests in-memory media and images, so that the defaults of the base classes can
 * be run without real files or pictures. A test sets an object's answers, passes it through the
 * code under test, then reads back the counters and vectors the object filled. Nothing here clears
 * those records, so a test takes a fresh object for each case or allows for the earlier entries.
 * Setters and transport calls mostly do not feed back into the getters, which keeps each answer
 * under the test's control.
 */
#pragma once

#include <string>
#include <vector>

#include "lib/display/ImageCLASS.h"
#include "lib/display/TimedMediaCLASS.h"
#include "lib/display/TransparencyCLASS.h"

namespace displaytest {

// A media that overrides only what the interface leaves abstract, and counts
// its loads.
class BareMedia final : public MediaCLASS {
public:
    using MediaCLASS::Load;
    // The using declaration above keeps the other Load overloads visible, which this override
    // would otherwise hide. The count goes up before the answer is given, so a refused load is
    // counted too.
    Boolean Load(const FileSpecCLASS& /*fsFile*/) override
    {
        ++loads;
        return loadResult;
    }
    void      Unload() override {}
    Boolean   IsLoaded() override { return FALSE; }
    MediaType GetMediaType() override { return MType_Audio; }
    ULONG     GetKBytes() override { return 0; }

    int     loads = 0;
    Boolean loadResult = FALSE;
};

// A time-based media whose time, duration, scale and selection the test
// sets; it records the calls the defaults make.
class ScriptedMedia final : public TimedMediaCLASS {
public:
    using MediaCLASS::Load;
    Boolean Load(const FileSpecCLASS& /*fsFile*/) override
    {
        calls.emplace_back("Load");
        return loadResult;
    }
    void    Unload() override {}
    Boolean IsLoaded() override { return FALSE; }
    // The argument becomes part of the recorded text, so comparing strings also checks which flag
    // a default passed on.
    void    Start(Boolean fReturnAtOnce) override { calls.emplace_back(fReturnAtOnce ? "Start(TRUE)" : "Start(FALSE)"); }
    void    Stop() override { calls.emplace_back("Stop"); }
    void    Idle(const MilliSecCLASS& /*msNow*/) override {}
    Boolean IsPlaying() override { return playing; }
    Boolean IsDone() override { return FALSE; }

    ULONG          GetTimeScale() override { return scale; }
    MediaTimeCLASS GetTime() override { return now; }
    MediaTimeCLASS GetDuration() override { return duration; }
    // Records the time but leaves now as it was, so every seek in a test starts from the same
    // position. With now at 1200, a seek back by 60 and then on by 60 records 1140 and 1260, not
    // 1140 and 1200.
    void           SetTime(const MediaTimeCLASS& mtTime) override { setTimes.push_back(mtTime); }

    Boolean SupportsSelection() override { return supportsSelection; }
    // Both times are written even when the answer is FALSE, so only the return value tells whether
    // they mean a selection. It reads the same flag as HasSelection, so those two cannot disagree.
    Boolean GetSelection(MediaTimeCLASS& mtStart, MediaTimeCLASS& mtEnd) override
    {
        mtStart = selStart;
        mtEnd = selEnd;
        return hasSelection;
    }
    Boolean HasSelection() override { return hasSelection; }

    void          SetLoop(ULONG /*ulCount*/) override {}
    void          SetLoopForever() override {}
    void          ClearLoop() override {}
    Boolean       IsLooping() override { return FALSE; }
    DirectionType GetDirection() override { return Dir_Forward; }
    Boolean       SetDirection(DirectionType /*eDirection*/) override { return TRUE; }
    VolumeCLASS   GetVolume() override { return VolumeCLASS(100); }
    Boolean       SetVolume(const VolumeCLASS& /*vol*/) override { return TRUE; }
    RateCLASS     GetRate() override { return RateCLASS(100); }
    Boolean       SetRate(const RateCLASS& /*rate*/) override { return TRUE; }
    MediaType     GetMediaType() override { return MType_Video; }
    ULONG         GetKBytes() override { return 0; }

    // The times below carry a scale of their own, so changing this field does not convert them; a
    // test that wants another scale sets them as well.
    ULONG                       scale = 600;
    // The scale comes first and the value second: this is time 0 at 600 units a second.
    MediaTimeCLASS              now{600, 0};
    MediaTimeCLASS              duration{600, 0};
    // Kept apart from hasSelection so that a test can set all four combinations, among them a
    // selection on a media that says it supports none.
    Boolean                     supportsSelection = FALSE;
    Boolean                     hasSelection = FALSE;
    MediaTimeCLASS              selStart{600, 0};
    MediaTimeCLASS              selEnd{600, 0};
    Boolean                     loadResult = TRUE;
    // Start and Stop do not touch this flag; a test sets it by hand to choose the way TogglePause
    // goes.
    Boolean                     playing = FALSE;
    // Holds loads, starts and stops in one list, so their order relative to each other can be
    // checked.
    std::vector<std::string>    calls;
    std::vector<MediaTimeCLASS> setTimes;
};

// An image with a settable rectangle and nothing else.
class RectImage final : public ImageCLASS {
public:
    RectImage() = default;
    explicit RectImage(const RectCLASS& rc) : m_rc(rc) {}

    Boolean   LoadResource(ULONG /*ulResourceId*/, const ResourceTypeCLASS& /*rtType*/) override { return FALSE; }
    Boolean   Load(const FileSpecCLASS& /*fsFile*/) override { return FALSE; }
    Boolean   Load(FileCLASS& /*file*/, ULONG /*ulExtra*/, PixBufType /*eType*/) override { return FALSE; }
    Boolean   Load(const FileSpecCLASS& /*fsFile*/, PixBufType /*eType*/) override { return FALSE; }
    void      Unload() override {}
    // Counts as loaded from construction on, although each Load form answers FALSE.
    Boolean   IsLoaded() override { return TRUE; }
    RectCLASS GetRect() override { return m_rc; }
    // Takes any rectangle unchecked, empty ones included.
    Boolean   SetRect(const RectCLASS& rc) override
    {
        m_rc = rc;
        return TRUE;
    }
    BppCLASS GetBpp() override { return BppCLASS(32); }
    Boolean  SetBpp(const BppCLASS& /*bpp*/) override { return FALSE; }
    ULONG    GetKBytes() override { return 0; }
    Boolean  GetImage(BitImageCLASS& /*bimgDest*/, const MediaTimeCLASS& /*mtTime*/) override { return FALSE; }
    using ImageCLASS::Draw;
    Boolean Draw(BitSurfaceCLASS& /*bsrfDest*/, const RectCLASS& /*rcSource*/, const RectCLASS& /*rcDest*/,
                 const ClipCLASS& /*clip*/) override
    {
        return FALSE;
    }

private:
    RectCLASS m_rc;
};

// An image whose answers the test sets; it records its drawings and the
// transparencies given to it.
class ProbeImage final : public ImageCLASS {
public:
    ProbeImage() = default;
    explicit ProbeImage(const RectCLASS& rc) : rect(rc) {}

    Boolean   LoadResource(ULONG /*ulResourceId*/, const ResourceTypeCLASS& /*rtType*/) override { return FALSE; }
    Boolean   Load(const FileSpecCLASS& /*fsFile*/) override { return FALSE; }
    Boolean   Load(FileCLASS& /*file*/, ULONG /*ulExtra*/, PixBufType /*eType*/) override { return FALSE; }
    Boolean   Load(const FileSpecCLASS& /*fsFile*/, PixBufType /*eType*/) override { return FALSE; }
    void      Unload() override {}
    Boolean   IsLoaded() override { return loaded; }
    RectCLASS GetRect() override { return rect; }
    Boolean   SetRect(const RectCLASS& rc) override
    {
        // A refusal leaves the former rectangle in place, so a test can tell a refused change from
        // an accepted one through GetRect.
        if (!acceptRect)
            return FALSE;
        rect = rc;
        return TRUE;
    }
    Boolean           SupportsViewPort() override { return viewPort; }
    // Answers with the image's rectangle whatever the viewPort flag says; the flag changes only
    // SupportsViewPort.
    RectCLASS         GetViewPort() override { return rect; }
    BppCLASS          GetBpp() override { return BppCLASS(32); }
    Boolean           SetBpp(const BppCLASS& /*bpp*/) override { return FALSE; }
    Boolean           SupportsTransparency() override { return TRUE; }
    TransparencyCLASS GetTransparency() override { return transparency; }
    Boolean           SetTransparency(const TransparencyCLASS& trans) override
    {
        // The kind is noted before the answer is decided, so refused transparencies appear in the
        // list too, while the transparency field keeps the last accepted one.
        transparencyKinds.push_back(trans.GetKind());
        if (acceptTransparency)
            transparency = trans;
        return acceptTransparency;
    }
    ULONG   GetKBytes() override { return kBytes; }
    Boolean GetImage(BitImageCLASS& /*bimgDest*/, const MediaTimeCLASS& /*mtTime*/) override { return FALSE; }
    using ImageCLASS::Draw;
    Boolean Draw(BitSurfaceCLASS& /*bsrfDest*/, const RectCLASS& rcSource, const RectCLASS& rcDest,
                 const ClipCLASS& clip) override
    {
        // Noted before answering, so a drawing that reports failure through drawResult is still in
        // the list.
        draws.push_back({rcSource, rcDest, clip});
        return drawResult;
    }

    // Holds one drawing's arguments by value, because the references given to Draw need not
    // outlive the call. Draw fills it by position, so the order of the fields must stay source,
    // dest, clip.
    struct DrawCall {
        RectCLASS source;
        RectCLASS dest;
        ClipCLASS clip;
    };
    RectCLASS             rect;
    Boolean               loaded = TRUE;
    Boolean               acceptRect = TRUE;
    Boolean               viewPort = FALSE;
    Boolean               acceptTransparency = TRUE;
    Boolean               drawResult = TRUE;
    ULONG                 kBytes = 0;
    std::vector<DrawCall> draws;
    TransparencyCLASS     transparency;
    std::vector<ULONG>    transparencyKinds;  // each kind given, in order
};

}  // namespace displaytest
