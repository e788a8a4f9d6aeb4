#pragma once

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class EngineContextCLASS;
class EngineElementCLASS;
class MessageListCLASS;
class SLAssetRefCLASS;
class SLAssetRefListCLASS;

// Starting an asset reference for an element that wants one played: the
// live engine asset reference of that game-data reference plays once more,
// or a new one is made (the flag goes to its constructor); either way its
// start and activation messages are posted, and it is answered. Null, with
// nothing posted, when there is nothing to start. The context's kernel host
// finds and makes them. Main thread only.
EngineElementCLASS* StartAssetRef(EngineContextCLASS& context, SLAssetRefCLASS* pRef, MessageListCLASS& list,
                                  Boolean bFlag);
// The asset reference (class 53) with the id.
EngineElementCLASS* StartAssetRefById(EngineContextCLASS& context, QuorID idRef, MessageListCLASS& list,
                                      Boolean bFlag);
// The list's first enabled asset reference.
EngineElementCLASS* StartAssetRefList(EngineContextCLASS& context, SLAssetRefListCLASS* pList,
                                      MessageListCLASS& list, Boolean bFlag);
