#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/interact/EngineCharViewCLASS.h"
#include "engine/interact/EngineConvListCLASS.h"
#include "engine/interact/EngineConversationCLASS.h"
#include "engine/interact/EngineInteractionServicesCLASS.h"
#include "engine/interact/EngineInteractionStateCLASS.h"
#include "engine/interact/EngineResponseCLASS.h"
#include "engine/kernel/MessageDispatchCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineViewCLASS.h"
#include "host/Host.h"
#include "lib/display/DlgTextListCLASS.h"
#include "lib/platform/TextResourceCLASS.h"
#include "tests/engine/EngineTestContext.h"
#include "tests/interact/TalkStage.h"
#include "tests/support/PeWriter.h"

// The dialog box: its place over the character, its listed conversations
// from opening to closing, a line clicked and asked again, a direct
// conversation, and the dialog graphics' loading.
namespace {

using talktest::Clips;

struct PlaceRow {
    const char* name;
    RectCLASS   rcCharacter;
    LONG        lTabWidth;
    LONG        lLeft;
};

const PlaceRow kPlaces[] = {
    {"Centred", RectCLASS(200, 100, 300, 200), 200, 150},
    {"ClampedLeft", RectCLASS(0, 100, 100, 200), 200, 20},
    {"ClampedRight", RectCLASS(560, 100, 660, 200), 200, 420},
    {"NegativeHalfTruncatesTowardZero", RectCLASS(201, 0, 302, 50), 200, 152},
    {"NarrowerThanTheTab", RectCLASS(300, 0, 301, 50), 250, 176},
};

class BoxPlace : public ::testing::TestWithParam<PlaceRow> {};

TEST_P(BoxPlace, StaysInTheViewArea)
{
    const PointCLASS pt = EngineConvListCLASS::PlaceBox(GetParam().rcCharacter, GetParam().lTabWidth);
    EXPECT_EQ(pt.X(), GetParam().lLeft);
    EXPECT_EQ(pt.Y(), EngineConvListCLASS::lBOX_TOP);
}

INSTANTIATE_TEST_SUITE_P(Table, BoxPlace, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<PlaceRow>& info) { return std::string(info.param.name); });

// The character with three questions: one kept in the history, one
// disabled, one not kept; each with a caption, an opening and an answer.
class ConvListTest : public ::testing::Test {
protected:
    ConvListTest()
    {
        for (const char* pszCaption : {"Where were you?", "Who is she?", "What now?"}) {
            tPersistentRef<SLAssetRefCLASS> caption(SLAssetRefCLASS::Create());
            caption->SetString(StrCLASS(pszCaption), SLAssetRefCLASS::RgbBytes{}, RectCLASS(0, 0, 200, 14));
            caption->SetName(StrCLASS(pszCaption), &stage.world.Data());
            stage.assets[pszCaption] = stage.world.Add(caption);
        }
        kept = Question("Where were you?", TRUE);
        disabled = Question("Who is she?", TRUE);
        stage.host.disabled.insert(disabled->getID());
        notKept = Question("What now?", FALSE);
        EngineConversationCLASS::TalkList(stage.host.ctx).SetRect(RectCLASS(0, 0, 212, 90));
        EngineConversationCLASS::HistoryList(stage.host.ctx).SetRect(RectCLASS(0, 0, 212, 90));
        pCharView = &stage.MakeCharViewLive();
    }
    ~ConvListTest() override
    {
        kerneltest::DeleteMessages(list);
        stage.host.controller.ReleaseAll();
        // The text lists are the graphics' statics: they go with the host.
        // Graphics made without resources report their missing cursors.
        talktest::AssertCounter asserts;
        EngineGraphicsCLASS(stage.host.ctx).Shutdown();
    }

