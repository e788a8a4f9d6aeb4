// The interaction services' character views and explorables.

#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/interact/EngineExplorableCLASS.h"
#include "engine/interact/EngineInteractionServicesCLASS.h"

// Any non-zero bArrival reaches the view as exactly 1.
EngineElementCLASS* EngineInteractionServicesCLASS::CreateCharView(SLCharViewCLASS& charView, Boolean bArrival)
{
    return new EngineCharViewCLASS(Context(), &charView, bArrival ? 1 : 0);
}

// Each call makes a new element, even for an explorable that already has one.
EngineElementCLASS* EngineInteractionServicesCLASS::CreateExplorable(SLExplorableCLASS& explorable)
{
    return new EngineExplorableCLASS(Context(), &explorable);
}
