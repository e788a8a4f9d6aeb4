#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineGameStateCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EngineInterfaceItemCLASS.h"
#include "engine/present/EnginePresentationServicesCLASS.h"
#include "engine/present/EngineScrollTextCLASS.h"
#include "engine/screens/EngineIFaceEmail.h"
#include "engine/screens/EngineIFaceGeneral.h"
#include "engine/screens/EngineIFaceLayoutCLASS.h"
#include "engine/screens/EngineIFaceNotepad.h"
#include "engine/screens/EngineIFacePDA.h"
#include "engine/screens/EngineScreenLists.h"
#include "gamedata/SLActionCLASS.h"
#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "lib/display/DlgTextListCLASS.h"
#include "tests/engine/GameSessionSupport.h"
#include "tests/present/WiredApp.h"
#include "tools/titlewriter/MailScreens.h"

namespace mailtest {

// The session title furnished with the mail screens' game data.
class MailTitle : public sessiontest::Title {
public:
    explicit MailTitle(titlewriter::MailScreensMade& made)
        : sessiontest::Title(
              [&made](gdtest::GameWorld& world, SLViewCLASS&) { made = titlewriter::WriteMailScreens(world); })
    {
    }
};

// Every screen's state back to the start of the run.
inline void ResetScreens(EngineContextCLASS& context)
{
    EngineIFaceEmail::Reset(context);
    EngineIFacePDA::Reset(context);
    EngineIFaceNotepad::Reset(context);
    EngineIFaceEmail::SetReplyBuilder(context, 'I', {});
    EngineIFaceEmail::SetReplyBuilder(context, 'M', {});
}

// What the title's writer made; a base so that it is there before the
// title is written.
struct MailMade {
    titlewriter::MailScreensMade made;
};

// The running application on the mail title, a new game started, with the
// layouts made by the screens' maker. The screens' state is reset before
// and after, while the game data they hold is still open.
class MailApp : public MailMade, public WiredApp<MailTitle> {
public:
    MailApp()
        : WiredApp<MailTitle>(made),
          m_services(app.Context(), &EngineInterfaceItemCLASS::GetMaker(), &EngineIFaceLayoutCLASS::GetMaker())
    {
        ResetScreens(app.Context());
        EXPECT_TRUE(bStarted);
        m_useServices.emplace(app.Context().Use(m_services));
        EXPECT_TRUE(NewGame());
    }
    ~MailApp()
    {
        ResetScreens(app.Context());
        Exit();
    }
    MailApp(const MailApp&) = delete;
    MailApp& operator=(const MailApp&) = delete;

    void Settle() { EXPECT_TRUE(sessiontest::SettleFrames(app)); }
    // Runs the step with a list, then delivers it.
    template <class F>
    void Do(F step)
    {
        MessageListCLASS list;
        step(list);
        Deliver(list);
    }
    void                Show(QuorID idLayout) { Interface(idLayout, 0); }
    SLGameStateCLASS*   State() { return app.EngineGameState().GetState(); }
    std::vector<QuorID> Inbox() { return qfListIds(State()->GetEmail()); }
    std::vector<QuorID> Read() { return qfListIds(State()->GetEmailRead()); }
    std::vector<QuorID> Pending() { return qfListIds(State()->GetEmailPending()); }
    std::vector<QuorID> Notes() { return qfListIds(State()->GetPDANotes()); }
    // The live item's shown state; false when it is not live.
    bool                            IsLive(QuorID idItem) { return EngineIFaceGeneral::FindItem(&Controller(), idItem) != nullptr; }
    tPersistentRef<SLVariableCLASS> Variable(QuorID id)
    {
        return tPersistentRef<SLVariableCLASS>(FindSLObject<SLVariableCLASS>(kSLVariableClass, id));
    }
    // The text the live item shows; empty when it shows none.
    std::string ItemText(QuorID idItem)
    {
        EngineInterfaceItemCLASS* pItem = EngineIFaceGeneral::FindItem(&Controller(), idItem);
        if (pItem == nullptr || pItem->GetContentRef() == nullptr)
            return {};
        const StrCLASS scText = EngineAssetRefCLASS::GetAssetText(pItem->Context(), pItem->GetContentRef()->GetAsset());
        const CHAR*    psz = scText;
        return psz != nullptr ? psz : "";
    }
    // The line ids of the running application's shared scroll text.
    std::vector<DWORD> ScrollLineIds()
    {
        std::vector<DWORD>      ids;
        const DlgTextListCLASS* pList = GetScrollTextList(app.Context());
        for (SeqPos pos = pList->GetFirstPos(); pos != pList->GetNullPos(); pos = pList->GetNextPos(pos))
            ids.push_back(pList->GetIDAtPos(pos));
        return ids;
    }
    // An action to hand to the script-function bodies.
    SLActionCLASS& Action() { return *m_action.m_pObject; }

private:
    EnginePresentationServicesCLASS                       m_services;
    std::optional<tContextUse<EngineActionServicesCLASS>> m_useServices;  // while the services are in
    tPersistentRef<SLActionCLASS>                         m_action{SLActionCLASS::Create()};
};

}  // namespace mailtest
