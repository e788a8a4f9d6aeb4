#pragma once

#include "lib/core/MediaTimeCLASS.h"
#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RateCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/VolumeCLASS.h"
#include "lib/imaging/BppCLASS.h"
#include "lib/platform/RegionCLASS.h"

class BitImageCLASS;
class BitSurfaceCLASS;
class FileSpecCLASS;
class PixelBufferCLASS;
class ResourceTypeCLASS;
class TransparencyCLASS;
class WindowCLASS;

// What a media is, as GetMediaType answers it.
enum MediaType : ULONG {
    MType_Audio = 0,
    MType_Video = 1,
    MType_Image = 2,
    MType_Text = 3,
};

// Called with its user value when a media completes.
using MediaCompletionProc = void (*)(ULONG ulUserValue);

// The one interface behind everything the compositor shows or plays: movies,
// sprites, bit images and view ports, text images, trackers and draw
// surfaces. Every capability some kinds lack is a Supports query (FALSE here)
// plus operations that do nothing or answer FALSE, zero or an empty value
// until a kind overrides them, so a holder may ask any media anything. Holds
// no data. Main thread only.
//
// The virtual operations are in their fixed slot order. A kind that
// overrides one form of an overloaded name (Load, Invalidate, SetDestination,
// Draw) brings the others back with a using-declaration.
class MediaCLASS : public RootCLASS {
public:
    // Seek origins.
    static constexpr ULONG ulSEEK_START = 0;
    static constexpr ULONG ulSEEK_CURRENT = 1;
    static constexpr ULONG ulSEEK_END = 2;
    // Seek signs.
    static constexpr ULONG ulSEEK_FORWARD = 0;
    static constexpr ULONG ulSEEK_BACKWARD = 1;
    static constexpr ULONG ulDEFAULT_TIME_SCALE = 1000;

    Boolean Test() override;
    virtual ~MediaCLASS() = 0;

    // Loading.
    virtual Boolean LoadResource(ULONG ulResourceId, const ResourceTypeCLASS& rtType);
    // A range of frames; the default loads the whole file.
    virtual Boolean Load(const FileSpecCLASS& fsFile, ULONG ulFirst, ULONG ulLast);
    virtual Boolean Load(const FileSpecCLASS& fsFile) = 0;
    virtual Boolean SupportsLoad();
    virtual void    Unload() = 0;
    virtual Boolean IsLoaded() = 0;
    // Marks the pixel store as holding a finished picture.
    virtual Boolean SetLoaded();

    // Playing. Start with fReturnAtOnce FALSE plays to the end first.
    virtual Boolean SupportsPlay();
    virtual void    Start(Boolean fReturnAtOnce);
    virtual void    Stop();
    virtual void    Pause();
    virtual void    Resume();
    virtual Boolean LoadAndStart(const FileSpecCLASS& fsFile, Boolean fReturnAtOnce);
    // Lets a playing media advance; called once per composition.
    virtual void    Idle(const MilliSecCLASS& msNow);
    virtual Boolean IsPlaying();
    virtual Boolean IsDone();

    // The area that changed since the last Validate.
    virtual Boolean     SupportsInvalidate();
    virtual void        Invalidate(const RegionCLASS& rgn);
    virtual void        Invalidate(const RectCLASS& rc);
    virtual void        Invalidate();
    virtual Boolean     IsDirty();
    virtual void        Validate();
    virtual RegionCLASS GetDirtyRegion();
    // Adds the dirty area to the clip; FALSE (clip unchanged) when clean.
    virtual Boolean GetDirtyClip(ClipCLASS& clip);

    // Time, in the media's own time scale.
    virtual Boolean        SupportsTime();
    virtual ULONG          GetTimeScale();
    virtual MediaTimeCLASS GetTime();
    virtual MediaTimeCLASS GetDuration();
    virtual void           SetTime(const MediaTimeCLASS& mtTime);
    // From the start, the current time or the end (ulSEEK_*), forwards
    // (sign 0) or backwards (sign 1); held inside the selection.
    virtual void Seek(const MediaTimeCLASS& mtOffset, ULONG ulOrigin, ULONG ulSign);
    virtual void SeekForward(const MediaTimeCLASS& mtOffset, ULONG ulOrigin);
    virtual void SeekBackward(const MediaTimeCLASS& mtOffset, ULONG ulOrigin);
    virtual void GoToStart();
    virtual void GoToEnd();

