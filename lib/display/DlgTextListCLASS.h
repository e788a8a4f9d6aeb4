#pragma once

#include <memory>
#include <vector>

#include "lib/containers/SeqTypes.h"
#include "lib/containers/tLinkedList.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/display/LayerItemCLASS.h"
#include "lib/imaging/FontCLASS.h"
#include "lib/imaging/RgbColorCLASS.h"

class BitSurfaceCLASS;
class DialogLayerCLASS;
class MediaCLASS;
class MilliSecCLASS;
class TextImageCLASS;

// A vertical list of word-wrapped text lines inside a dialog layer. Each line
// is a text image owned by the list, with an id that is unique when not 0.
// Lines are stacked from the top of the list rectangle with a gap of half a
// text row between them and scroll together in steps: every text row is one
// step and every gap is one. A scroll bar of four pictures (up and down
// arrows, track, thumb; not owned) shows and changes the position when the
// lines do not fit. Changed areas collect in a dirty rectangle. Main thread
// only.
class DlgTextListCLASS : public RootCLASS {
public:
    // What a held mouse button does.
    enum ScrollMode : ULONG {
        Scroll_LineUp = 0,
        Scroll_LineDown = 1,
        Scroll_Thumb = 2,
        Scroll_PageUp = 3,
        Scroll_PageDown = 4,
        Scroll_None = 5,
    };

    // The pointer may stray this far sideways from a dragged thumb.
    static constexpr LONG lTHUMB_BAND = 30;

    explicit DlgTextListCLASS(const RectCLASS& rc = RectCLASS());
    DlgTextListCLASS(const DlgTextListCLASS&) = delete;
    DlgTextListCLASS& operator=(const DlgTextListCLASS&) = delete;
    Boolean           Test() override { return TRUE; }
    virtual ~DlgTextListCLASS();

    // Lines. An insertion answers FALSE and changes nothing when the id is
    // not 0 and already present, or when the list rectangle is empty.
    Boolean InsertFirst(const StrCLASS& scText, DWORD dwId);
    Boolean InsertLast(const StrCLASS& scText, DWORD dwId);
    // Index 0 is InsertFirst, an index at or past the count InsertLast.
    Boolean InsertAt(ULONG ulIndex, const StrCLASS& scText, DWORD dwId);
    Boolean DeleteAt(ULONG ulIndex);
    Boolean DeleteID(DWORD dwId);
    // Removes the first line with the text.
    Boolean DeleteText(const StrCLASS& scText);
    // Removes every line, puts the thumb back on the track's top; FALSE
    // when there was none.
    Boolean DeleteAll();

    ULONG    GetLineCount() const { return m_lsLines.GetCount(); }
    ULONG    FindText(const StrCLASS& scText) const;
    StrCLASS GetText(ULONG ulIndex) const;
    DWORD    GetTextID(const StrCLASS& scText) const;
    // The index of the line with the id, -1 for none; its text, "" for none.
    LONG            IndexOfID(DWORD dwId) const;
    StrCLASS        GetTextOfID(DWORD dwId) const;
    TextImageCLASS* GetTextImage(ULONG ulIndex) const;
    // The line under the point, looked for only inside the list rectangle.
    ULONG   GetIndex(const PointCLASS& pt) const;
    Boolean GetID(const PointCLASS& pt, DWORD& dwId) const;
    // The id of the line at a position of the line sequence; 0 for none.
    DWORD  GetIDAtPos(SeqPos pos) const;
    SeqPos GetNullPos() const { return m_lsLines.NullPos(); }
    SeqPos GetFirstPos() const { return m_lsLines.GetFirstPos(); }
    SeqPos GetLastPos() const { return m_lsLines.GetLastPos(); }
    SeqPos GetNextPos(SeqPos pos) const { return m_lsLines.GetNextPos(pos); }
    SeqPos GetPrevPos(SeqPos pos) const { return m_lsLines.GetPrevPos(pos); }
    // The placed rectangle of a line; empty past the last.
    RectCLASS GetLineRect(ULONG ulIndex) const;

