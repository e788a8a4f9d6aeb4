#include "engine/screens/LayoutFunctions.h"

#include "engine/present/EngineInterimContext.h"
#include "engine/screens/EngineIFaceLayoutCLASS.h"

// TODO(53): both take the context of the action that runs them.
void AddIFLExceptImpl(ULONG ulLayoutId, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceLayoutCLASS::AddException(EngineInterimContext(), QuorID(ulLayoutId));
}

void ClearIFLExceptImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceLayoutCLASS::ClearExceptions(EngineInterimContext());
}
