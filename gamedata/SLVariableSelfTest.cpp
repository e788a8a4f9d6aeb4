// The variable's self-test: variables of each kind added to a title, the
// databases closed and opened again, everything read back.

#include "gamedata/SLVariableCLASS.h"

#include <array>
#include <cstring>

#include "gamedata/SelfTestReopen.h"
#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/persist/PersistentListCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The names stand in the same order as the variables made in the test, so one index serves both
// arrays.
constexpr std::array<const CHAR*, 15> kNames = {"VarChar", "VarUChar", "VarByte", "VarBool", "VarShort",
                                                "VarUShort", "VarWord", "VarInt", "VarUInt", "VarLong",
                                                "VarULong", "VarDword", "VarStr", "VarBlob", "VarPerList"};
// The six variables the test names and adds, by their place in kNames.
enum : std::size_t { kChar = 0,
                     kBool = 3,
                     kLong = 9,
                     kStr = 12,
                     kBlob = 13,
                     kPerList = 14 };
// Every loop that names, adds, checks or removes variables runs over these six places; the other
// nine variables are only created.
constexpr std::array<std::size_t, 6> kAdded = {kChar, kBool, kLong, kStr, kBlob, kPerList};

}  // namespace

// Writes a title with six variables, reopens the databases and reads everything back by ID, then
// removes what it added. It needs a current container and returns FALSE at once without one.
Boolean SLVariableCLASS::Test()
{
    SLGameDataCLASS* const pGameData = SLGameDataCLASS::GetCurrent();
    if (pGameData == nullptr)
        return FALSE;

    const CHAR     cData = 'd';
    const ULONG    bData = 1;
    // Too large for 16 bits, so a value cut to a short on its way through the file would not
    // compare equal.
    const LONG     lData = 100000;
    const StrCLASS scData("str, baby");
    const ULONG    ulBlobData = 32000;

    // Only IDs outlive the block below; they are all the second half has for finding the objects
    // again. Places not in kAdded stay 0.
    std::array<QuorID, kNames.size()> aidVariables{};
    QuorID                            nidTitle = 0;
    QuorID                            nidPerList = 0;
    {
        // The references live in this inner block so that they are gone before the databases are
        // reopened, and the later checks work on objects looked up anew.
        tPersistentRef<SLTitleCLASS>                    title(SLTitleCLASS::Create());
        std::array<tPersistentRef<SLVariableCLASS>, 15> variables;
        for (auto& variable : variables)
            variable.m_pObject = SLVariableCLASS::Create();
        tPersistentRef<SLBlobCLASS>         blob(SLBlobCLASS::Create());
        tPersistentRef<PersistentListCLASS> list(PersistentListCLASS::Create());
        for (const auto& variable : variables)
            if (variable.m_pObject == nullptr)
                return FALSE;
        // All objects are checked before the first is added, so a failed creation returns with
        // nothing of the title in the database.
        if (title.m_pObject == nullptr || blob.m_pObject == nullptr || list.m_pObject == nullptr ||
            !blob->SetBlobData(&ulBlobData, sizeof ulBlobData))
            return FALSE;

        title->SetName("title", pGameData);
        variables[kChar]->SetChar(cData, pGameData);
        variables[kBool]->SetBool(bData, pGameData);
        variables[kLong]->SetLong(lData, pGameData);
        variables[kStr]->SetStr(scData, pGameData);
        for (const std::size_t i : kAdded)
            variables[i]->SetName(kNames[i]);

        // The title goes in first because its ID is noted for the later lookup and it is the owner
        // passed for each variable.
        SL_ASSERT(pGameData->AddToDatabase(title.m_pObject));
        nidTitle = title->getID();
        for (const std::size_t i : kAdded) {
            SL_ASSERT(pGameData->AddSLObject(variables[i].m_pObject, title.m_pObject));
            aidVariables[i] = variables[i]->getID();
        }
        // The test never sets a blob or list value itself: the variable is passed as the owner,
        // and the checks after the reopening expect the add to have left the object's ID in it.
        SL_ASSERT(pGameData->AddSLObject(blob.m_pObject, variables[kBlob].m_pObject));
        SL_ASSERT(pGameData->AddSLObject(list.m_pObject, variables[kPerList].m_pObject));
        nidPerList = list->getID();
    }

    if (!qfReopenForSelfTest(*pGameData))
        return FALSE;

    std::array<tPersistentRef<SLVariableCLASS>, 15> variables;
    for (const std::size_t i : kAdded) {
        variables[i].m_pObject = FindSLObject<SLVariableCLASS>(kSLVariableClass, aidVariables[i], pGameData);
        SL_ASSERT(variables[i].m_pObject != nullptr);
        // The lines below dereference the pointer, so a failed lookup ends the test here.
        if (variables[i].m_pObject == nullptr)
            return FALSE;
        SL_ASSERT(variables[i]->GetName() == kNames[i]);
        // The lookup goes through the stored owner class and ID, so this checks both fields of the
        // record.
        tPersistentRef<CQuorPersist> pObject(variables[i]->GetOwner(pGameData));
        SL_ASSERT(pObject.m_pObject != nullptr && pObject->getID() == nidTitle);
    }
    SL_ASSERT(variables[kChar]->GetChar() == cData);
    SL_ASSERT(variables[kBool]->GetBool() == bData);
    SL_ASSERT(variables[kLong]->GetLong() == lData);
    SL_ASSERT(variables[kStr]->GetStr(pGameData) == scData);
    {
        tPersistentRef<SLBlobCLASS> blob(variables[kBlob]->GetBlob(pGameData));
        ULONG                       ulRead = 0;
        const void*                 pulBlobData = blob.m_pObject ? blob->GetBlobData() : nullptr;
        // ulRead stays 0 when the blob is missing or has another size, so the one comparison with
        // 32000 below catches these cases as well as wrong contents.
        if (pulBlobData != nullptr && blob->GetBlobSize() == sizeof ulRead)
            std::memcpy(&ulRead, pulBlobData, sizeof ulRead);
        SL_ASSERT(ulRead == ulBlobData);
        tPersistentRef<PersistentListCLASS> pPerList(variables[kPerList]->GetPersistentList(pGameData));
        SL_ASSERT(pPerList.m_pObject != nullptr && pPerList->getID() == nidPerList);
    }

    for (const std::size_t i : kAdded) {
        // Clearing comes before removal because the type and value are what lead to the owned
        // string, blob or list; the other three variables just become Boolean 0.
        variables[i]->ClearValue(pGameData);
        pGameData->RemoveFromDatabase(variables[i].m_pObject);
    }
    tPersistentRef<SLTitleCLASS> title(FindSLObject<SLTitleCLASS>(kSLTitleClass, nidTitle, pGameData));
    SL_ASSERT(title.m_pObject != nullptr && title->GetName(pGameData) == "title");
    pGameData->RemoveFromDatabase(title.m_pObject);
    SL_ASSERT(pGameData->Commit(FALSE));
    return TRUE;
}
