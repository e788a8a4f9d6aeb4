/*
 * Brackets the base tool's start and stop with the asset's hold: taken after the base start,
 * dropped after the base stop.
 */
#include "engine/screens/EngineSelAssetInvCLASS.h"

void EngineSelAssetInvCLASS::Start(MessageType12CLASS& msg, MessageListCLASS& list)
{
    EngineSelInvCLASS::Start(msg, list);
    EngineToolSupport::StartAndHold(Context(), GetAssetId(), m_pAsset, list);
}

void EngineSelAssetInvCLASS::Stop(MessageType13CLASS& msg, MessageListCLASS& list)
{
    EngineSelInvCLASS::Stop(msg, list);
    EngineToolSupport::StopAndDrop(m_pAsset, list);
}
