// The format upgrades that need the title, node and variable classes.

#include "gamedata/SLGameDataCLASS.h"

void SLGameDataCLASS::m_HookNodesToTitle()
{
    // TODO(14): hook every node to the title once the place classes land.
}

void SLGameDataCLASS::m_AddInventoryVariable()
{
    // TODO(14): add the "CurrInventory" variable once variables land.
}
