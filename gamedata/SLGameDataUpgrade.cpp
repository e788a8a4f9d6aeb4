// The format upgrades that run when an older game database opens.

#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLObjectLoaderCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorError.h"
#include "lib/persist/tPersistentRef.h"

namespace {

// The title: the first object of its class in the static database.
SLTitleCLASS* FindTitle(SLGameDataCLASS& gameData)
{
    if (!gameData.IsStaticDbOpen())
        return nullptr;
    SLObjectLoaderCLASS scan(kSLTitleClass, &gameData);
    CQuorPersist*       object = scan.GetObject();
    auto*               title = dynamic_cast<SLTitleCLASS*>(object);
    if (object != nullptr && title == nullptr)
        object->release();
    return title;
}

}  // namespace

void SLGameDataCLASS::m_HookNodesToTitle()
{
    tPersistentRef<SLTitleCLASS> title(FindTitle(*this));
    if (title.m_pObject == nullptr)
        return;
    SLObjectLoaderCLASS scan(kSLNodeClass, this);
    for (scan.First(); scan.IsLoaded(); scan.Next()) {
        CQuorPersist*               object = scan.GetObject();
        tPersistentRef<SLNodeCLASS> node(dynamic_cast<SLNodeCLASS*>(object));
        if (node.m_pObject == nullptr) {
            if (object != nullptr)
                object->release();
            continue;
        }
        Boolean hooked = FALSE;
        try {
            hooked = HookSLObject(node.m_pObject, title.m_pObject, -1);
        } catch (const CQuorError&) {
            // A damaged node list: reported as a refused hook.
        }
        if (!hooked)
            AssertFailed("HookSLObject(pNode,pTitle)", __FILE__, __LINE__);
    }
}

void SLGameDataCLASS::m_AddInventoryVariable()
{
    // Without a title the variable would belong to nothing: none is added.
    tPersistentRef<SLTitleCLASS> title(FindTitle(*this));
    if (title.m_pObject == nullptr)
        return;
    tPersistentRef<SLVariableCLASS> variable(SLVariableCLASS::Create());
    if (variable.m_pObject == nullptr)
        return;
    variable->SetVariableType(SLVariableCLASS::VType_Inventory);
    variable->SetName("CurrInventory");
    if (!AddToDatabase(variable.m_pObject))
        return;
    title->SetCurrInventoryDbId(variable->getID());
    // The title is written now, with the dynamic file's upgrade: a title
    // left unwritten would lose the variable for good.
    CommitStaticDb(FALSE);
}
