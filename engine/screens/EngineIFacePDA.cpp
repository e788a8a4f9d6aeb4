#include "engine/screens/EngineIFacePDA.h"

LONG EngineIFacePDA::GetCurrentNode()
{
    return 0;
}
