#pragma once

#include <array>
#include <unordered_map>

#include "engine/kernel/EngineElementCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RootCLASS.h"
#include "lib/core/Types.h"
#include "lib/imaging/RgbColorCLASS.h"
#include "lib/objectdb/QuorTypes.h"

class EngineKernelHostCLASS;
class MessageListCLASS;

// Calls fn on each element of the list in order until it answers TRUE; the
// list's current entry is left alone.
template <class F>
void qfEach(tLinkedList<EngineElementCLASS*>& list, F fn)
{
    for (SeqPos pos = list.GetFirstPos(); pos != list.NullPos(); pos = list.GetNextPos(pos))
        if (fn(list.GetAtPos(pos)))
            return;
}

// The table of live engine elements: one list per kind in registration
// order, the key-focus element, the element the left button went down on
// and the pause switch; it finds the element under a mouse point. The
// application makes one at start-up and deletes it at exit. It holds the
// elements without owning them: delivery adds them, removes them and hands
// them to Release. It asks the kernel host its maker hands it, which
// outlives it. Main thread only.
class EngineControllerCLASS final : public RootCLASS {
public:
    using ElementList = tLinkedList<EngineElementCLASS*>;

    // The controller's own dimming colour.
    static const RgbColorCLASS rgbDIM;

    explicit EngineControllerCLASS(EngineKernelHostCLASS& host) : m_host(host) {}
    EngineControllerCLASS(const EngineControllerCLASS&) = delete;
    EngineControllerCLASS& operator=(const EngineControllerCLASS&) = delete;

    Boolean Test() override { return TRUE; }
    // Empties the lists; the elements themselves stay alive.
    virtual ~EngineControllerCLASS();

    // The list of a kind; a kind out of range answers an empty list.
    ElementList&        GetList(LONG lKind);
    EngineElementCLASS* GetFirstOfKind(LONG lKind);
    Boolean             Contains(const EngineElementCLASS* pElement) const;
    // Whether the element is live and is the one that had the serial, not a
    // later element made at the same address.
    Boolean IsLive(const EngineElementCLASS* pElement, ULLONG ullSerial) const;
    // Appends the element to the list of its kind (no duplicate check).
    void Add(EngineElementCLASS* pElement);
    // Discards the element's messages in the list (when given), then takes
    // the element's first entry out of its kind's list; the key focus and
    // the pressed element let go of it.
    void Remove(EngineElementCLASS* pElement, MessageListCLASS* pList);
    // Takes every live element out, kind by kind, and hands each to
    // Release: the end of a session.
    void ReleaseAll();

    void                SetKeyFocus(EngineElementCLASS* pElement) { m_pKeyFocus = pElement; }
    EngineElementCLASS* GetKeyFocus() const { return m_pKeyFocus; }
    void                SetPressed(EngineElementCLASS* pElement) { m_pPressed = pElement; }
    EngineElementCLASS* GetPressed() const { return m_pPressed; }
    Boolean             IsPaused() const { return m_bPaused; }
    // Pauses (dims, shows the pause text, suspends the world) or resumes.
    void SetPaused(Boolean bPaused, MessageListCLASS& list);
    // Dims or undims the elements of the dimmed kinds. With the 'V'
    // inventory preference and a live inventory panel, undimming leaves the
    // inventory items dimmed while the cursor is on the panel, or, with
    // bInvInsidePanel, while it is off the panel.
    void DimAll(Boolean bDimmed, MessageListCLASS& list, Boolean bInvInsidePanel = FALSE);
    // The element under the point (view coordinates) for a mouse message of
    // the type (2-9, or 17 for a cursor update); null when none is, or when
    // the element found is suspended.
    EngineElementCLASS* HitTest(const PointCLASS& pt, ULONG ulType);

    // The cursor element whose game-data cursor has the id; for 0 the
    // default cursor (no game-data cursor, or id 0). Null when none.
    EngineElementCLASS* FindCursor(QuorID idCursor);
    // The live character view (kind 6) whose game-data conversation list is
    // the object's game data (the dialog box's list); null when none.
    EngineElementCLASS* FindCharViewOfConvList(const EngineElementCLASS& convList);
    // Hides the cursor element of the game-data cursor (when live), or
    // shows it, making and activating one first when none is live and the
    // game data has that cursor (class 61); posts nothing when it has not.
    void ShowCursorObject(Boolean bShow, QuorID idCursor, MessageListCLASS& list);
    // The play asset or engine asset reference that plays the game-data
    // asset reference; the first in list order, null when none.
    EngineElementCLASS* FindPlayAsset(QuorID idAssetRef);
    EngineElementCLASS* FindAssetRef(QuorID idAssetRef);
    // The first navigation link (kind 5) whose hot spot contains the point
    // (view coordinates); null when none does. The walk ends at the first
    // link without a hot spot.
    EngineElementCLASS* FindNavAt(const PointCLASS& pt);

private:
    // One source of the hit test proposes at most one candidate.
    EngineElementCLASS* m_HitLayouts(const PointCLASS& pt, Boolean bInterfaceZ, Boolean& bFound);
    EngineElementCLASS* m_HitDialog(const PointCLASS& pt, ULONG ulType, Boolean& bFound);
    // The first element of the kind whose rectangle (by the getter)
    // contains the point.
    template <class GetRect>
    EngineElementCLASS* m_FirstAt(LONG lKind, const PointCLASS& pt, GetRect getRect, Boolean& bFound);
    EngineElementCLASS* m_FindByAsset(LONG lKind, QuorID idAssetRef);
    // The first element of the kind whose hot area contains the point; the
    // walk ends with null at the first element without a hot area.
    EngineElementCLASS*                                  m_FirstHotAt(LONG lKind, const PointCLASS& pt);
    EngineKernelHostCLASS&                               m_host;  // borrowed
    std::array<ElementList, ulENGINE_KINDS>              m_lsKind;
    ElementList                                          m_lsNone;  // answered for a kind out of range
    std::unordered_map<const EngineElementCLASS*, ULONG> m_live;    // entries per element, for Contains
    EngineElementCLASS*                                  m_pKeyFocus = nullptr;
    EngineElementCLASS*                                  m_pPressed = nullptr;
    Boolean                                              m_bPaused = FALSE;
};
