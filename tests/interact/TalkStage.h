#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/app/EngineGameStateCLASS.h"
#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/interact/EngineConversationCLASS.h"
#include "engine/interact/EngineResponseCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/EngineRandom.h"
#include "engine/kernel/MessageBlocking.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "engine/present/EnginePlayAssetCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/display/DlgTextListCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/engine/KernelTestSupport.h"
#include "tests/support/GameWorldBuilder.h"

// The conversations' stage: a game world with one character, its
// conversations and the stock replies, a game state with a history, a
// kernel host with the controller and the run-time enable state, and
// helpers that read what a response holds.
namespace talktest {

// The names of the clips' assets, as the tests compare them.
using Clips = std::vector<std::string>;

// The kernel host of the stage: the controller, the objects switched off in
// the run-time enable state, and engine asset references made for real.
class TalkHost final : public EngineKernelHostCLASS {
public:
    TalkHost() = default;
    TalkHost(const TalkHost&) = delete;
    TalkHost& operator=(const TalkHost&) = delete;

    EngineControllerCLASS* GetEngineController() override { return &controller; }
    Boolean                IsEnabledByClass(LONG /*lClassID*/, QuorID id) override
    {
        return disabled.count(id) == 0 ? TRUE : FALSE;
    }
    EngineElementCLASS* CreateAssetRef(SLAssetRefCLASS* pRef, Boolean /*bFlag*/) override
    {
        return new EngineAssetRefCLASS(ctx, pRef, nullptr);
    }

    EngineControllerCLASS controller{*this};
    std::set<QuorID>      disabled;
    // The engine context the test's elements are made with, over this host.
    EngineTestContext                  ctx;
    tContextUse<EngineKernelHostCLASS> useHost{ctx.context.Use(*this)};
};

// A character view of the test around a game-data character view, with
// the clips it takes when activated; the caller makes it live.
inline EngineCharViewCLASS* NewCharView(EngineContextCLASS& context, SLCharViewCLASS* pCharView)
{
    auto* pView = new EngineCharViewCLASS(context, pCharView, 0);
    pView->LoadClips(pCharView);
    return pView;
}

// Counts the assertion failures while alive.
class AssertCounter {
public:
    AssertCounter() : m_pfnPrevious(qfSetAssertHandler(&Count)) { Failures().clear(); }
    ~AssertCounter() { (void)qfSetAssertHandler(m_pfnPrevious); }
    AssertCounter(const AssertCounter&) = delete;
    AssertCounter& operator=(const AssertCounter&) = delete;

