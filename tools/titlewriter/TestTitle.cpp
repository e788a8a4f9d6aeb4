#include "tools/titlewriter/TestTitle.h"

#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLConversationCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLEventKindCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLIdeaMapCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "tools/titlewriter/TestTitleIds.h"
#include "tools/titlewriter/TitleBuilder.h"

namespace titlewriter {

namespace {

using namespace testtitle;

class TestTitleWriter : public TitleBuilder {
public:
    explicit TestTitleWriter(GameWorldWriter& world) : TitleBuilder(world) {}

    void Write()
    {
        auto title = Reserved(kSLTitleClass, kTitle, [&] { return m_places.AddTitle("Test Title"); });
        auto node = AddNode(*title.m_pObject, kNode, "Node");
        auto location = AddLocation(*node.m_pObject, kLocation, "Location");
        auto point1 = AddViewPoint(*location.m_pObject, kViewPoint1, "Point 1");
        auto point2 = AddViewPoint(*location.m_pObject, kViewPoint2, "Point 2");

        auto left = AddView(*point1.m_pObject, kViewLeft, lLEFT, kLeftMovieFile);
        auto centre = AddView(*point1.m_pObject, kViewCentre, lAHEAD, kCentreMovieFile);
        auto right = AddView(*point1.m_pObject, kViewRight, lRIGHT, kRightMovieFile);
        auto forward = AddView(*point2.m_pObject, kViewForward, lAHEAD, kForwardMovieFile);
        GameWorldPlaces::SetStart(*title.m_pObject, *node.m_pObject, *location.m_pObject, *point1.m_pObject,
                                  *centre.m_pObject);
        AddDefaults({kDefaultCursors, kDefaultHotSpots, kCursorExplore, kHotSpotNavLeft, kCursorTurnLeft,
                     kHotSpotNavRight, kCursorTurnRight, kHotSpotNavForward, kCursorForward});

        // Back from the other view point carries no cursor: the down arrow
        // looks for that.
        (void)AddNav(*centre.m_pObject, *left.m_pObject, rcLEFT_EDGE, kCursorTurnLeft, kNavCentreToLeft);
        (void)AddNav(*centre.m_pObject, *right.m_pObject, rcRIGHT_EDGE, kCursorTurnRight, kNavCentreToRight);
        (void)AddNav(*centre.m_pObject, *forward.m_pObject, rcMIDDLE, kCursorForward, kNavCentreToForward);
        (void)AddNav(*left.m_pObject, *centre.m_pObject, rcRIGHT_EDGE, kCursorTurnRight, kNavLeftToCentre);
        (void)AddNav(*right.m_pObject, *centre.m_pObject, rcLEFT_EDGE, kCursorTurnLeft, kNavRightToCentre);
        (void)AddNav(*forward.m_pObject, *centre.m_pObject, rcFOOT, 0, kNavForwardToCentre);
        AddStart(*title.m_pObject, kStartMovie, kStartMovieFile, kStartTriggers, kStartTrigger);
        AddCharacter(*centre.m_pObject);
    }

private:
    // The character of the centre view with its questions, idea map and
    // the dialog graphics the view registers.
    void AddCharacter(SLViewCLASS& view)
    {
        auto                charView = AddNew<SLCharViewCLASS>(kSLCharViewClass, kCharView);
        SLHotSpotStashCLASS stash;
        stash.SetRect(RectCLASS(kCharLeft, kCharTop, kCharRight, kCharBottom));
        charView->SetHotSpotStash(stash);
        tPersistentRef<SLCharViewListCLASS> charViews(SLCharViewListCLASS::Create());
        m_world.Add(charViews);
        (void)m_world.Check(charViews->GetStashList().Add(charView.m_pObject), "adding the character view");
        view.SetCharViewListDbId(charViews->getID());
        (void)m_actions.AddEnabled(*charView.m_pObject, TRUE);

        auto conversations = AddNew<SLConversationListCLASS>(kSLConversationListClass, kConversations);
        charView->SetConversationListDbId(conversations->getID());
        const QuorID idOpening = m_world.AddAssetRef("Opening", kOpeningClipFile);
        const QuorID idAnswer = m_world.AddAssetRef("Answer", kAnswerClipFile);
        const QuorID idOther = m_world.AddAssetRef("Other answer", kOtherClipFile);
        const struct {
            QuorID      id;
            const char* pszText;
            Boolean     bKept;
            Boolean     bEnabled;
            QuorID      idAnswer;
        } questions[] = {
            {kQuestionKept, kQuestionKeptText, TRUE, TRUE, idAnswer},
            {kQuestionDisabled, kQuestionDisabledText, TRUE, FALSE, idAnswer},
            {kQuestionOther, kQuestionOtherText, FALSE, TRUE, idOther},
        };
        for (const auto& question : questions) {
            auto conversation = AddNew<SLConversationCLASS>(kSLConversationClass, question.id);
            conversation->SetName(question.pszText, &m_world.Data());
            tPersistentRef<SLAssetRefCLASS> caption(SLAssetRefCLASS::Create());
            m_world.Add(caption);
            caption->SetString(StrCLASS(question.pszText), SLAssetRefCLASS::RgbBytes{}, RectCLASS(0, 0, 200, 14));
            conversation->SetAssetRefList1DbId(m_world.AddAssetRefList({caption->getID()}));
            conversation->SetAssetRefList2DbId(m_world.AddAssetRefList({idOpening}));
            conversation->SetAssetRefList3DbId(m_world.AddAssetRefList({question.idAnswer}));
            conversation->SetKeptInHistory(question.bKept);
            (void)m_actions.AddEnabled(*conversation.m_pObject, question.bEnabled);
            (void)m_world.Check(conversations->GetStashList().Add(conversation.m_pObject), "adding a question");
        }

        auto ideaMaps = AddNew<SLIdeaMapListCLASS>(kSLIdeaMapListClass, kIdeaMaps);
        charView->SetIdeaMapListDbId(ideaMaps->getID());
        tPersistentRef<SLIdeaMapCLASS> ideaMap(SLIdeaMapCLASS::Create());
        m_world.Add(ideaMap);
        (void)m_world.Check(ideaMaps->GetStashList().Add(ideaMap.m_pObject), "adding the idea map");
        auto ideaIcon = AddNew<SLIdeaIconCLASS>(kSLIdeaIconClass, kIdeaIcon);
        ideaMap->SetIdeaIconDbId(ideaIcon->getID());
        ideaMap->SetConversationDbId(kQuestionOther);

        // Talk tab, history tab, the two pictures of the list pair, the
        // upper and lower pictures, the history patch.
        const struct {
            SLAssetRefCLASS::RgbBytes rgb;
            RectCLASS                 rc;
        } graphics[] = {
            {{236, 224, 200}, RectCLASS(0, 0, kDialogWidth, kDialogHeight)},
            {{200, 216, 236}, RectCLASS(0, 0, kDialogWidth, kDialogHeight)},
            {{120, 120, 120}, RectCLASS(0, 0, 6, 8)},
            {{90, 90, 90}, RectCLASS(0, 0, 6, 8)},
            {{60, 60, 60}, RectCLASS(0, 0, 6, 6)},
            {{60, 60, 60}, RectCLASS(0, 0, 6, 6)},
            {{236, 224, 200}, RectCLASS(0, 0, 92, 12)},
        };
        std::vector<SLOperandCLASS> ids;
        for (const auto& graphic : graphics) {
            const QuorID id = kDialogGraphics + QuorID(ids.size());
            auto         asset = AddNew<SLAssetRefCLASS>(kSLAssetRefClass, id);
            asset->SetColor(graphic.rgb, graphic.rc);
            SLOperandCLASS number;
            number.SetNumber(id);
            ids.push_back(number);
        }
        auto actions = AddTrigger(view, SLEventKindCLASS::Event_ObjectActivation);
        (void)AddFunction(*actions.m_pObject, "RegDlgAss", ids);
    }
};

}  // namespace

bool WriteTestTitle(const std::filesystem::path& folder, const std::filesystem::path& movieFolder,
                    std::vector<std::string>& failures)
{
    return WriteTitleFolder(
        folder, movieFolder, [](GameWorldWriter& world) { TestTitleWriter(world).Write(); },
        {{kTextTitleName, "Test Title"}, {kTextWelcome, "Welcome to the test title."}},
        {kStartMovieFile, kLeftMovieFile, kCentreMovieFile, kRightMovieFile, kForwardMovieFile, kOpeningClipFile,
         kAnswerClipFile, kOtherClipFile},
        failures);
}

}  // namespace titlewriter
