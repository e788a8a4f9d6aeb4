#include "gamedata/SLActionListCLASS.h"

#include "gamedata/GameDataRegistry.h"

SLActionListCLASS* SLActionListCLASS::Create()
{
    return SLNewObject<SLActionListCLASS>();
}
