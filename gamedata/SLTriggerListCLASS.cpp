/*
 * Creates empty trigger lists, turning any exception on the way into null.
 */
#include "gamedata/SLTriggerListCLASS.h"

SLTriggerListCLASS* SLTriggerListCLASS::Create()
{
    try {
        return new SLTriggerListCLASS();
    } catch (...) {
        return nullptr;
    }
}
