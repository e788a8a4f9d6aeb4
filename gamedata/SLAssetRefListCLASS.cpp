/*
 * Creates the list without letting an exception out, and lends its first element with a counted
 * reference, working through the list's iterator.
 */
#include "gamedata/SLAssetRefListCLASS.h"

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
    if (m_list.IsEmpty())
        return nullptr;
    const Boolean fHadIterator = m_list.HasIterator();
    if (!fHadIterator && !m_list.CreateIterator())
        return nullptr;
    // Reading by position puts the current element back.
    SLAssetRefCLASS* pFirst = m_list.GetAtPos(0);
    if (pFirst != nullptr)
        pFirst->addRef();
    // An iterator that was there before the call is left in place.
    if (!fHadIterator)
        m_list.DeleteIterator();
    return pFirst;
}