    static std::vector<std::string>& Failures()
    {
        static std::vector<std::string> s_failures;
        return s_failures;
    }

private:
    static void Count(const CHAR* pszExpression, const CHAR* /*pszFile*/, LONG /*lLine*/)
    {
        Failures().emplace_back(pszExpression);
    }
    AssertHandlerFn m_pfnPrevious;
};

inline std::string AssetName(const SLAssetRefCLASS* pAsset)
{
    if (pAsset == nullptr)
        return "-";
    const StrNullCLASS name = pAsset->GetName();
    const CHAR*        psz = name;
    return psz != nullptr ? psz : "";
}

// The names of the response's clips, in playing order.
inline Clips ClipsOf(const EngineResponseCLASS& response)
{
    Clips clips;
    for (ULONG i = 0; i < response.GetPlayAssetCount(); ++i)
        clips.push_back(AssetName(response.GetPlayAsset(i)->GetAsset()));
    return clips;
}

// One draw over 1..10 a case needs: any value in [lLow, lHigh].
struct DrawRange {
    LONG lLow;
    LONG lHigh;
};
inline DrawRange Below(LONG lValue) { return {1, lValue - 1}; }
inline DrawRange AtLeast(LONG lValue) { return {lValue, 10}; }

// The first seed whose first draws over 1..10 fall in the given ranges;
// the engine's generator is left seeded with it. Fails the test when none
// of the first million seeds gives them.
inline void SeedForDraws(const std::vector<DrawRange>& draws)
{
    for (ULONG ulSeed = 1; ulSeed < 1000000; ++ulSeed) {
        qfSetEngineRandomSeed(ulSeed);
        bool bMatch = true;
        for (const DrawRange& range : draws) {
            const LONG lDraw = qfEngineRandom(1, 10);
            if (lDraw < range.lLow || lDraw > range.lHigh) {
                bMatch = false;
                break;
            }
        }
        if (bMatch) {
            qfSetEngineRandomSeed(ulSeed);
            return;
        }
    }
    ADD_FAILURE() << "no seed gives the draws";
}

// The world: a character whose conversation list holds the stock replies
// (a disabled conversation with the repeat list C0, C1, C2, no caption
// list) and the conversations the tests ask for; a game state with a
// history that the conversations read through the engine game state.
class TalkWorld {
public:
    TalkWorld()
    {
        gdtest::GameWorldPlaces          places(world);
        tPersistentRef<SLGameStateCLASS> state(SLGameStateCLASS::Create());
        EXPECT_TRUE(world.Data().AddSLObject(state.m_pObject));
        history = SLConversationHistoryCLASS::Create();
        EXPECT_TRUE(world.Data().AddSLObject(history.m_pObject, state.m_pObject));
        gameState.Wrap(state.m_pObject, &world.Data());

        for (const char* pszName : {"O", "A", "R", "C0", "C1", "C2", "Caption", "Stock"})
            assets[pszName] = world.AddAssetRef(pszName, (std::string(pszName) + ".mov").c_str());
        conversations = SLConversationListCLASS::Create();
        world.Add(conversations);
        charView = SLCharViewCLASS::Create();
        world.Add(charView);
        charView->SetConversationListDbId(conversations->getID());
        stock = AddConversation("Stock", {{SLConversationCLASS::Tag_AssetRefList4, {"C0", "C1", "C2"}}});
        host.disabled.insert(stock->getID());
    }
    ~TalkWorld()
    {
        host.controller.ReleaseAll();
        ClearMessageBlocks();
    }
    TalkWorld(const TalkWorld&) = delete;
    TalkWorld& operator=(const TalkWorld&) = delete;

    // A conversation of the character with asset lists by tag, each of the
    // named assets.
    tPersistentRef<SLConversationCLASS> AddConversation(const char*                                      pszName,
                                                        const std::map<ULONG, std::vector<std::string>>& lists)
    {
        tPersistentRef<SLConversationCLASS> conversation(SLConversationCLASS::Create());
        world.Add(conversation);
        conversation->SetName(pszName, &world.Data());
        for (const auto& [ulTag, names] : lists) {
            std::vector<QuorID> ids;
            for (const std::string& name : names)
                ids.push_back(assets.at(name));
            conversation->SetAssetRefListDbId(world.AddAssetRefList(ids), ulTag);
        }
        EXPECT_TRUE(conversations->GetStashList().Add(conversation.m_pObject));
        return conversation;
    }
    // Sets the conversation's asking count (0: no entry).
    void SetAsked(const SLConversationCLASS& conversation, BYTE byCount)
    {
        history->RemoveEntry(SLConvHistEntryCLASS(conversation.getID(), 1));
        if (byCount != 0)
            history->AddEntry(SLConvHistEntryCLASS(conversation.getID(), byCount));
    }
    // Puts the character view into play as the only live one.
    EngineCharViewCLASS& MakeCharViewLive()
    {
        EngineCharViewCLASS* pView = NewCharView(host.ctx, charView.m_pObject);
        kerneltest::MakeLive(*pView, host.controller);
        return *pView;
    }

    gdtest::GameWorld                          world;
    TalkHost                                   host;
    EngineTestContext                          ctx;
    EngineGameStateCLASS                       gameState{ctx};
    tContextUse<EngineGameStateCLASS>          useGameState{host.ctx.context.Use(&gameState)};
    tPersistentRef<SLConversationHistoryCLASS> history;
    std::map<std::string, QuorID>              assets;
    tPersistentRef<SLConversationListCLASS>    conversations;
    tPersistentRef<SLCharViewCLASS>            charView;
    tPersistentRef<SLConversationCLASS>        stock;
};

}  // namespace talktest