    virtual Boolean SupportsStep();
    virtual void    StepForward();
    virtual void    StepBackward();

    virtual Boolean SupportsSelection();
    // The default sets both values to 0 in their own time scales.
    virtual Boolean GetSelection(MediaTimeCLASS& mtStart, MediaTimeCLASS& mtEnd);
    virtual Boolean SetSelection(const MediaTimeCLASS& mtStart, const MediaTimeCLASS& mtEnd);
    virtual Boolean HasSelection();
    virtual Boolean ClearSelection();

    virtual Boolean SupportsLoop();
    virtual void    SetLoop(ULONG ulCount);
    virtual void    SetLoopForever();
    virtual void    ClearLoop();
    virtual Boolean IsLooping();

    // Where the media draws its frames: straight into a window, or into an
    // image (a bit image or a view port on one).
    virtual Boolean SupportsDestination();
    virtual Boolean SetDestination(WindowCLASS& wnd);
    virtual Boolean SetDestination(BitImageCLASS& bimg);

    virtual Boolean       SupportsDirection();
    virtual DirectionType GetDirection();
    virtual Boolean       SetDirection(DirectionType eDirection);

    virtual Boolean     SupportsVolume();
    virtual VolumeCLASS GetVolume();
    virtual Boolean     SetVolume(const VolumeCLASS& vol);

    virtual Boolean   SupportsRate();
    virtual RateCLASS GetRate();
    virtual Boolean   SetRate(const RateCLASS& rate);

    // Placement. The draw rectangle is the area the media covers relative to
    // the point where a layer places it.
    virtual Boolean   SupportsRect();
    virtual RectCLASS GetRect();
    virtual Boolean   SetRect(const RectCLASS& rc);
    virtual RectCLASS GetDrawRect();
    virtual Boolean   SetDrawRect(const RectCLASS& rc);
    // A view port shows a window out of a larger picture.
    virtual Boolean   SupportsViewPort();
    virtual RectCLASS GetViewPort();
    virtual RectCLASS GetFullRect();

    virtual Boolean  SupportsBpp();
    virtual BppCLASS GetBpp();
    virtual Boolean  SetBpp(const BppCLASS& bpp);

    // Media without pixels of their own answer the shared empty surface.
    virtual Boolean          HasBitSurface();
    virtual BitSurfaceCLASS& GetBitSurface();

    virtual Boolean           SupportsTransparency();
    virtual TransparencyCLASS GetTransparency();
    virtual Boolean           SetTransparency(const TransparencyCLASS& trans);

    virtual Boolean SupportsCompletion();
    virtual Boolean SetCompletionProc(MediaCompletionProc pfnProc, ULONG ulUserValue);
    virtual Boolean ClearCompletionProc();

    virtual MediaType GetMediaType() = 0;
    // The memory the media's pixels take, in kilobytes.
    virtual ULONG GetKBytes() = 0;
    // The picture at a time, into the destination image.
    virtual Boolean GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime);
    virtual Boolean HasAlphaChannel();

    virtual Boolean SupportsDraw();
    virtual Boolean Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                         const ClipCLASS& clip);
    virtual void    SetActive(Boolean fActive);

    // Conveniences built on the operations above. The temporary surfaces and
    // images they make live only for the call.
    void TogglePause();
    // Into the other media's surface.
    Boolean SetDestination(MediaCLASS& mediaOther);
    // Into a pixel buffer (a graphics world, a DIB, ...).
    Boolean SetDestination(PixelBufferCLASS& pixbuf);
    Boolean Draw(WindowCLASS& wnd, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip);
    Boolean Draw(PixelBufferCLASS& pixbuf, const RectCLASS& rcSource, const RectCLASS& rcDest,
                 const ClipCLASS& clip);
    Boolean Draw(BitImageCLASS& bimgDest, const RectCLASS& rcSource, const RectCLASS& rcDest, const ClipCLASS& clip);

    // The time under its other name, as the engine reads it.
    MediaTimeCLASS GetCurrTime() { return GetTime(); }

    // The shared empty surface that GetBitSurface answers by default; it
    // lives from program start to exit.
    static BitSurfaceCLASS& GetEmptyBitSurface();

protected:
    MediaCLASS() = default;
    MediaCLASS(const MediaCLASS&) = default;
    MediaCLASS& operator=(const MediaCLASS&) = default;

    // Time 0 in the media's own scale.
    MediaTimeCLASS m_TimeZero();
};
