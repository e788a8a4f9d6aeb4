#pragma once

#include "engine/kernel/EngineItemLayoutCLASS.h"
#include "engine/kernel/EngineObjectCLASS.h"
#include "engine/present/EngineInterfaceEnable.h"
#include "engine/present/IFaceItemListCLASS.h"
#include "lib/containers/tLinkedList.h"
#include "lib/containers/tSortedList.h"
#include "lib/display/ZOrderCLASS.h"

class SLIFaceLayoutCLASS;

// The live engine object of one shown interface layout (kind 30). Its
// activation suspends the scene, places the layout in front of every other
// shown layout and makes the engine items of the layout's enabled
// interface items; its deactivation stops them, lets the scene run again
// and, unless the layout is in the exception list, undims the scene's
// objects. The entries borrow the items, which the controller owns.
// Ownership as for every element. Main thread only.
class EngineIFaceLayoutCLASS final : public EngineObjectCLASS,
                                     public EngineLayoutItemsCLASS,
                                     public EngineItemLayoutCLASS {
public:
    // The depth every layout counts down from, and the step between
    // layouts shown over one another (the step plus one).
    static constexpr ULONG ulBASE_Z = 0x80010;
    static constexpr ULONG ulDEPTH_STEP = 255;

    // Without a game-data layout (set it with SetLayout).
    explicit EngineIFaceLayoutCLASS(EngineContextCLASS& context) : EngineObjectCLASS(context) {}
    EngineIFaceLayoutCLASS(EngineContextCLASS& context, SLIFaceLayoutCLASS* pLayout);
    // The entries go; the items they point to stay.
    ~EngineIFaceLayoutCLASS() override = default;

    Boolean Test() override { return TRUE; }
    LONG    GetKind() const override { return Kind_IFaceLayout; }
    // Starts the layout (nothing without a game-data layout).
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // Stops the layout and its items and resumes the scene.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;

    // Wraps the game-data layout (null: none).
    void SetLayout(SLIFaceLayoutCLASS* pLayout);

    // EngineLayoutItemsCLASS: the ids recorded at the start; an entry for
    // an item enabled while the layout is shown.
    Boolean HasItemId(QuorID id) const override;
    void    AddItem(EngineElementCLASS& item) override;
    Boolean UsesInterfaceZ() const override { return m_ulAsView != 0; }
    ULONG   GetLayoutZOrder() const override { return m_zOrder.GetValue(); }
    // The entries' items for the hit test: rectangle, depth and element.
    ULONG   GetLayoutItemCount() const override { return m_lsItems.GetCount(); }
    Boolean GetLayoutItem(ULONG ulIndex, RectCLASS& rc, ULONG& ulZ, EngineElementCLASS*& pElement) const override;

    // Shows the layout as the view (non-zero) or as a layout: its items are
    // started again and take their depth from the interface depth or from
    // the layout.
    void ShowAsView(ULONG ulAsView, MessageListCLASS& list);

    // Deletes the first entry of the item; FALSE when none has it.
    Boolean                   RemoveItem(const EngineElementCLASS* pItem);
    const IFaceItemListCLASS& GetItems() const { return m_lsItems; }

    // TRUE when no layout of the context is shown or no live interface
    // item overlaps the view area.
    static Boolean IsViewAreaFree(EngineContextCLASS& context);
    // The layouts whose closing leaves the scene's objects dimmed. The
    // list keeps duplicates; it belongs to the context and goes with it.
    static void                       AddException(EngineContextCLASS& context, QuorID idLayout);
    static void                       ClearExceptions(EngineContextCLASS& context);
    static const tLinkedList<QuorID>& GetExceptions(EngineContextCLASS& context);

    // The maker the program hands to the presentation: it makes these
    // layouts in the context it is handed and takes items out of them.
    static InterfaceLayoutMakerCLASS& GetMaker();

private:
    IFaceItemListCLASS  m_lsItems;                                 // front-most first
    tSortedList<QuorID> m_slsItemIds{FALSE, Sort_OrderAscending};  // every item of the layout
    ZOrderCLASS         m_zOrder;
    ULONG               m_ulAsView = 0;
};
