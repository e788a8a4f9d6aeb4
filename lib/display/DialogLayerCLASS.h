#pragma once

#include "lib/containers/tDynArray.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/display/LayerCLASS.h"
#include "lib/platform/TimerCLASS.h"

// The layer of a draw surface that hosts dialog text lists (not owned), in
// order, one of them current: the current list gets the mouse and the keys
// and is drawn in full on top; the others show their backgrounds only. A
// held scroll control repeats through the layer's scroll timer: one step at
// the press, the next on the first update after the initial wait, then one
// step on every update until the control is released. The timer delivers on
// the main thread, so the scroll state is plain main-thread state.
class DialogLayerCLASS : public LayerCLASS {
public:
    enum ScrollState : ULONG {
        ScrollState_Idle = 0,
        ScrollState_Due = 1,
        ScrollState_Repeat = 2,
    };
    // Insertion modes.
    enum InsertMode : ULONG {
        Insert_First = 0,
        Insert_Last = 1,
        Insert_Before = 2,
        Insert_After = 3,
        Insert_At = 4,
    };
    // Virtual-key codes of the scrolling keys.
    enum ScrollKey : ULONG {
        Key_PageUp = 0x21,
        Key_PageDown = 0x22,
        Key_End = 0x23,
        Key_Home = 0x24,
        Key_Up = 0x26,
        Key_Down = 0x28,
    };

    static const MilliSecCLASS msSCROLL_INITIAL_WAIT;  // press to first repeat
    static const MilliSecCLASS msSCROLL_LINE_WAIT;     // between line repeats; the resolution
    static const MilliSecCLASS msSCROLL_PAGE_WAIT;     // between page repeats

    DialogLayerCLASS();
    explicit DialogLayerCLASS(DlgTextListCLASS* pList);
    DialogLayerCLASS(const DialogLayerCLASS&) = delete;
    DialogLayerCLASS& operator=(const DialogLayerCLASS&) = delete;
    Boolean           Test() override { return TRUE; }
    ~DialogLayerCLASS() override = default;

    // Layer operations.
    void    AddDirty(const RectCLASS& rc) override;
    void    Validate() override;
    Boolean GetDirtyClip(ClipCLASS& clip) override;
    Boolean GetArea(ClipCLASS& clip) override;
    // Lines of every list, plus one per list with a background.
    ULONG GetCount() override;
    ULONG GetKBytes() override;
    void  Update(const MilliSecCLASS& msNow) override;
    void  Draw(DrawSurfaceCLASS* pSurface, const ClipCLASS& clip) override;
    // The line under the point in the current list (remembered as hovered).
    virtual ULONG OnMouseMove(const PointCLASS& pt);

    // Hosting. The inserted list becomes current; FALSE for a null list or
    // an unknown mode.
    Boolean Insert(DlgTextListCLASS* pList, ULONG eMode, ULONG ulIndex);
    Boolean InsertFirst(DlgTextListCLASS* pList) { return Insert(pList, Insert_First, 0); }
    Boolean Append(DlgTextListCLASS* pList) { return Insert(pList, Insert_Last, 0); }
    Boolean InsertBefore(DlgTextListCLASS* pList) { return Insert(pList, Insert_Before, 0); }
    Boolean InsertAfter(DlgTextListCLASS* pList) { return Insert(pList, Insert_After, 0); }
    Boolean InsertAt(DlgTextListCLASS* pList, ULONG ulIndex) { return Insert(pList, Insert_At, ulIndex); }
    // Removals leave the lists alive; the first list becomes current.
    Boolean DeleteCurrent();
    Boolean DeleteAt(ULONG ulIndex);
    Boolean DeleteList(DlgTextListCLASS* pList);
    // Afterwards no list is current; FALSE when there was none.
    Boolean DeleteAll();

