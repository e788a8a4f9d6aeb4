#pragma once

#include "lib/containers/tLinkedList.h"
#include "lib/core/PointCLASS.h"
#include "lib/display/LayerItemCLASS.h"
#include "lib/display/TimedMediaCLASS.h"

// Time-based media made of frames: each frame is a layer item (a media at an
// offset, maybe through an effect) shown for its own duration. It plays
// forward or backward at a rate, loops, steps, reports the dirty area of its
// current frame and draws that frame moved by its position. The frames'
// media are borrowed: the holder keeps them alive while they are frames.
// Main thread only.
class SpriteCLASS : public TimedMediaCLASS {
public:
    static constexpr ULONG ulLOOP_FOREVER = 0xFFFFFFFF;
    static constexpr ULONG ulNO_FRAME_INDEX = 0xFFFFFFFF;

    explicit SpriteCLASS(ULONG ulTimeScale);
    SpriteCLASS(const SpriteCLASS&) = delete;
    SpriteCLASS& operator=(const SpriteCLASS&) = delete;
    ~SpriteCLASS() override;

    // Media operations, in slot order.
    Boolean Test() override;
    using MediaCLASS::Load;
    // A plain sprite reads nothing from files: FALSE.
    Boolean Load(const FileSpecCLASS& fsFile) override;
    // Invalidates, drops every frame and resets the playing state with time
    // scale 1000; the position stays.
    void    Unload() override;
    Boolean IsLoaded() override;

    void Start(Boolean fReturnAtOnce) override;
    void Stop() override;
    // Follows the cursor and advances the frame when the sprite follows the
    // cursor or has more than one frame; otherwise does nothing.
    void    Idle(const MilliSecCLASS& msNow) override;
    Boolean IsPlaying() override;
    Boolean IsDone() override;

    using MediaCLASS::Invalidate;
    Boolean SupportsInvalidate() override;
    void    Invalidate(const RegionCLASS& rgn) override;
    // An empty rectangle is ignored.
    void        Invalidate(const RectCLASS& rc) override;
    Boolean     IsDirty() override;
    void        Validate() override;
    RegionCLASS GetDirtyRegion() override;
    Boolean     GetDirtyClip(ClipCLASS& clip) override;

    ULONG GetTimeScale() override;
    // The end of the current frame: the durations of the first frame
    // through the current one; all of them without a current frame.
    MediaTimeCLASS GetTime() override;
    MediaTimeCLASS GetDuration() override;
    // The last frame that ends at or before the time's value (its scale is
    // not used); the first when none does, the last past the end.
    void SetTime(const MediaTimeCLASS& mtTime) override;

    Boolean SupportsStep() override;
    void    StepForward() override;
    void    StepBackward() override;

    // n passes in all (n - 1 further ones); 0 and ulLOOP_FOREVER change
    // nothing.
    void    SetLoop(ULONG ulCount) override;
    void    SetLoopForever() override;
    void    ClearLoop() override;
    Boolean IsLooping() override;

    DirectionType GetDirection() override;
    Boolean       SetDirection(DirectionType eDirection) override;

    Boolean     SupportsVolume() override;
    VolumeCLASS GetVolume() override;
    Boolean     SetVolume(const VolumeCLASS& vol) override;

    RateCLASS GetRate() override;
    Boolean   SetRate(const RateCLASS& rate) override;

    Boolean   SupportsRect() override;
    RectCLASS GetRect() override;
    RectCLASS GetDrawRect() override;
    // Moves the sprite to the rectangle's top-left corner; TRUE.
    Boolean SetDrawRect(const RectCLASS& rc) override;

    Boolean  SupportsBpp() override;
    BppCLASS GetBpp() override;

    Boolean           HasBitSurface() override;
    BitSurfaceCLASS&  GetBitSurface() override;
    Boolean           SupportsTransparency() override;
    TransparencyCLASS GetTransparency() override;
    // Reaches every frame's media; TRUE only when all of them accept it.
    Boolean SetTransparency(const TransparencyCLASS& trans) override;

    MediaType GetMediaType() override;
    ULONG     GetKBytes() override;
    // The frame shown at the time into the destination; the current frame
    // is left as it was, also on failure.
    Boolean GetImage(BitImageCLASS& bimgDest, const MediaTimeCLASS& mtTime) override;

