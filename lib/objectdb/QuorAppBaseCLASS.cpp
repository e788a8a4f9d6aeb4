#include "lib/objectdb/QuorAppBaseCLASS.h"

#include "lib/objectdb/QuorAppCLASS.h"
#include "lib/objectdb/QuorMemory.h"

namespace {
QuorAppBaseCLASS* gApp = nullptr;

// The engine layer that stands in while the program registers none.
QuorAppCLASS& BuiltInApp()
{
    static QuorAppCLASS builtIn;
    return builtIn;
}

// The stand-in is made when the program starts, as an application is:
// making it sets the memory budget, which must not undo a budget the
// program sets before its first database.
[[maybe_unused]] const QuorAppCLASS& gBuiltInAtStart = BuiltInApp();

int versionSlot(ULONG version)
{
    switch (version) {
    case 0x200: return 0;
    case 0x300: return 1;
    case 0x301: return 2;
    case 0x400: return 3;
    case 0x500: return 4;
    case 0x501: return 5;
    default: return -1;
    }
}
}  // namespace

QuorAppBaseCLASS* QuorGetApp()
{
    return gApp != nullptr ? gApp : &BuiltInApp();
}

void QuorSetApp(QuorAppBaseCLASS* app)
{
    gApp = app;
}

QuorAppBaseCLASS::QuorAppBaseCLASS()
{
    QuorInstallNewHandler();
}

QuorAppBaseCLASS::~QuorAppBaseCLASS()
{
    if (gApp == this)
        gApp = nullptr;
}

CQuorFileFormat* QuorAppBaseCLASS::makeFileFormat(CQuorStream*, Boolean, ULONG version, ULONG kind)
{
    const int slot = versionSlot(version);
    if (slot < 0)
        return nullptr;
    // Kinds 0 and 8 share one descriptor of kind 8 per version; any other
    // kind has a second descriptor per version, set to the requested kind.
    const Boolean                     engineKind = kind == 0 || kind == 8;
    std::unique_ptr<CQuorFileFormat>& format = m_formats[slot][engineKind ? 0 : 1];
    const ULONG                       wantedKind = engineKind ? (getFileKind(nullptr) == 8 ? 8 : kind) : kind;
    if (!format)
        format = std::make_unique<CQuorFileFormat>(wantedKind, version);
    else if (!engineKind)
        format->fKind = kind;
    return format.get();
}

Boolean QuorAppBaseCLASS::purgeMemory(LLONG bytes)
{
    return QuorPurgeMemory(bytes);
}
