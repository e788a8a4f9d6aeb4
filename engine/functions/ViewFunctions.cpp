/*
 * Forwards two script calls to the view class, passing the variable on even when it is null.
 */
#include "engine/functions/ViewFunctions.h"

#include "engine/present/EngineViewCLASS.h"
#include "gamedata/SLVariableCLASS.h"

void RegViewSpecialImpl(SLVariableCLASS* pVariable, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                        SLActionCLASS& /*action*/)
{
    EngineViewCLASS::RegViewSpecial(context, pVariable);
}

void RegViewStateImpl(SLVariableCLASS* pVariable, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                      SLActionCLASS& /*action*/)
{
    // Must come before the registration, or it would overwrite whatever RegViewState stores there.
    if (pVariable != nullptr)
        pVariable->SetChar(0, nullptr);
    EngineViewCLASS::RegViewState(context, pVariable);
}
