#pragma once

#include <array>
#include <memory>

#include "lib/core/PointCLASS.h"
#include "lib/core/Types.h"
#include "engine/present/EngineIconViewCLASS.h"
#include "engine/present/IconRowCLASS.h"

class BlendFxCLASS;
class EngineControllerCLASS;
class EngineGraphicsCLASS;
class ImageLayerCLASS;
class MessageListCLASS;

// The icon rows of the engine graphics: the placement of each icon kind in
// its row and layer, the relaying of a row, the rollover labels and the
// evidence kit's origin. The icons go into the graphics' layers, which stay
// the graphics'. Owned by the graphics, which it borrows for its whole life.
// Main thread only.
class EngineIconRowsCLASS {
public:
    static constexpr ULONG ulICON_ROWS = 7;
    static constexpr ULONG ulKIT_ICON_ROW = 5;
    // A label keeps this far inside the screen's sides.
    static constexpr LONG lLABEL_MARGIN = 3;

    explicit EngineIconRowsCLASS(EngineGraphicsCLASS& graphics);
    EngineIconRowsCLASS(const EngineIconRowsCLASS&) = delete;
    EngineIconRowsCLASS& operator=(const EngineIconRowsCLASS&) = delete;
    ~EngineIconRowsCLASS();

    // Makes every row empty with its gap, anchor and direction, then puts
    // each at its start point.
    void Init();
    // Puts each row back at its start point for the current preferences.
    void Reset();
    // Lets every row go (the graphics' shutdown); Init makes them again.
    void Drop();
    // The row; null for one out of range or before Init.
    const IconRowCLASS* GetRow(ULONG ulRow) const;

    // A show or hide that finds the icon already in that state does nothing.
    void ShowIcon(EngineIconViewCLASS* pIcon, Boolean bShow, ImageLayerCLASS* pLayer, ULONG ulRow);
    void ShowIdeaIcon(EngineIconViewCLASS* pIcon, Boolean bShow);
    void ShowActionIcon(EngineIconViewCLASS* pIcon, Boolean bShow);
    void ShowEmotionIcon(EngineIconViewCLASS* pIcon, Boolean bShow);
    void ShowEvidenceIcons(EngineIconViewCLASS* pIcon, Boolean bShow);
    void ShowGSIcon(EngineIconViewCLASS* pIcon, Boolean bShow);
    // An interface inventory item in its row; with bBlend the item's
    // picture is dimmed in the interface grey.
    void ShowInventoryIcon(EngineIconViewCLASS* pIcon, Boolean bShow, Boolean bBlend);
    // Hides every shown element of the kind and shows them again, in the
    // controller's order, so that the row is laid out afresh from its origin.
    void RelayRow(LONG lKind, MessageListCLASS& list);
    // The label under the icon while the Rollover Text preference is on.
    void ShowRolloverText(EngineIconViewCLASS* pIcon, Boolean bShow);
    // The kit's origin and the rows of the bottom band after the caption
    // band came or went; a vertical inventory's items are dimmed again.
    void RelayForCaptions(Boolean bCaptions);
    // The evidence kit's top-left corner.
    PointCLASS GetKitOrigin() const { return m_ptKitOrigin; }
    void       SetKitOrigin(const PointCLASS& pt) { m_ptKitOrigin = pt; }
    // The live game the icon rows ask (borrowed; null for the application).
    void SetScene(EngineIconSceneCLASS* pScene) { m_pScene = pScene; }

private:
    IconRowCLASS*          m_Row(ULONG ulRow);
    EngineControllerCLASS* m_Controller();
    Boolean                m_IsRolloverTextOn();
    ImageLayerCLASS*       m_LabelLayer(EngineIconViewCLASS& icon);

    EngineGraphicsCLASS&                                   m_Graphics;  // borrowed
    std::array<std::unique_ptr<IconRowCLASS>, ulICON_ROWS> m_arrRows;
    EngineIconSceneCLASS*                                  m_pScene = nullptr;  // borrowed
    PointCLASS                                             m_ptKitOrigin;
    std::unique_ptr<BlendFxCLASS>                          m_pfxInventoryGrey;  // made on first use
};
