#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/tSLListCLASS.h"

// The asset references of one owner, in order (class 54, static database):
// a view's movie, a cursor's images, an icon's pictures. The references may
// stand in several lists; the owner keeps the list's id. Made by Create or
// by the registry when read; counted. Single-threaded.
class SLAssetRefListCLASS final : public tSLListCLASS<SLAssetRefCLASS, kSLAssetRefListClass> {
public:
    // Null when no memory can be had within the budget.
    static SLAssetRefListCLASS* Create();

    // The first reference with one reference for the caller; null when the
    // list is empty. The list's current element stays where it was.
    SLAssetRefCLASS* GetFirstAssetRef();
};
