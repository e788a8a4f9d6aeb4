#include "gamedata/SLAssetRefListCLASS.h"

#include "lib/objectdb/CQuorError.h"

SLAssetRefListCLASS* SLAssetRefListCLASS::Create()
{
    try {
        return new SLAssetRefListCLASS();
    } catch (...) {
        return nullptr;
    }
}

SLAssetRefCLASS* SLAssetRefListCLASS::GetFirstAssetRef()
{
    const Boolean    fHadIterator = m_list.HasIterator();
    ULONG            ulSaved = ulITEM_NOT_FOUND;
    SLAssetRefCLASS* pFirst = nullptr;
    try {
        if (m_list.IsEmpty() || (!fHadIterator && !m_list.CreateIterator()))
            return nullptr;
        ulSaved = m_list.GetCurrIndex();
        // Reading by position puts the current element back.
        pFirst = m_list.GetAtPos(0);
        if (pFirst != nullptr)
            pFirst->addRef();
    } catch (const CQuorError&) {
        // A damaged list or element (the object database has reported it):
        // no first reference, and the list stands where it stood.
        pFirst = nullptr;
        if (fHadIterator) {
            try {
                m_list.SetCurrIndex(ulSaved);
            } catch (const CQuorError&) {
                m_list.ClearCurr();
            }
        }
    }
    if (!fHadIterator)
        m_list.DeleteIterator();
    return pFirst;
}
