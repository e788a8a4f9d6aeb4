#pragma once

#include "engine/present/TimedTextControllerCLASS.h"

class SLVariableCLASS;

// The timed-text controllers' view of the running application: its main
// list, preferences, live elements and graphics, asked afresh at each call,
// so that it holds nothing of its own. Answers neutral values (nothing
// posted, no graphics, no credit shown) while there is no application.
// Main thread only.
class EngineTimedTextLinksCLASS final : public TimedTextLinksCLASS {
public:
    // The interface layout whose items leave room for the head credits.
    static constexpr QuorID idCREDITS_LAYOUT = 57082;

    static EngineTimedTextLinksCLASS& Get();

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
    // held before let go of); with any of them null nothing changes.
    static void SetSubliminalVariables(SLVariableCLASS* pFirst, SLVariableCLASS* pSecond, SLVariableCLASS* pThird);
    // Lets go of them: at exit.
    static void ReleaseSubliminalVariables();
    // The variable registered 1st, 2nd or 3rd (borrowed); null while none
    // is.
    static SLVariableCLASS* GetStoryVariable(ULONG ulIndex);
};

// The application's controllers over these links.
std::unique_ptr<TimedTextSourceCLASS> qfMakeHeadCreditsController();
std::unique_ptr<TimedTextSourceCLASS> qfMakeSubliminalController();
