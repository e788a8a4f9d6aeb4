/*
 * Draws the idea-icon strip and keeps the graphics' record of whether a group is shown. Draw turns
 * the message's word into a flag for RecordGroupShown, which wraps the element in a small adapter
 * so that the graphics can read and set its shown word as if it were a view.
 */
#include "engine/interact/EngineRectIconCLASS.h"

#include "engine/interact/EngineIconCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"

namespace {

// The group's shown word as the graphics' flag-only views see it.
class GroupShownView final : public EngineToolViewCLASS {
public:
    explicit GroupShownView(EngineElementCLASS& group) : m_group(group) {}
    Boolean IsShown() const override { return m_group.IsShown(); }
    void    SetShown(Boolean bShown) override { m_group.SetShown(bShown); }
    // The adapter carries the shown word alone, so pictures offered to it are dropped.
    void    AddPicture(ImageLayerCLASS& /*layer*/) override {}
    void    RemovePicture(ImageLayerCLASS& /*layer*/) override {}

private:
    EngineElementCLASS& m_group;
};

}  // namespace

const RectCLASS EngineRectIconCLASS::rcSTRIP(0, 12, 500, 80);

void RecordGroupShown(EngineElementCLASS& group, Boolean bShow)
{
    EngineGraphicsCLASS* pGraphics = group.Context().Graphics();
    if (pGraphics == nullptr) {
        group.SetShown(bShow);
        return;
    }
    GroupShownView view(group);
    // The kit has a call of its own; a group of any other kind is recorded as the strip.
    if (group.GetKind() == Kind_EvidenceKit)
        pGraphics->ShowEvidenceKitIcon(&view, bShow);
    else
        pGraphics->ShowRectIcon(&view, bShow);
}

void EngineRectIconCLASS::Draw(MessageType11CLASS& msg, MessageListCLASS& list)
{
    EngineIconRectCLASS::Draw(msg, list);
    // Follows the group's draw so that the message's word decides last: 0 hides, anything else
    // shows.
    RecordGroupShown(*this, msg.GetWord() != 0 ? TRUE : FALSE);
}

EngineElementCLASS* EngineRectIconCLASS::GetRolloverTarget()
{
    // Looks the strip up by kind instead of answering this element.
    EngineControllerCLASS* pController = Context().Controller();
    return pController != nullptr ? pController->GetFirstOfKind(Kind_RectIcon) : nullptr;
}
