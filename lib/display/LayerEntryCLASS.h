/*
 * Pairs a layer with its depth, so that a draw surface can keep its layers sorted, and hands
 * questions and deletions on to the layer. The forwarding methods use the pointer without testing
 * it, so an entry made by default needs SetLayer first. They are const because the entry itself
 * stays the same, even where the layer changes.
 */
#pragma once

#include "lib/display/LayerCLASS.h"
#include "lib/display/ZOrderCLASS.h"

// One layer of a draw surface with its depth. The layer is not owned.
class LayerEntryCLASS : public RootCLASS {
public:
    LayerEntryCLASS() = default;
    LayerEntryCLASS(LayerCLASS* pLayer, const ZOrderCLASS& z) : m_pLayer(pLayer), m_zOrder(z) {}
    LayerEntryCLASS(const LayerEntryCLASS& entry) = default;
    LayerEntryCLASS& operator=(const LayerEntryCLASS& entry) = default;
    Boolean          Test() override { return TRUE; }
    virtual ~LayerEntryCLASS() = default;

    // The same layer at another depth counts as a different entry.
    Boolean operator==(const LayerEntryCLASS& e) const { return m_pLayer == e.m_pLayer && m_zOrder == e.m_zOrder; }
    Boolean operator!=(const LayerEntryCLASS& e) const { return !(*this == e); }
    // Further back: the order key of the draw surface's list.
    Boolean operator>(const LayerEntryCLASS& e) const { return m_zOrder > e.m_zOrder; }

    LayerCLASS* GetLayer() const { return m_pLayer; }
    void        SetLayer(LayerCLASS* pLayer) { m_pLayer = pLayer; }
    ZOrderCLASS GetZOrder() const { return m_zOrder; }
    // Changes the key in this entry only; a list already sorted by it is not put in order again.
    void        SetZOrder(const ZOrderCLASS& z) { m_zOrder = z; }

    Boolean   GetArea(ClipCLASS& clip) const { return m_pLayer->GetArea(clip); }
    Boolean   GetDirtyClip(ClipCLASS& clip) const { return m_pLayer->GetDirtyClip(clip); }
    Boolean   IsOpaque() const { return m_pLayer->IsOpaque(); }
    Boolean   SetOpaque(Boolean bOpaque) const { return m_pLayer->SetOpaque(bOpaque); }
    // Replaces what the clip held, whereas GetArea and GetDirtyClip add to it.
    ClipCLASS GetClip(ClipCLASS& clip) const { return clip = m_pLayer->GetClip(); }
    Boolean   Delete(MediaCLASS* pMedia) const { return m_pLayer->Delete(pMedia); }
    Boolean   Delete(MediaCLASS* pMedia, const PointCLASS& pt) const { return m_pLayer->Delete(pMedia, pt); }
    ULONG     GetKBytes() const { return m_pLayer->GetKBytes(); }
    ULONG     GetCount() const { return m_pLayer->GetCount(); }

private:
    LayerCLASS* m_pLayer = nullptr;
    ZOrderCLASS m_zOrder;
};