    // Selection: only a selectable list colours a line as selected.
    void          Select(ULONG ulIndex);
    void          Deselect(ULONG ulIndex);
    void          SetAllLineColors(const RgbColorCLASS& rgbText, const RgbColorCLASS& rgbBack);
    void          SetColors(const RgbColorCLASS& rgbText, const RgbColorCLASS& rgbBack, const RgbColorCLASS& rgbSelText,
                            const RgbColorCLASS& rgbSelBack);
    void          SetTextColor(const RgbColorCLASS& rgb);
    void          SetBackColor(const RgbColorCLASS& rgb);
    void          SetSelTextColor(const RgbColorCLASS& rgb) { m_rgbSelText = rgb; }
    void          SetSelBackColor(const RgbColorCLASS& rgb) { m_rgbSelBack = rgb; }
    RgbColorCLASS GetTextColor() const { return m_rgbText; }
    RgbColorCLASS GetBackColor() const { return m_rgbBack; }
    RgbColorCLASS GetSelTextColor() const { return m_rgbSelText; }
    RgbColorCLASS GetSelBackColor() const { return m_rgbSelBack; }
    void          SetSelectable(Boolean bSelectable) { m_bSelectable = bSelectable; }
    Boolean       IsSelectable() const { return m_bSelectable; }
    // New lines take the flag; lines already there keep theirs.
    void    SetOpaqueText(Boolean bOpaque);
    Boolean GetOpaqueText() const { return m_bOpaqueText; }
    // Re-measures every line in the font and lays the lines out again.
    void      SetFont(const FontCLASS& fnt);
    FontCLASS GetFont() const { return m_fntText; }
    LONG      GetLineHeight() const { return m_lLineHeight; }
    LONG      GetLineGap() const { return m_lLineGap; }
    // Moves the list rectangle; the lines are laid out again from its top.
    void      SetRect(const RectCLASS& rc);
    RectCLASS GetListRect() const { return m_rcList; }

    // Scrolling by a text row or gap, by a page, or to either end.
    void       LineUp();
    void       LineDown();
    void       PageUp();
    void       PageDown();
    void       Home();
    void       End();
    Boolean    IsScrollable() const { return m_ulStepCount > 1; }
    ULONG      GetScrollMode() const { return m_eScrollMode; }
    ULONG      GetThumbStep() const { return m_ulThumbStep; }
    ULONG      GetStepCount() const { return m_ulStepCount; }
    PointCLASS GetThumbPos() const { return m_liThumb.GetPos(); }

    // Scroll bar and background pictures (not owned).
    void SetScrollArrows(MediaCLASS* pimgUp, const PointCLASS& ptUp, MediaCLASS* pimgDown, const PointCLASS& ptDown,
                         MediaCLASS* pimgUpPressed, MediaCLASS* pimgDownPressed);
    // The track and the thumb both start at the position.
    void        SetScrollBar(MediaCLASS* pimgTrack, const PointCLASS& pt, MediaCLASS* pimgThumb);
    MediaCLASS* GetUpImage() const { return m_pimgUp; }
    MediaCLASS* GetUpPressedImage() const { return m_pimgUpPressed; }
    MediaCLASS* GetDownImage() const { return m_pimgDown; }
    MediaCLASS* GetDownPressedImage() const { return m_pimgDownPressed; }
    // The picture each arrow shows now.
    MediaCLASS* GetUpShown() const { return m_liUpArrow.GetMedia(); }
    MediaCLASS* GetDownShown() const { return m_liDownArrow.GetMedia(); }
    PointCLASS  GetUpPos() const { return m_liUpArrow.GetPos(); }
    PointCLASS  GetDownPos() const { return m_liDownArrow.GetPos(); }
    PointCLASS  GetTrackPos() const { return m_liTrack.GetPos(); }
    MediaCLASS* GetTrackImage() const { return m_liTrack.GetMedia(); }
    MediaCLASS* GetThumbImage() const { return m_liThumb.GetMedia(); }
    // The background item; its placed rectangle becomes the list's frame.
    void           SetBackground(const LayerItemCLASS& liBack);
    void           SetBackgroundRect(const RectCLASS& rc) { m_rcBackground = rc; }
    LayerItemCLASS GetBackground() const { return m_liBackground; }
    Boolean        HasBackground() const { return m_liBackground.GetMedia() != nullptr; }
    // The frame: a click inside it gives this list the focus.
    RectCLASS GetRect() const { return m_rcBackground; }

