#include "tools/titlewriter/ToolScreens.h"

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLOperandCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"

namespace titlewriter {

namespace {

// The camera item's picture in the inventory row and the viewfinder.
const RectCLASS rcCAMERA_ITEM(0, 0, 40, 40);
const RectCLASS rcVIEWFINDER(0, 0, 160, 100);

SLOperandCLASS Number(ULONG value)
{
    SLOperandCLASS operand;
    operand.SetNumber(value);
    return operand;
}

}  // namespace

void ToolScreensBuilder::Add(SLTitleCLASS& title)
{
    const auto colour = [&](SLAssetRefCLASS::RgbBytes rgb, const RectCLASS& rc) {
        tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
        ref->SetColor(rgb, rc);
        return m_world.Add(ref);
    };
    const QuorID idViewfinder = colour({180, 180, 170}, rcVIEWFINDER);
    const QuorID idPicture = colour({60, 60, 70}, rcCAMERA_ITEM);

    // The camera is carried from the start; a click on it takes it in hand.
    tPersistentRef<SLInventoryCLASS> camera(SLInventoryCLASS::Create());
    m_world.Add(camera);
    camera->SetAssetRefList2DbId(m_world.AddAssetRefList({idPicture}));
    (void)m_actions.AddEnabled(*camera.m_pObject, TRUE);
    tPersistentRef<SLTriggerListCLASS> clicks(SLTriggerListCLASS::Create());
    m_world.Add(clicks);
    camera->SetTriggerListDbId(clicks->getID());
    auto take = m_actions.AddActionList(*m_values.AddTrigger(*clicks.m_pObject, SLEventKindCLASS::Event_MouseClick).m_pObject);
    (void)AddFunction(*take.m_pObject, "OnCameraClick");

    // Every new game registers the viewfinder; the camera has no sounds.
    auto registration = AddTrigger(title, SLEventKindCLASS::Event_ObjectActivation);
    (void)AddFunction(*registration.m_pObject, "RegCameraAss", {Number(ULONG(idViewfinder)), Number(0), Number(0)});
}

}  // namespace titlewriter