    DlgTextListCLASS* GetCurrent() const;
    ULONG             GetIndex(DlgTextListCLASS* pList) const;
    DlgTextListCLASS* GetAt(ULONG ulIndex) const;
    ULONG             GetListCount() const { return m_lsLists.GetCount(); }
    ULONG             GetCurrentLineCount() const;
    ULONG             GetHover() const { return m_ulHover; }

    // Focus moves; nothing when the focus would stay.
    void SetCurrent(ULONG ulIndex) { m_MoveCurrent(4, ulIndex); }
    void GoFirst() { m_MoveCurrent(0, 0); }
    void GoLast() { m_MoveCurrent(1, 0); }
    void GoPrev() { m_MoveCurrent(2, 0); }
    void GoNext() { m_MoveCurrent(3, 0); }
    void InvalidateCurrent();

    // Scrolling the current list.
    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();
    void Home();
    void End();
    // TRUE for the six scrolling keys when bDown is set.
    Boolean OnKey(Boolean bDown, ULONG ulVirtualKey);
    // One step of the current list's held scroll; the timer is not touched.
    void ScrollStep();

    ULONG OnMouseDown(const PointCLASS& pt, DWORD* pdwId);
    ULONG OnMouseUp(const PointCLASS& pt, DWORD* pdwId);

    // The scroll timer, driven by the lists.
    Boolean StartTimer();
    Boolean IsTimerRunning() const { return m_tmrScroll.IsRunning(); }
    void    StopScroll();
    void    ResetScrollWait();
    // Forgets the hover and sets the timer up as new (a running event goes on).
    void          ResetScroll();
    ULONG         GetScrollState() const { return m_eScrollState; }
    MilliSecCLASS GetScrollWait() const { return m_tmrScroll.GetDuration(); }
    // One tick of the scroll timer: idle becomes due, due becomes repeat.
    void OnScrollTimer();

    // Settings given to every hosted list.
    void SetScrollArrows(MediaCLASS* pimgUp, const PointCLASS& ptUp, MediaCLASS* pimgDown, const PointCLASS& ptDown,
                         MediaCLASS* pimgUpPressed, MediaCLASS* pimgDownPressed);
    void SetScrollBar(MediaCLASS* pimgTrack, const PointCLASS& pt, MediaCLASS* pimgThumb);
    void SetFont(const FontCLASS& fnt);
    void SetColors(const RgbColorCLASS& rgbText, const RgbColorCLASS& rgbBack, const RgbColorCLASS& rgbSelText,
                   const RgbColorCLASS& rgbSelBack);
    void SetTextColor(const RgbColorCLASS& rgb);
    void SetBackColor(const RgbColorCLASS& rgb);
    void SetSelTextColor(const RgbColorCLASS& rgb);
    void SetSelBackColor(const RgbColorCLASS& rgb);
    void SetOpaqueText(Boolean bOpaque);
    void SetSelectable(Boolean bSelectable);

private:
    // The scroll timer: each tick reaches the layer's OnScrollTimer.
    class ScrollTimerCLASS : public TimerCLASS {
    public:
        explicit ScrollTimerCLASS(DialogLayerCLASS* pLayer);
        void OnTimer(DWORD dwUserData) override;

    private:
        DialogLayerCLASS* m_pLayer;
    };

    // Calls the operation on every hosted list.
    template <typename Fn>
    void m_ForEach(Fn fn) const;
    void m_SetUpTimer();
    void m_AddListArea(const DlgTextListCLASS* pList);
    void m_MoveCurrent(ULONG ulHow, ULONG ulIndex);
    // Removes the list at the index (marking its area and the current
    // list's); the first list becomes current.
    Boolean m_Remove(ULONG ulIndex);
    void    m_StartScroll();

    tDynArray<DlgTextListCLASS*> m_lsLists{1, 0, ulDEFAULT_GROW};
    ULONG                        m_ulHover = ulITEM_NOT_FOUND;
    ClipCLASS                    m_clipDirty;
    ScrollTimerCLASS             m_tmrScroll{this};
    ULONG                        m_eScrollState = ScrollState_Idle;
};
