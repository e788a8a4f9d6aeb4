#pragma once

#include "engine/app/EngineModules.h"
#include "gamedata/SLGameStateCLASS.h"

class EngineContextCLASS;
class EngineGraphicsCLASS;

// What a game reset, a save and a saved game's start do to the parts of
// the presentation that live beside the place objects: the letterbox tint,
// the hint icon's list and glow, the evidence icons, the head credits and
// the open conversation; all but the tint and the tools' bytes in the
// context it is handed.
// Owned by the interaction's factory; main thread only.
class EnginePresentationStateCLASS : public PresentationResetCLASS {
public:
    // The context the state works in (borrowed; it outlives the state's
    // use); the factory hands it the one it makes the services with.
    void UseContext(EngineContextCLASS& context) { m_pContext = &context; }

    void ClearLetterBoxTint() override;
    void ClearGleamsenseGlow() override;
    // The hint ids and glow, the head-credits position, the tool and tint
    // record and the owner of an open dialog box.
    void SavePresentation(SLGameStateCLASS& state) override;
    // Queues into the start list, in this order: the evidence icons, the
    // hint, the glow, the head credits, the tool and tint record, the
    // dialog box of the saved owner.
    void RestorePresentation(SLGameStateCLASS& state, MessageListCLASS& start) override;

protected:
    // The context handed with UseContext; null before.
    EngineContextCLASS* UsedContext() const { return m_pContext; }
    // The tools' three bytes of the record; nothing kept here.
    virtual void SaveToolBytes(SLGameStateCLASS::DisplayState& /*record*/) {}
    virtual void RestoreToolBytes(const SLGameStateCLASS::DisplayState& /*record*/) {}

private:
    // The context's graphics (the letterbox tint); null without either.
    EngineGraphicsCLASS* m_Graphics() const;

    EngineContextCLASS* m_pContext = nullptr;
};
