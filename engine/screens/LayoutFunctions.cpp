/*
 * Passes two script calls on to EngineIFaceLayoutCLASS with their context; the list and action
 * parameters go unused.
 */
#include "engine/screens/LayoutFunctions.h"

#include "engine/screens/EngineIFaceLayoutCLASS.h"

void AddIFLExceptImpl(ULONG ulLayoutId, EngineContextCLASS& context, MessageListCLASS& /*list*/,
                      SLActionCLASS& /*action*/)
{
    EngineIFaceLayoutCLASS::AddException(context, QuorID(ulLayoutId));
}

void ClearIFLExceptImpl(EngineContextCLASS& context, MessageListCLASS& /*list*/, SLActionCLASS& /*action*/)
{
    EngineIFaceLayoutCLASS::ClearExceptions(context);
}