    using MediaCLASS::Draw;
    Boolean SupportsDraw() override;
    // FALSE without a current frame; otherwise the frame draws and the
    // answer is TRUE.
    Boolean Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSource, const RectCLASS& rcDest,
                 const ClipCLASS& clip) override;

    // Sprite operations, in slot order.
    virtual Boolean IsFollowingCursor();
    // The frame clock: passes at most one frame when the current frame's
    // time has run out; TRUE when it stepped (also when it rests at an end).
    virtual Boolean AdvanceFrame(const MilliSecCLASS& msNow, const PointCLASS& ptCursor);
    virtual Boolean FollowCursor(const MilliSecCLASS& msNow, const PointCLASS& ptCursor);

    // Stores the time scale and resets loops, rate, playing and the last
    // step; the frames stay.
    void Reset(ULONG ulTimeScale);

    // Frames. Each operation that changes the frames or the current frame
    // invalidates the old and the new frame area; each insertion makes the
    // new frame current. A null media is ignored.
    ULONG                 GetFrameCount() const { return m_lsFrames.GetCount(); }
    ULONG                 GetCurrFrameIndex() const;
    ULONG                 GetLastFrameIndex() const;
    Boolean               HaveCurrFrame() const { return m_lsFrames.HaveCurr(); }
    LayerItemCLASS        GetCurrFrame() const;
    const LayerItemCLASS* GetCurrFramePtr() const;

    void AddFrame(MediaCLASS* pMedia, ULONG ulDuration, const PointCLASS& ptOffset);
    void InsertFirstFrame(MediaCLASS* pMedia, ULONG ulDuration, const PointCLASS& ptOffset);
    // Appends when no frame has the index.
    void InsertFrameAt(ULONG ulIndex, MediaCLASS* pMedia, ULONG ulDuration, const PointCLASS& ptOffset);
    void AppendFrame(const LayerItemCLASS& item, ULONG ulDuration);
    void InsertFirstFrame(const LayerItemCLASS& item, ULONG ulDuration);
    void InsertFrameAt(ULONG ulIndex, const LayerItemCLASS& item, ULONG ulDuration);

    // Remove every frame showing the media (at the offset); when the current
    // frame went, the first remaining one becomes current. FALSE for a null
    // media or when nothing was removed.
    Boolean DeleteFrame(MediaCLASS* pMedia);
    Boolean DeleteFrame(MediaCLASS* pMedia, const PointCLASS& ptOffset);
    // A current frame that is removed hands over to its neighbour first.
    void DeleteFrameAt(ULONG ulIndex);
    void DeleteFirstFrame();
    void DeleteLastFrame();
    void DeleteAllFrames();

    // Unchecked moves of both lists; moving past an end leaves no current
    // frame.
    void GoFirstFrame();
    void GoLastFrame();
    void GoNextFrame();
    void GoPrevFrame();
    void GoToFrame(ULONG ulIndex);
    // The frame at the duration list's position becomes current.
    void SetCurrFramePos(SeqPos pos);
    // The first (last) frame becomes current unless it already is.
    void Rewind();
    void SkipToEnd();
    // The reverse step of the frame clock, without its timing checks.
    void PrevFrameLooped();

    void SetAllFrameDurations(ULONG ulDuration);
    void SetCurrFrameDuration(ULONG ulDuration);
    // From (0,0) to the largest right and bottom edges of the frames.
    RectCLASS GetFramesRect() const;

    const PointCLASS& GetPosition() const { return m_ptPos; }
    void              SetPosition(const PointCLASS& pt);
    // TRUE when some frame shows the media through an effect.
    Boolean HasFrameEffect(const MediaCLASS* pMedia) const;

protected:
    // The sprite's own Unload, for kinds that keep their added state.
    void m_UnloadSprite();
    // The current frame's media; null without one.
    MediaCLASS* m_CurrMedia() const;

private:
    // Every change of the current frame: invalidate, move, invalidate.
    template <typename F>
    void m_Move(F moveBoth);
    // The forward or reverse step of the frame clock.
    void m_StepLooped(Boolean bForward);
    // The current frame's time in milliseconds at the present rate.
    MilliSecCLASS m_FrameTime() const;
    // Removes every frame of the media (at the offset, when given) from
    // both lists.
    Boolean m_DeleteMatching(const MediaCLASS* pMedia, const PointCLASS* pOffset);

    tLinkedList<LayerItemCLASS> m_lsFrames;     // the frames; current = shown
    tLinkedList<ULONG>          m_lsDurations;  // one per frame, same current
    ULONG                       m_ulTimeScale;  // units per second
    PointCLASS                  m_ptPos;        // added to the frame's place
    Boolean                     m_bPlaying = FALSE;
    RateCLASS                   m_rate{100};    // per cent, -1000..1000
    MilliSecCLASS               m_msLastStep;   // when the frame last moved
    ULONG                       m_ulLoops = 0;  // further passes
    ClipCLASS                   m_clipDirty;    // compositor coordinates
};
