/*
 * Keeps one counted asset reference for a tool. Take swaps it for another, Drop posts the removal
 * and stop before releasing it, and the destructor releases without posting.
 */
#include "engine/screens/EngineToolAssetCLASS.h"

#include <utility>

#include "engine/kernel/EngineAssetStart.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"

EngineToolAssetCLASS::~EngineToolAssetCLASS()
{
    m_Release();
}

void EngineToolAssetCLASS::Take(EngineContextCLASS& context, QuorID idAsset, MessageListCLASS& list)
{
    auto* pRef = idAsset != 0 ? dynamic_cast<EngineAssetRefCLASS*>(StartAssetRefById(context, idAsset, list, FALSE)) : nullptr;
    // Counted before the old reference is released, so taking the asset already held cannot give
    // up its last count in between.
    if (pRef != nullptr)
        pRef->AddRef();
    m_Release();
    m_pRef = pRef;
}

void EngineToolAssetCLASS::Drop(MessageListCLASS& list)
{
    if (m_pRef == nullptr)
        return;
    list.PostType1Message(m_pRef);
    list.PostType13Message(m_pRef);
    m_Release();
}

MediaCLASS* EngineToolAssetCLASS::GetMedia() const
{
    return m_pRef != nullptr ? m_pRef->GetMedia() : nullptr;
}

BitImageCLASS* EngineToolAssetCLASS::GetStill() const
{
    return m_pRef != nullptr ? m_pRef->GetBitImage() : nullptr;
}

void EngineToolAssetCLASS::m_Release()
{
    if (m_pRef != nullptr)
        std::exchange(m_pRef, nullptr)->Release();
}