    tPersistentRef<SLConversationCLASS> Question(const char* pszCaption, Boolean bKept)
    {
        tPersistentRef<SLConversationCLASS> question =
            stage.AddConversation(pszCaption, {{SLConversationCLASS::Tag_AssetRefList1, {pszCaption}},
                                               {SLConversationCLASS::Tag_AssetRefList2, {"O"}},
                                               {SLConversationCLASS::Tag_AssetRefList3, {"A"}}});
        question->SetKeptInHistory(bKept);
        return question;
    }
    void                     Deliver() { EngineMessageKernelCLASS::ProcessList(dispatch, stage.host.controller, list); }
    ULONG                    Live(LONG lKind) { return stage.host.controller.GetList(lKind).GetCount(); }
    EngineConversationCLASS* LiveConversation(const SLConversationCLASS& conversation)
    {
        EngineConversationCLASS* pFound = nullptr;
        qfEach(stage.host.controller.GetList(Kind_Conversation), [&](EngineElementCLASS* p) {
            if (p->GetID() == conversation.getID())
                pFound = dynamic_cast<EngineConversationCLASS*>(p);
            return pFound != nullptr;
        });
        return pFound;
    }
    static std::vector<std::string> Lines(const DlgTextListCLASS& lines)
    {
        std::vector<std::string> texts;
        for (ULONG i = 0; i < lines.GetLineCount(); ++i)
            texts.push_back(static_cast<const CHAR*>(lines.GetText(i)));
        return texts;
    }
    std::vector<std::string> Talk() { return Lines(EngineConversationCLASS::TalkList(stage.host.ctx)); }
    std::vector<std::string> History() { return Lines(EngineConversationCLASS::HistoryList(stage.host.ctx)); }
    EngineElementCLASS*      Box() { return stage.host.controller.GetFirstOfKind(Kind_ConvList); }
    // Opens the box of the character and delivers what that posts.
    void Open()
    {
        EXPECT_NE(EngineCharViewCLASS::DisplayDialogBox(*pCharView, list), nullptr);
        Deliver();
    }
    // The live response's clips; none without one.
    Clips Response()
    {
        auto* pResponse = dynamic_cast<EngineResponseCLASS*>(stage.host.controller.GetFirstOfKind(Kind_Response));
        return pResponse != nullptr ? talktest::ClipsOf(*pResponse) : Clips{};
    }

    talktest::TalkWorld                 stage;
    tPersistentRef<SLConversationCLASS> kept;
    tPersistentRef<SLConversationCLASS> disabled;
    tPersistentRef<SLConversationCLASS> notKept;
    EngineElementCLASS*                 pCharView = nullptr;
    MessageDispatchCLASS                dispatch{stage.host.ctx};
    MessageListCLASS                    list;
};

TEST_F(ConvListTest, OpensWithALinePerEnabledConversation)
{
    Open();
    ASSERT_NE(Box(), nullptr);
    EXPECT_TRUE(Box()->IsShown());
    EXPECT_EQ(Live(Kind_Conversation), 2u);
    EXPECT_EQ(Talk(), (std::vector<std::string>{"Where were you?", "What now?"}));
    EXPECT_TRUE(History().empty());
    // Without a talk tab the box stays at the origin.
    auto* pView = dynamic_cast<EngineDialogBoxViewCLASS*>(Box());
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetBoxPosition().X(), 0);
    EXPECT_EQ(pView->CountUnaskedConversations(), 2u);

    // The character's own box is open: nothing changes.
    EngineElementCLASS* pBox = Box();
    EXPECT_EQ(EngineCharViewCLASS::DisplayDialogBox(*pCharView, list), pBox);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(ConvListTest, AClickedLinePlaysAndGoesUnderTheHistoryTab)
{
    Open();
    EngineConversationCLASS* pKept = LiveConversation(*kept.m_pObject);
    ASSERT_NE(pKept, nullptr);
    list.AddNewLButtonDown(stage.host, PointCLASS(30, 300), pKept);
    Deliver();
    // The box is hidden while the response plays its clips.
    EXPECT_FALSE(Box()->IsShown());
    EXPECT_EQ(pKept->GetAskingCount(), 1u);
    EXPECT_EQ(Response(), (Clips{"O", "A"}));

    // Shown again: the line stands under the history tab.
    list.PostType11Message(1, Box());
    Deliver();
    EXPECT_EQ(Talk(), (std::vector<std::string>{"What now?"}));
    EXPECT_EQ(History(), (std::vector<std::string>{"Where were you?"}));
    EXPECT_EQ(dynamic_cast<EngineDialogBoxViewCLASS*>(Box())->CountUnaskedConversations(), 1u);

    // Asked again from the history: the count rises, the line stays.
    list.AddNewLButtonDown(stage.host, PointCLASS(30, 300), pKept);
    Deliver();
    EXPECT_EQ(pKept->GetAskingCount(), 2u);
}

