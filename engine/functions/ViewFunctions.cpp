#include "engine/functions/ViewFunctions.h"

#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLVariableCLASS.h"

void RegViewSpecialImpl(SLVariableCLASS* pVariable, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineViewCLASS::RegViewSpecial(pVariable);
}

void RegViewStateImpl(SLVariableCLASS* pVariable, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    if (pVariable != nullptr)
        pVariable->SetChar(0, nullptr);
    EngineViewCLASS::RegViewState(pVariable);
}
