#pragma once

#include <array>

#include "engine/present/TimedTextControllerCLASS.h"
#include "lib/persist/tPersistentRef.h"

class SLVariableCLASS;

// The timed-text controllers' view of the running application through its
// engine context: its main list, preferences, live elements and graphics,
// asked afresh at each call. Answers neutral values (nothing posted, no
// graphics, no credit shown) while the context has no application. One for
// each context, which owns it with the story variables it holds. Main
// thread only.
class EngineTimedTextLinksCLASS final : public TimedTextLinksCLASS {
public:
    // The interface layout whose items leave room for the head credits.
    static constexpr QuorID idCREDITS_LAYOUT = 57082;

    explicit EngineTimedTextLinksCLASS(EngineContextCLASS& context);
    // Lets go of the story variables and of the head-credits controller.
    ~EngineTimedTextLinksCLASS() override;
    // The context's links, made at the first use.
    static EngineTimedTextLinksCLASS& Of(EngineContextCLASS& context);

    void                 AppendMessages(MessageListCLASS& list) override;
    Boolean              GetSkipIntro() override;
    Boolean              GetSubliminalMessages() override;
    BYTE                 GetSubliminalLevel() override;
    LONG                 GetSubliminalVariable(ULONG ulIndex) override;
    EngineElementCLASS*  GetLastHeadCredit() override;
    EngineGraphicsCLASS* GetGraphics() override;
    // FALSE while the credits are off, a conversation list is live, another
    // interface layout shows an item, or a reset or quit is pending.
    Boolean       CanShowHeadCredit() override;
    FileSpecCLASS GetLibrarySpec(const CHAR* pszName) override { return FileSpecCLASS(StrCLASS(pszName)); }

    // The three variables whose largest chooses the range of the next
    // subliminal text: all three are held (one reference each, the ones
    // held before let go of) until the context goes; with any of them null
    // nothing changes.
    void SetSubliminalVariables(SLVariableCLASS* pFirst, SLVariableCLASS* pSecond, SLVariableCLASS* pThird);
    // The variable registered 1st, 2nd or 3rd (borrowed); null while none
    // is.
    SLVariableCLASS* GetStoryVariable(ULONG ulIndex) const;

    // The live head-credits controller of the context (borrowed; null:
    // none), which enters and leaves itself; the one it replaces, and the
    // one named when the links go, are told.
    HeadCreditsControllerCLASS* GetHeadCredits() const { return m_pHeadCredits; }
    void                        SetHeadCredits(HeadCreditsControllerCLASS* pCredits);

private:
    EngineControllerCLASS* m_Controller() const;

    EngineContextCLASS&                            m_context;
    std::array<tPersistentRef<SLVariableCLASS>, 3> m_aVariables;
    HeadCreditsControllerCLASS*                    m_pHeadCredits = nullptr;
};

// The application's controllers over the context's links.
std::unique_ptr<TimedTextSourceCLASS> qfMakeHeadCreditsController(EngineContextCLASS& context);
std::unique_ptr<TimedTextSourceCLASS> qfMakeSubliminalController(EngineContextCLASS& context);
