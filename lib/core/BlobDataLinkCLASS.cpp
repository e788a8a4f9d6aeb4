/*
 * Holds the two functions the object database registers in process-wide pointers and forwards
 * holder creation and position sizing to them, with fallbacks while they are null.
 */
#include "lib/core/BlobDataLinkCLASS.h"

namespace {

BlobDataLinkCLASS::MakerFn  g_pfnMaker = nullptr;
BlobDataLinkCLASS::IDSizeFn g_pfnIDSize = nullptr;

constexpr ULONG ulDEFAULT_ID_SIZE = 4;

}  // namespace

void BlobDataLinkCLASS::Register(MakerFn pfnMaker, IDSizeFn pfnIDSize)
{
    g_pfnMaker = pfnMaker;
    g_pfnIDSize = pfnIDSize;
}

std::unique_ptr<BlobDataLinkCLASS> BlobDataLinkCLASS::Make(CQuorDatabase* pDatabase)
{
    // The database is checked here as well, so a maker is never called with a null one.
    if (g_pfnMaker == nullptr || pDatabase == nullptr)
        return nullptr;
    return g_pfnMaker(pDatabase);
}

ULONG BlobDataLinkCLASS::GetIDSize(CQuorStream* pStream)
{
    if (g_pfnIDSize == nullptr)
        return ulDEFAULT_ID_SIZE;
    return g_pfnIDSize(pStream);
}
