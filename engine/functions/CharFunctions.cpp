// The script function bodies of characters.

#include "engine/functions/IconFunctions.h"
#include "engine/interact/EngineCharViewCLASS.h"

void CharTeleportImpl(const SLEventKindCLASS& horizontal, const SLEventKindCLASS& vertical, ULONG ulNode,
                      ULONG ulLocation, ULONG ulViewPoint, ULONG ulView, EngineContextCLASS& context,
                      MessageListCLASS& list, SLActionCLASS& action)
{
    // The four plain numbers become ids in the order node, location, view point, view. All are
    // ULONG, so two swapped arguments would still compile and name the wrong objects.
    EngineCharViewCLASS::Teleport(context, horizontal, vertical, QuorID(ulNode), QuorID(ulLocation), QuorID(ulViewPoint),
                                  QuorID(ulView), list, action);
}
