/*
 * Makes the icon elements over the services' own context and passes requests that name an icon by
 * id to the enable and select steps.
 */
#include "engine/interact/EngineActionIconCLASS.h"
#include "engine/interact/EngineEmotionIconCLASS.h"
#include "engine/interact/EngineEvidenceIconCLASS.h"
#include "engine/interact/EngineIdeaIconCLASS.h"
#include "engine/interact/EngineInteractionServicesCLASS.h"
#include "engine/interact/EngineRectIconCLASS.h"
#include "gamedata/SLIconCLASS.h"

EngineElementCLASS* EngineInteractionServicesCLASS::CreateActionIcon(SLIconCLASS& icon)
{
    return new EngineActionIconCLASS(Context(), &icon);
}

EngineElementCLASS* EngineInteractionServicesCLASS::CreateEmotionIcon(SLIconCLASS& icon)
{
    return new EngineEmotionIconCLASS(Context(), &icon);
}

EngineElementCLASS* EngineInteractionServicesCLASS::CreateEvidenceIcon(SLIconCLASS& icon)
{
    // Kit state 0 keeps the icon out of the inventory layer in EngineIconCLASS::GetLayer.
    return new EngineEvidenceIconCLASS(Context(), &icon, 0);
}

// The services pass themselves along as the enable step's objects, through which the step can
// reach the other CreateIdeaIcon overload.
void EngineInteractionServicesCLASS::CreateIdeaIcon(SLActionCLASS& /*action*/, QuorID id, MessageListCLASS& list)
{
    EnableIdeaIcon(Context(), id, list, *this);
}

void EngineInteractionServicesCLASS::RemoveEvidenceIcon(SLIconCLASS& icon, MessageListCLASS& list)
{
    SelectEvidenceIcon(Context(), icon.getID(), list);
}

// Only the id is passed on, so the step does not depend on this particular data object.
void EngineInteractionServicesCLASS::RemoveIdeaIcon(SLIconCLASS& icon, MessageListCLASS& list)
{
    SelectIdeaIcon(Context(), icon.getID(), list);
}

EngineElementCLASS* EngineInteractionServicesCLASS::CreateRectIcon()
{
    return new EngineRectIconCLASS(Context());
}

// The icon can be dragged from the start, since its constructor sets the pick-up flag.
EngineElementCLASS* EngineInteractionServicesCLASS::CreateIdeaIcon(SLIconCLASS& icon)
{
    return new EngineIdeaIconCLASS(Context(), &icon);
}
