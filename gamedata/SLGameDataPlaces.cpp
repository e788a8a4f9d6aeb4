#include "gamedata/SLGameDataCLASS.h"

#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTitleCLASS.h"

Boolean SLGameDataCLASS::HookSLObject(SLNodeCLASS* pNode, SLTitleCLASS* pTitle, LONG lIndex)
{
    if (pNode == nullptr || pTitle == nullptr)
        return FALSE;
    tStashList<SLNodeCLASS>& nodes = pTitle->GetStashList();
    if (nodes.GetPartRef().findID(pNode->getID()) >= 0)
        return FALSE;
    if (lIndex < 0 || ULONG(lIndex) >= nodes.GetCount())
        return nodes.Add(pNode);
    return nodes.CreateIterator() && nodes.InsertAt(ULONG(lIndex), pNode);
}
