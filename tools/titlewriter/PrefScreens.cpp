/*
 * Adds a preferences layout with one enabled panel and a grid of small coloured bars, one bar per
 * slider position. The work runs in passes: pictures first at free ids, then the bars at the ids
 * the caller asks for, and last their enable records, all switched off. The rectangles and picture
 * lists of the first pass are kept by row and position, so the second pass finds them under the
 * same indexes as the ids.
 */
#include "tools/titlewriter/PrefScreens.h"

#include <array>

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "lib/persist/tPersistentRef.h"

namespace titlewriter {

namespace {

// Where the panel and the sliders' bars lie on the screen.
const RectCLASS rcPREF_PANEL(20, 100, 460, 300);
// Bars fit the panel for four rows and ten positions: row 3 ends at 120 + 135 + 20 = 275 of 300,
// and position 9 at 40 + 360 + 30 = 430 of 460. Nothing checks larger grids.
constexpr LONG  lFIRST_ROW = 120;
constexpr LONG  lROW_STEP = 45;
constexpr LONG  lFIRST_COLUMN = 40;
constexpr LONG  lCOLUMN_STEP = 40;
constexpr LONG  lBAR_WIDTH = 30;
constexpr LONG  lBAR_HEIGHT = 20;
// The smaller depth lies in front, so the bars show over the panel.
constexpr ULONG ulPANEL_Z = 9;
constexpr ULONG ulBAR_Z = 1;
// One colour per slider row.
constexpr std::array<SLAssetRefCLASS::RgbBytes, 4> kROW_COLOURS = {
    {{230, 180, 40}, {70, 170, 230}, {120, 210, 90}, {220, 90, 160}}};

QuorID Colour(GameWorldWriter& world, const SLAssetRefCLASS::RgbBytes& rgb, const RectCLASS& rc)
{
    tPersistentRef<SLAssetRefCLASS> ref(SLAssetRefCLASS::Create());
    // The picture takes only its size from the rectangle; the item showing it brings the position.
    ref->SetColor(rgb, RectCLASS(0, 0, LONG(rc.GetWidth()), LONG(rc.GetHeight())));
    return world.Add(ref);
}

// An item of the layout at the rectangle showing the asset list.
tPersistentRef<SLInterfaceItemCLASS> AddItem(GameWorldWriter& world, SLIFaceLayoutCLASS& layout, QuorID idList,
                                             const RectCLASS& rc, ULONG ulZ)
{
    tPersistentRef<SLInterfaceItemCLASS> item(SLInterfaceItemCLASS::Create());
    (void)world.Check(world.Data().AddSLObject(item.m_pObject, &layout) != FALSE, "adding a preferences item");
    item->SetZOrder(ulZ);
    SLHotSpotStashCLASS stash;
    stash.SetRect(rc);
    item->SetHotSpotStash(stash);
    item->SetAssetRefListDbId(idList);
    return item;
}

}  // namespace

QuorID AddPreferenceScreen(GameWorldWriter& world, const std::vector<std::vector<QuorID>>& sliderRows)
{
    GameWorldActions                   actions(world);
    tPersistentRef<SLIFaceLayoutCLASS> layout(new SLIFaceLayoutCLASS("Preferences", "", &world.Data()));
    (void)world.Check(world.Data().AddSLObject(layout.m_pObject) != FALSE, "adding the preferences layout");
    const QuorID idPanelList = world.AddAssetRefList({Colour(world, {40, 40, 48}, rcPREF_PANEL)});
    (void)actions.AddEnabled(*AddItem(world, *layout.m_pObject, idPanelList, rcPREF_PANEL, ulPANEL_Z).m_pObject, TRUE);

    // The bars' pictures first, so that the items can take their fixed ids
    // one after another.
    std::vector<std::vector<RectCLASS>> rects;
    std::vector<std::vector<QuorID>>    lists;
    for (std::size_t row = 0; row < sliderRows.size(); ++row) {
        rects.emplace_back();
        lists.emplace_back();
        for (std::size_t pos = 0; pos < sliderRows[row].size(); ++pos) {
            // Row 1, position 2 gives x = 40 + 80 = 120 and y = 120 + 45 = 165, so the bar spans
            // 120, 165 to 150, 185.
            const LONG lX = lFIRST_COLUMN + lCOLUMN_STEP * LONG(pos);
            const LONG lY = lFIRST_ROW + lROW_STEP * LONG(row);
            rects.back().emplace_back(lX, lY, lX + lBAR_WIDTH, lY + lBAR_HEIGHT);
            lists.back().push_back(
                world.AddAssetRefList({Colour(world, kROW_COLOURS[row % kROW_COLOURS.size()], rects.back().back())}));
        }
    }
    std::vector<tPersistentRef<SLInterfaceItemCLASS>> bars;
    for (std::size_t row = 0; row < sliderRows.size(); ++row) {
        for (std::size_t pos = 0; pos < sliderRows[row].size(); ++pos) {
            // Reserving right before the add gives the bar its id. It works only while the ids
            // ascend through the rows, and nothing else may be added in between, hence the
            // pictures made beforehand.
            world.ReserveID(kSLInterfaceItemClass, sliderRows[row][pos]);
            bars.push_back(AddItem(world, *layout.m_pObject, lists[row][pos], rects[row][pos], ulBAR_Z));
            (void)world.Check(bars.back()->getID() == sliderRows[row][pos], "a slider item's id");
        }
    }
    // The bars were kept so that their enable records can wait until the last fixed id is taken.
    for (auto& bar : bars)
        (void)actions.AddEnabled(*bar.m_pObject, FALSE);
    return layout->getID();
}

}  // namespace titlewriter
