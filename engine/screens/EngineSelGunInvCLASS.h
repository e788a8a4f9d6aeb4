#pragma once

#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineToolAssetCLASS.h"

// The gun (mode 4, type 7): the gunsight over the view; a click fires the
// shot, plays a reaction movie at some places of the story and passes the
// click on to the view. Made by "OnGunClick"; ownership as for every
// element. Main thread only.
class EngineSelGunInvCLASS final : public EngineSelInvCLASS, public EngineToolViewCLASS {
public:
    // The longest a waited shot is waited for beyond its own length.
    static constexpr ULONG ulSHOT_WAIT_MARGIN_MS = 1000;

    // The shot's asset id ("RegGunAss"), kept in the context until it goes.
    static void   RegShotAsset(EngineContextCLASS& context, QuorID idShot);
    static QuorID GetShotAssetId(EngineContextCLASS& context);
    // The reaction movie of a shot at the place (the object id of the
    // location) in the context; 0 for none.
    static QuorID ReactionFor(const EngineContextCLASS& context, QuorID idPlace);

    explicit EngineSelGunInvCLASS(EngineContextCLASS& context);

    Boolean Test() override;
    // The tool's deactivation, then the gunsight off.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // The shot (waited for when a reaction follows), the click passed on to
    // the view, then the reaction.
    void OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& list) override;
    // Asks for the cursor of the point.
    void OnRollover(RollMessageCLASS& msg, MessageListCLASS& list) override;
    void Start(MessageType12CLASS& msg, MessageListCLASS& list) override;
    void Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    // The gunsight on or off with the request.
    void UpdateCursor(MessageType17CLASS& msg, MessageListCLASS& list) override;
    void Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    LONG GetToolType() const override { return Type_Gun; }
    // The shot from its start; with bNoWait FALSE it is played to its end,
    // or until it stops, or for its length and a margin on the clock.
    void PlayShot(Boolean bNoWait) override;

    // EngineToolViewCLASS
    Boolean IsShown() const override { return EngineElementCLASS::IsShown(); }
    void    SetShown(Boolean bShown) override { EngineElementCLASS::SetShown(bShown); }
    void    AddPicture(ImageLayerCLASS& /*layer*/) override {}
    void    RemovePicture(ImageLayerCLASS& /*layer*/) override {}

private:
    EngineToolAssetCLASS m_shot;
};
