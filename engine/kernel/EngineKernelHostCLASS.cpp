/*
 * Answers the first entry of an asset reference list through an iterator, without testing any
 * enable state.
 */
#include "engine/kernel/EngineKernelHostCLASS.h"

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "lib/persist/tDbListIterator.h"

SLAssetRefCLASS* EngineKernelHostCLASS::FirstEnabledAssetRef(SLAssetRefListCLASS& list)
{
    tDbListIterator<SLAssetRefCLASS> it(&list.GetStashList());
    return it.First();
}