TEST_F(ConvListTest, ALineNotKeptStaysUnderTheTalkTab)
{
    Open();
    EngineConversationCLASS* pNotKept = LiveConversation(*notKept.m_pObject);
    ASSERT_NE(pNotKept, nullptr);
    list.AddNewLButtonDown(stage.host, PointCLASS(30, 300), pNotKept);
    list.PostType11Message(1, Box());
    Deliver();
    EXPECT_EQ(pNotKept->GetAskingCount(), 0u);
    EXPECT_EQ(Talk(), (std::vector<std::string>{"Where were you?", "What now?"}));
}

TEST_F(ConvListTest, ClosingEndsTheListedConversations)
{
    Open();
    EngineConvListCLASS::Close(stage.host.ctx, list);
    Deliver();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(Live(Kind_Conversation), 0u);
    EXPECT_TRUE(Talk().empty());
}

TEST_F(ConvListTest, ADirectConversationPlaysAtOnceAndGoes)
{
    EngineTestContext              context;
    EngineInteractionServicesCLASS services(context, nullptr, nullptr);
    EngineElementCLASS*            pDirect = services.CreateDirectConversation(*kept.m_pObject);
    list.PostObjectMessage(pDirect);
    Deliver();
    EXPECT_EQ(Response(), (Clips{"O", "A"}));
    auto* pResponse = stage.host.controller.GetFirstOfKind(Kind_Response);
    ASSERT_NE(pResponse, nullptr);
    EXPECT_EQ(services.GetResponseParent(*pResponse), pDirect);
    // The response is done: the conversation goes.
    list.PostType14Message(pDirect);
    Deliver();
    EXPECT_EQ(Live(Kind_Conversation), 0u);
}

TEST_F(ConvListTest, ADirectConversationWithoutClipsGoesAtOnce)
{
    tPersistentRef<SLConversationCLASS> silent = stage.AddConversation("Silent", {});
    list.PostObjectMessage(new EngineConversationCLASS(stage.host.ctx, silent.m_pObject, FALSE));
    Deliver();
    EXPECT_EQ(Live(Kind_Conversation), 0u);
    EXPECT_EQ(Live(Kind_Response), 0u);
}

// Error text 15 names the missing file and the engine; a text whose
// pattern does not match its two arguments is not used as a pattern.
struct ErrorTextRow {
    const char* name;
    const char* pszPattern;
    const char* pszShown;
};

const ErrorTextRow kErrorTexts[] = {
    {"WellFormed", "Cannot open %s. Please reinstall %s.", "Cannot open tab.pct. Please reinstall Skyloom."},
    {"TooManySpecifiers", "%s %s %s", "%s %s %s tab.pct Skyloom"},
    {"OtherSpecifier", "%n lost %s", "%n lost %s tab.pct Skyloom"},
};

class DialogGraphics : public ::testing::TestWithParam<ErrorTextRow> {
protected:
    talktest::TalkWorld                      stage;
    EngineInteractionStateCLASS              interaction;
    tContextUse<EngineInteractionStateCLASS> useInteraction{stage.host.ctx.context.Use(&interaction)};
};

