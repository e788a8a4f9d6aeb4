/*
 * Changes a record's enabled state, marking it only when the value really differs, and tests that
 * mark together with the signed order of the keys.
 */
#include "engine/app/EnableRecordCLASS.h"

#include "lib/core/AssertFailed.h"

void EnableRecordCLASS::SetEnabled(Boolean bEnabled)
{
    const BYTE byEnabled = bEnabled ? 1 : 0;
    if (byEnabled == m_byEnabled)
        return;
    m_byEnabled = byEnabled;
    m_byChanged = 1;
}

Boolean EnableRecordCLASS::Test()
{
    // Key -5 must sort below 7; compared unsigned it would be the greater.
    EnableRecordCLASS low(1, QuorID(-5), TRUE), high(2, 7, FALSE);
    EnableRecordCLASS same = low;
    same.SetEnabled(TRUE);
    Boolean bOk = !same.IsChanged() && IsGreater(high, low) && !IsGreater(low, high) && IsEqual(low, same);
    same.SetEnabled(FALSE);
    bOk = bOk && same.IsChanged() && !same.IsEnabled();
    // Returning to the first state must not clear the mark.
    same.SetEnabled(TRUE);
    bOk = bOk && same.IsChanged();
    if (!bOk)
        AssertFailed("EnableRecordCLASS order and change flag", __FILE__, __LINE__);
    return bOk;
}
