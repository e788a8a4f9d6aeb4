// The presentation services' making of the inventory panel.
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"

EngineElementCLASS* EnginePresentationServicesCLASS::CreateInventoryPanel(Boolean bNoRolloverShow)
{
    return new EngineInventoryPanelCLASS(Context(), EngineInventoryPanelCLASS::rcPANEL, bNoRolloverShow);
}