TEST_P(DialogGraphics, AMissingGraphicShowsErrorText15)
{
    const std::filesystem::path folder = stage.world.env.path("texts");
    std::filesystem::create_directories(folder);
    host::GetDrives().MapDrive('G', folder);
    std::vector<std::string> texts(16);
    texts[15] = GetParam().pszPattern;
    petest::Layout layout;
    const auto     bytes = petest::Build({{6, 1, petest::TextBlock(texts)}}, layout);
    std::ofstream(folder / "slE.dll", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    TextResourceCLASS errorTexts;
    ASSERT_TRUE(errorTexts.Open(FileSpecCLASS("G:\\slE.dll")));

    // The talk tab is a colour rectangle; the history tab's picture is missing.
    tPersistentRef<SLAssetRefCLASS> tab(SLAssetRefCLASS::Create());
    tab->SetColor(SLAssetRefCLASS::RgbBytes{10, 20, 30}, RectCLASS(0, 0, 240, 120));
    const QuorID idTab = stage.world.Add(tab);
    const QuorID idMissing = stage.world.AddAssetRef("History", "tab.pct");
    EngineConvListCLASS::SetDialogAssetIds(stage.host.ctx, {idTab, idMissing, 0, 0, 0, 0, 0});
    StrCLASS scError;
    EXPECT_FALSE(EngineConvListCLASS::LoadDialogGraphics(stage.host.ctx, scError, &errorTexts));
    EXPECT_EQ(std::string(static_cast<const CHAR*>(scError)), GetParam().pszShown);
    // What loaded before the failure stays.
    ASSERT_NE(EngineConvListCLASS::GetGraphic(stage.host.ctx, EngineDialogBoxViewCLASS::Graphic_TalkTab), nullptr);
    EXPECT_EQ(EngineConvListCLASS::GetGraphic(stage.host.ctx, EngineDialogBoxViewCLASS::Graphic_HistoryTab), nullptr);
    // A box placed with the loaded talk tab: 240 wide over the character.
    EngineConvListCLASS box(stage.host.ctx, nullptr, RectCLASS(560, 100, 660, 200));
    EXPECT_EQ(box.GetBoxPosition().X(), 620 - 240);

    // A record too damaged to name its picture: the file that holds it is
    // named, never an empty name.
    const std::string scFile = stage.world.Data().GetStaticDb()->copyFileName();
    ASSERT_FALSE(scFile.empty());
    EngineConvListCLASS::SetDialogAssetIds(stage.host.ctx, {idTab, stage.world.AddAssetRef("Nameless", ""), 0, 0, 0, 0, 0});
    EXPECT_FALSE(EngineConvListCLASS::LoadDialogGraphics(stage.host.ctx, scError, &errorTexts));
    std::string shown = GetParam().pszShown;
    shown.replace(shown.find("tab.pct"), 7, scFile);
    EXPECT_EQ(std::string(static_cast<const CHAR*>(scError)), shown);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogGraphics, ::testing::ValuesIn(kErrorTexts),
                         [](const ::testing::TestParamInfo<ErrorTextRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A resuming view closes a box with nothing left to ask whose talk tab was
// current, and shows any other again.
TEST_F(ConvListTest, ABoxWithNothingLeftToAskIsSpent)
{
    Open();
    ViewConversationBoxCLASS& box = EngineConvListCLASS::GetViewBox();
    EXPECT_FALSE(box.IsSpent(*Box()));
    stage.SetAsked(*kept.m_pObject, 1);
    EXPECT_FALSE(box.IsSpent(*Box()));
    stage.SetAsked(*notKept.m_pObject, 1);
    EXPECT_TRUE(box.IsSpent(*Box()));
    dynamic_cast<EngineDialogBoxViewCLASS*>(Box())->SetCurrentTab(1);
    EXPECT_FALSE(box.IsSpent(*Box()));
}

}  // namespace
