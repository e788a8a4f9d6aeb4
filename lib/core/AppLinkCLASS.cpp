/*
 * Holds one process-wide application pointer that Register replaces without deleting.
 */
#include "lib/core/AppLinkCLASS.h"

namespace {
AppLinkCLASS* g_pApp = nullptr;
}

AppLinkCLASS* AppLinkCLASS::Get()
{
    return g_pApp;
}

void AppLinkCLASS::Register(AppLinkCLASS* pApp)
{
    g_pApp = pApp;
}
