/*
 * Passes mouse questions and settings on to the host's windowing service and translates between
 * its three mouse parameters and a speed level from 1 to 9. SetSpeed picks a table row and
 * GetSpeed finds the level again from the values, so the table and the comparisons must change
 * together.
 */
#include "lib/platform/MouseCLASS.h"

#include "host/Host.h"
#include "lib/core/AssertFailed.h"
#include "lib/platform/WindowCLASS.h"

namespace {

// First threshold, second threshold and acceleration of the levels 1 to 9.
constexpr int kSpeedRows[9][3] = {
    {0, 0, 0},
    {10, 0, 1},
    {6, 0, 1},
    {1, 0, 1},
    {0, 0, 1},
    {6, 12, 2},
    {6, 7, 2},
    {1, 1, 2},
    {0, 0, 2},
};

}  // namespace

INT MouseCLASS::GetButtonCount() const
{
    return host::GetWindowing().GetSystemMetrics(host::SM_CMOUSEBUTTONS);
}

Boolean MouseCLASS::IsPresent() const
{
    return host::GetWindowing().GetSystemMetrics(host::SM_MOUSEPRESENT) != 0;
}

MilliSecCLASS MouseCLASS::GetDoubleClickTime() const
{
    return MilliSecCLASS(host::GetWindowing().GetDoubleClickTime());
}

Boolean MouseCLASS::SetDoubleClickTime(const MilliSecCLASS& msTime)
{
    // A time of zero is raised to 1 millisecond before it reaches the host.
    return host::GetWindowing().SetDoubleClickTime(msTime.Get() == 0 ? 1 : msTime.Get());
}

INT MouseCLASS::GetSpeed() const
{
    // When the parameters cannot be read, the middle level 5 is reported.
    int values[3] = {};
    if (!host::GetWindowing().GetMouseParams(values))
        return 5;
    const int t = values[0];
    const int u = values[1];
    const int accel = values[2];
    if (accel < 1)
        return 1;
    // With acceleration 1 only the first threshold decides: 6 gives level 3, and 0 gives level 5.
    if (accel == 1)
        return t >= 10 ? 2 : t >= 6 ? 3
                         : t >= 1   ? 4
                                    : 5;
    // From acceleration 2 on only the second threshold decides, so the row {6, 12, 2} reads back
    // as level 6 and {6, 7, 2} as level 7.
    return u >= 12 ? 6 : u >= 7 ? 7
                     : u >= 1   ? 8
                                : 9;
}

Boolean MouseCLASS::SetSpeed(INT iLevel)
{
    // Levels of 0 or less use the row of level 1, but levels above 9 use row 4, which is level 5,
    // not level 9.
    const INT iRow = iLevel <= 0 ? 0 : iLevel > 9 ? 4
                                                  : iLevel - 1;
    return host::GetWindowing().SetMouseParams(kSpeedRows[iRow]);
}

WindowCLASS* MouseCLASS::GetCapture() const
{
    return WindowCLASS::GetCapture();
}

void MouseCLASS::SetCapture(WindowCLASS* pWindow)
{
    if (pWindow != nullptr)
        pWindow->SetCapture();
}

void MouseCLASS::ReleaseCapture()
{
    host::GetWindowing().ReleaseCapture();
}

Boolean MouseCLASS::Test()
{
    // The current parameters are kept here and put back after the speed checks, which overwrite
    // them.
    int saved[3] = {};
    host::GetWindowing().GetMouseParams(saved);
    for (INT i = 1; i <= 9; ++i) {
        SetSpeed(i);
        SL_ASSERT(GetSpeed() == i);
    }
    SetSpeed(0);
    SL_ASSERT(GetSpeed() == 1);
    SetSpeed(10);
    SL_ASSERT(GetSpeed() == 5);
    host::GetWindowing().SetMouseParams(saved);
    SL_ASSERT(GetButtonCount() == 3 && IsPresent());
    const MilliSecCLASS msSaved = GetDoubleClickTime();
    SetDoubleClickTime(MilliSecCLASS(0));
    SL_ASSERT(GetDoubleClickTime() == MilliSecCLASS(1));
    SetDoubleClickTime(msSaved);
    return TRUE;
}
