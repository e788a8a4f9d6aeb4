#pragma once

#include <array>

#include "engine/app/NavCursorTable.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "tests/support/GameWorldBuilder.h"

namespace navtest {

// The default-cursors and default-hot-spots objects of a game world, the
// three direction hot spots each with a cursor of its own and an
// explorable cursor, loaded into the navigation cursor table; the table is
// emptied again when the fixture goes (before its world).
class NavCursorFixture {
public:
    explicit NavCursorFixture(gdtest::GameWorld& world)
    {
        m_hotSpots = tPersistentRef<SLDefaultHotSpotsCLASS>(SLDefaultHotSpotsCLASS::Create());
        world.Add(m_hotSpots);
        for (ULONG i = 0; i < 3; ++i) {
            cursors[i] = AddCursor(world);
            tPersistentRef<SLHotSpotCLASS> hotSpot(SLHotSpotCLASS::Create());
            world.Add(hotSpot);
            hotSpot->GetHotSpotStash().SetCursorDbId(cursors[i], hotSpot.m_pObject);
            EXPECT_TRUE(m_hotSpots->SetHotSpotDbId(i, hotSpot->getID()));
        }
        m_cursors = tPersistentRef<SLDefaultCursorsCLASS>(SLDefaultCursorsCLASS::Create());
        world.Add(m_cursors);
        explorable = AddCursor(world);
        EXPECT_TRUE(m_cursors->SetCursorId(SLDefaultCursorsCLASS::Default_CursorExplorable, explorable));
        LoadNavCursorTable();
    }
    ~NavCursorFixture()
    {
        for (ULONG i = 0; i < 3; ++i)
            (void)m_hotSpots->SetHotSpotDbId(i, 0);
        (void)m_cursors->SetCursorId(SLDefaultCursorsCLASS::Default_CursorExplorable, 0);
        LoadNavCursorTable();
    }
    NavCursorFixture(const NavCursorFixture&) = delete;
    NavCursorFixture& operator=(const NavCursorFixture&) = delete;

    static QuorID AddCursor(gdtest::GameWorld& world)
    {
        tPersistentRef<SLCursorCLASS> cursor(SLCursorCLASS::Create());
        return world.Add(cursor);
    }

    std::array<QuorID, 3> cursors{};  // left, right, forward
    QuorID                explorable = 0;

private:
    tPersistentRef<SLDefaultHotSpotsCLASS> m_hotSpots;
    tPersistentRef<SLDefaultCursorsCLASS>  m_cursors;
};

}  // namespace navtest
