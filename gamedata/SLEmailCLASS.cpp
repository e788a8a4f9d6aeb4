/*
 * Adds and removes asset references in the e-mail lists and the PDA notes. Each keeps only the
 * reference's id, and each change edits the list first and then refreshes the stored block from
 * it. The e-mail lists append at the end, while the notes leave the place to their own list type.
 */
#include "gamedata/SLEmailCLASS.h"

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"

template <LONG kClassID>
tSLEmailListCLASS<kClassID>* tSLEmailListCLASS<kClassID>::Create()
{
    return SLNewObject<tSLEmailListCLASS>();
}

template <LONG kClassID>
void tSLEmailListCLASS<kClassID>::AddAssetRef(const SLAssetRefCLASS* pAssetRef)
{
    if (pAssetRef == nullptr)
        return;
    this->GetStashList().InsertLast(LONG(pAssetRef->getID()));
    this->UpdateStore();
}

template <LONG kClassID>
void tSLEmailListCLASS<kClassID>::RemoveAssetRef(const SLAssetRefCLASS* pAssetRef)
{
    if (pAssetRef == nullptr)
        return;
    this->GetStashList().Delete(LONG(pAssetRef->getID()));
    this->UpdateStore();
}

// The header declares these instantiations extern, so a further list class needs a line in both
// places, or its members will not link.
template class tSLEmailListCLASS<kSLEmailClass>;
template class tSLEmailListCLASS<kSLEmailReadClass>;
template class tSLEmailListCLASS<kSLEmailPendingClass>;

SLPDANotesCLASS* SLPDANotesCLASS::Create()
{
    return SLNewObject<SLPDANotesCLASS>();
}

void SLPDANotesCLASS::AddAssetRef(const SLAssetRefCLASS* pAssetRef)
{
    if (pAssetRef == nullptr)
        return;
    GetStashList().Add(LONG(pAssetRef->getID()));
    UpdateStore();
}

void SLPDANotesCLASS::RemoveAssetRef(const SLAssetRefCLASS* pAssetRef)
{
    if (pAssetRef == nullptr)
        return;
    GetStashList().Delete(LONG(pAssetRef->getID()));
    UpdateStore();
}
