/*
 * Checks what GetNavCursorId answers for known slots, unused slots and a huge index once
 * LoadNavCursorTable has run against filled, emptied and absent default objects. The fixture loads
 * the table when built and reloads it when destroyed, so its scope decides which state the lookups
 * see.
 */
#include <gtest/gtest.h>

#include "engine/app/NavCursorTable.h"
#include "tests/engine/NavCursorFixture.h"

namespace {

TEST(NavCursorTable, FilledFromTheDefaultHotSpotsAndCursors)
{
    gdtest::GameWorld world;
    {
        navtest::NavCursorFixture fixture(world);
        struct Case {
            ULONG  index;
            QuorID expected;
        };
        const Case cases[] = {
            {NavCursor_Left, fixture.cursors[0]},
            {NavCursor_Right, fixture.cursors[1]},
            {NavCursor_Forward, fixture.cursors[2]},
            {NavCursor_Down, 0},  // no default names a cursor for it
            {4, 0},
            {5, 0},
            {NavCursor_Explorable, fixture.explorable},
            {7, 0},
            {0xFFFFFFFF, 0},
        };
        for (const Case& k : cases)
            EXPECT_EQ(GetNavCursorId(k.index), k.expected) << k.index;
    }
    // Default objects without entries leave the table empty.
    for (ULONG i = 0; i < 8; ++i)
        EXPECT_EQ(GetNavCursorId(i), 0U) << i;
}

TEST(NavCursorTable, MissingDefaultObjectsLeaveTheEntriesZero)
{
    gdtest::GameWorld world;
    // The world holds no default objects, so the load itself must cope with finding neither.
    LoadNavCursorTable();
    for (ULONG i = 0; i < 8; ++i)
        EXPECT_EQ(GetNavCursorId(i), 0U) << i;
}

}  // namespace
