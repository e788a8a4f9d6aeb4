#pragma once

#include <memory>

#include "engine/screens/EngineSelViewPortInvCLASS.h"
#include "lib/display/ColorMaskFxCLASS.h"

// The flashlight in hand: the scene through the beam mask, lit or darkened
// by a level from the brightness preference and the game data's base
// level, either as a shaded mask over the view port (the mask-only form) or
// as a grey colour-mask effect. Owned by the controller once posted; main
// thread only.
class EngineSelFlashlightInvCLASS final : public EngineSelViewPortInvCLASS {
public:
    // The game data's properties: the mask-only form, the letter O, and the
    // base level 0..2.
    struct Props {
        Boolean bMaskOnly = FALSE;
        Boolean bLetterO = FALSE;
        LONG    lBaseLevel = 1;
    };

    explicit EngineSelFlashlightInvCLASS(EngineContextCLASS& context);
    // A tool deleted while shown leaves the tool layer first.
    ~EngineSelFlashlightInvCLASS() override;

    Boolean Test() override { return TRUE; }
    // Timed texts off, then the root's activation.
    void Activate(MessageType0CLASS& msg, MessageListCLASS& list) override;
    // The root's deactivation, then timed texts on.
    void Deactivate(MessageType1CLASS& msg, MessageListCLASS& list) override;
    // The view-port base's stop; the effect goes.
    void   Stop(MessageType13CLASS& msg, MessageListCLASS& list) override;
    void   Draw(MessageType11CLASS& msg, MessageListCLASS& list) override;
    LONG   GetToolType() const override { return Type_Flashlight; }
    void   Build() override;
    QuorID GetAssetId() const override;

    // EngineToolViewCLASS.
    void AddPicture(ImageLayerCLASS& layer) override;
    void RemovePicture(ImageLayerCLASS& layer) override;

    // The beam mask asset, registered by the game data; the context keeps
    // it with the properties.
    static void   RegAsset(const EngineContextCLASS& context, QuorID idAsset);
    static QuorID GetRegAsset(const EngineContextCLASS& context);
    // Stores the properties. TRUE when the flashlight is in hand with an
    // item selected in the context, so that the caller has it taken again
    // and rebuilt.
    static Boolean SetProps(const EngineContextCLASS& context, Boolean bMaskOnly, Boolean bLetterO, LONG lBaseLevel);
    // Stores the properties only (a saved game's).
    static void  StoreProps(const EngineContextCLASS& context, Boolean bMaskOnly, Boolean bLetterO, LONG lBaseLevel);
    static void  GetProps(const EngineContextCLASS& context, Boolean& bMaskOnly, Boolean& bLetterO, LONG& lBaseLevel);
    static Props GetProps(const EngineContextCLASS& context);
    // The mask's scale for the beam letter and the letter O; 0 leaves it at
    // its size.
    static double MaskScale(CHAR chBeam, Boolean bLetterO);
    // The level 0 (brightest) .. 4 (darkest) of a base level and a
    // brightness letter.
    static LONG Level(LONG lBaseLevel, CHAR chBrightness);
    // The effect form's grey of a level.
    static BYTE EffectGrey(LONG lLevel);

    ColorMaskFxCLASS* GetLightenEffect() const { return m_pfxLightenViewport.get(); }

private:
    std::unique_ptr<ColorMaskFxCLASS> m_pfxLightenViewport;
};