    // Dirty state, drawing and size.
    void        AddDirty(const RectCLASS& rc);
    void        Invalidate();
    Boolean     IsDirty() const;
    RegionCLASS GetDirtyRegion() const;
    Boolean     GetDirtyClip(ClipCLASS& clip) const;
    // Adds the list rectangle (with lines) and every placed picture.
    Boolean GetArea(ClipCLASS& clip) const;
    void    Validate();
    // Lets an animated background play.
    void  Update(const MilliSecCLASS& msNow);
    void  Draw(BitSurfaceCLASS& bsrfDest, const ClipCLASS& clip) const;
    ULONG GetKBytes() const;

    // Mouse input from the dialog layer, which keeps the scroll timer. Each
    // answers the index of the line under the point or ulITEM_NOT_FOUND.
    ULONG OnMouseDown(const PointCLASS& pt, DialogLayerCLASS& dlgLayer, DWORD* pdwId);
    ULONG OnMouseMove(const PointCLASS& pt, DialogLayerCLASS& dlgLayer, ULONG ulPrevHover);
    ULONG OnMouseUp(const PointCLASS& pt, DialogLayerCLASS& dlgLayer, DWORD* pdwId);

private:
    std::unique_ptr<TextImageCLASS> m_CreateTextImage(const StrCLASS& scText) const;
    Boolean                         m_HasID(DWORD dwId) const;
    // Puts a made line at the index with its id; FALSE leaves the lists as
    // they were and drops the image.
    Boolean m_Store(ULONG ulIndex, std::unique_ptr<TextImageCLASS> pImage, const PointCLASS& pt, DWORD dwId);
    LONG    m_FirstTop() const;
    LONG    m_LastBottom() const;
    void    m_Layout();
    void    m_Shift(LONG lDistance, ULONG ulFirst);
    void    m_Align();
    LONG    m_AlignOffset(const RectCLASS& rc) const;
    ULONG   m_CountSteps(const RectCLASS& rc) const;
    void    m_UpdateRange();
    void    m_SyncThumb();
    void    m_SetThumb(ULONG ulStep);
    void    m_PlaceThumb(LONG lTop);
    void    m_SetLineColors(ULONG ulIndex, const RgbColorCLASS& rgbText, const RgbColorCLASS& rgbBack);
    // Shows a picture in an item at its position, marking both areas.
    void m_Show(LayerItemCLASS& item, MediaCLASS* pMedia);
    // Ends a held scroll: arrows normal, thumb at its step, timer stopped.
    void m_EndHeldScroll(DialogLayerCLASS& dlgLayer);
    // Follows the pointer with the thumb, scrolling whole steps; FALSE when
    // the lines lie off the step grid.
    Boolean m_DragThumb(const PointCLASS& pt);

    // The line images in line order; the items of m_lsLines borrow them and
    // go first.
    std::vector<std::unique_ptr<TextImageCLASS>> m_vpImages;
    tLinkedList<LayerItemCLASS>                  m_lsLines;
    tLinkedList<ULONG>                           m_lsID;
    FontCLASS                                    m_fntText;
    Boolean                                      m_bSelectable = FALSE;
    Boolean                                      m_bOpaqueText = TRUE;
    RgbColorCLASS                                m_rgbText = RgbColorCLASS::Rgb_Black;
    RgbColorCLASS                                m_rgbBack = RgbColorCLASS::Rgb_White;
    RgbColorCLASS                                m_rgbSelText = RgbColorCLASS::Rgb_White;
    RgbColorCLASS                                m_rgbSelBack = RgbColorCLASS::Rgb_Black;
    LONG                                         m_lLineHeight = 0;
    LONG                                         m_lLineGap = 0;
    LayerItemCLASS                               m_liBackground;
    RectCLASS                                    m_rcList;
    RectCLASS                                    m_rcBackground;
    RectCLASS                                    m_rcDirty;
    MediaCLASS*                                  m_pimgUp = nullptr;
    MediaCLASS*                                  m_pimgUpPressed = nullptr;
    MediaCLASS*                                  m_pimgDown = nullptr;
    MediaCLASS*                                  m_pimgDownPressed = nullptr;
    LayerItemCLASS                               m_liUpArrow;
    LayerItemCLASS                               m_liDownArrow;
    LayerItemCLASS                               m_liTrack;
    LayerItemCLASS                               m_liThumb;
    ULONG                                        m_ulThumbStep = 0;
    ULONG                                        m_ulStepCount = 0;
    Boolean                                      m_bMouseDown = FALSE;
    ULONG                                        m_eScrollMode = Scroll_None;
    LONG                                         m_lThumbGrab = 0;
};
