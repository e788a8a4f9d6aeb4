/*
 * Refuses every window with a reason, so only headless runs start.
 */
#include "apps/skyloom/WindowBackendsCLASS.h"

bool qfOpenWindowBackends(WindowBackendsCLASS& /*backends*/, std::string& error)
{
    error = "this build has no window system (use --headless)";
    return false;
}
