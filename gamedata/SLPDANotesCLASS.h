#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/tSLIdStoreCLASS.h"
#include "lib/containers/tSortedList.h"

class SLAssetRefCLASS;

// The notes the player holds in the PDA (class 88, dynamic database): the
// ids of the asset references that hold one note each, ascending (signed),
// mirrored in the id block (tag 102). Single-threaded.
class SLPDANotesCLASS final : public tSLIdStoreCLASS<LONG, tSortedList<LONG>, kSLPDANotesClass> {
public:
    // Null when no memory can be had within the budget.
    static SLPDANotesCLASS* Create();

    // Puts the reference's id at its sorted place; nothing for null.
    void AddAssetRef(const SLAssetRefCLASS* pAssetRef);
    // Removes the first entry with the reference's id; nothing for null.
    void RemoveAssetRef(const SLAssetRefCLASS* pAssetRef);
};
