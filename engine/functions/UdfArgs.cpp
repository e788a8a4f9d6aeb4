/*
 * Fetches a script action's operands by position and resolves those that name variables, telling
 * the installed observer of each read first. The observer pointer is shared by all handlers.
 */
#include "engine/functions/UdfArgs.h"

#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLWorldSupport.h"

namespace {

UdfTraceCLASS* g_pTrace = nullptr;

}  // namespace

tContextUse<UdfTraceCLASS> UdfTraceCLASS::Install(UdfTraceCLASS* pTrace)
{
    // The token restores the previous observer, so nested installs must end in reverse order.
    return {g_pTrace, pTrace};
}

UdfTraceCLASS* UdfTraceCLASS::Get()
{
    return g_pTrace;
}

SLOperandCLASS qfReadUdfOperand(SLActionCLASS& action, ULONG ulIndex, UdfForm form)
{
    if (g_pTrace != nullptr)
        g_pTrace->OnRead(ulIndex, form);
    return action.GetFunctionArg(ulIndex);
}

SLVariableCLASS* qfReadUdfVariable(SLActionCLASS& action, ULONG ulIndex, UdfForm form)
{
    // The value is a variable's object id whatever kind the operand says.
    const ULONG ulId = qfReadUdfOperand(action, ulIndex, form).GetValue();
    return FindSLObject<SLVariableCLASS>(kSLVariableClass, ulId, nullptr);
}
