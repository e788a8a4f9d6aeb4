#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/tSLIdStoreCLASS.h"
#include "lib/containers/tLinkedList.h"

class SLAssetRefCLASS;

// One of the player's e-mail lists (dynamic database): asset-reference ids
// in the order they were added, mirrored in the list's id block (tag 102).
// The inbox (class 90), the read list (91) and the pending list (92) are
// built alike. Single-threaded.
template <LONG kClassID>
class tSLEmailListCLASS final : public tSLIdStoreCLASS<LONG, tLinkedList<LONG>, kClassID> {
public:
    // Null when no memory can be had within the budget.
    static tSLEmailListCLASS* Create();

    // Appends the reference's id; nothing for null.
    void AddAssetRef(const SLAssetRefCLASS* pAssetRef);
    // Removes the first entry with the reference's id; nothing for null.
    void RemoveAssetRef(const SLAssetRefCLASS* pAssetRef);
};

using SLEmailCLASS = tSLEmailListCLASS<kSLEmailClass>;
using SLEmailReadCLASS = tSLEmailListCLASS<kSLEmailReadClass>;
using SLEmailPendingCLASS = tSLEmailListCLASS<kSLEmailPendingClass>;

extern template class tSLEmailListCLASS<kSLEmailClass>;
extern template class tSLEmailListCLASS<kSLEmailReadClass>;
extern template class tSLEmailListCLASS<kSLEmailPendingClass>;
