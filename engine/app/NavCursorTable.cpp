/*
 * Reads default cursor ids out of the game data into two file-level variables, from which the
 * getters answer without touching the game data again. LoadNavCursorTable has to run first; until
 * then every answer is 0.
 */
#include "engine/app/NavCursorTable.h"

#include <array>
#include <utility>

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// Indexes 0 to 6; 4 and 5 are never filled.
std::array<QuorID, 7> g_aNavCursorTable{};
QuorID                g_idCharacterCursor = 0;

// The first object of the class in the current game data, with one
// reference; null when there is none or it is of another class.
template <class T>
T* LoadFirst(LONG lClassID)
{
    CQuorPersist* pObject = SLObjectLoaderCLASS(lClassID).GetObject();
    T*            pTyped = dynamic_cast<T*>(pObject);
    // The cast also gives null for an object of another class. The caller would never see that
    // object, so its reference is released here.
    if (pTyped == nullptr && pObject != nullptr)
        pObject->release();
    return pTyped;
}

}  // namespace

void LoadNavCursorTable()
{
    // Cleared first, so that a repeated load leaves no id from earlier data where an object or hot
    // spot is now absent.
    g_aNavCursorTable.fill(0);
    g_idCharacterCursor = 0;
    tPersistentRef<SLDefaultCursorsCLASS> cursors(LoadFirst<SLDefaultCursorsCLASS>(kSLDefaultCursorsClass));
    if (cursors.m_pObject != nullptr) {
        g_aNavCursorTable[NavCursor_Explorable] = cursors->GetCursorId(SLDefaultCursorsCLASS::Default_CursorExplorable);
        g_idCharacterCursor = cursors->GetCursorId(SLDefaultCursorsCLASS::Default_CursorCharacter);
    }
    // The explorable and character cursors come from the other object, so they stay filled even
    // when this one is missing.
    tPersistentRef<SLDefaultHotSpotsCLASS> hotSpots(LoadFirst<SLDefaultHotSpotsCLASS>(kSLDefaultHotSpotsClass));
    if (hotSpots.m_pObject == nullptr)
        return;
    // Pairs each hot-spot slot with its table entry, as the two enumerations number their values
    // independently.
    static constexpr std::array<std::pair<ULONG, ULONG>, 3> kEntries = {{
        {SLDefaultHotSpotsCLASS::Default_NavLeft, NavCursor_Left},
        {SLDefaultHotSpotsCLASS::Default_NavRight, NavCursor_Right},
        {SLDefaultHotSpotsCLASS::Default_NavForward, NavCursor_Forward},
    }};
    for (const auto& [ulSlot, ulEntry] : kEntries) {
        tPersistentRef<SLHotSpotCLASS> hotSpot(hotSpots->GetHotSpot(ulSlot));
        if (hotSpot.m_pObject != nullptr)
            g_aNavCursorTable[ulEntry] = hotSpot->GetCursorDbId();
    }
}

QuorID GetCharacterCursorId()
{
    return g_idCharacterCursor;
}

QuorID GetNavCursorId(ULONG ulIndex)
{
    // Indexes 4 and 5 lie inside the array but are no entries; 7 and above would read past its
    // end. Index 3 passes the test and still gives 0, because the load fills only 0, 1, 2 and 6.
    const Boolean bFilled = ulIndex <= NavCursor_Down || ulIndex == NavCursor_Explorable;
    return bFilled ? g_aNavCursorTable[ulIndex] : 0;
}
