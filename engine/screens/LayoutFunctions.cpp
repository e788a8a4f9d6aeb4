#include "engine/screens/LayoutFunctions.h"

#include "engine/screens/EngineIFaceLayoutCLASS.h"

void AddIFLExceptImpl(ULONG ulLayoutId, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceLayoutCLASS::AddException(QuorID(ulLayoutId));
}

void ClearIFLExceptImpl(MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceLayoutCLASS::ClearExceptions();
}
