/*
 * Writes a title whose views form one closed ring, of a length the plan sets. WriteRingTitle
 * rejects plans the loop cannot handle, then passes RingTitleWriter to WriteTitleFolder as the
 * step that fills the world. The writer adds the title and its start objects at fixed ids first
 * and lets everything after them take the next free ids. It links each view to the one before and
 * commits in batches.
 */
#include "tools/titlewriter/RingTitle.h"

#include <string>

#include "tools/titlewriter/TitleBuilder.h"

namespace titlewriter {

namespace {

// The ids of the start objects, after the title's.
constexpr QuorID kStartMovie = 1010;
// The fixed ids lie ten apart and ascend, which leaves nine ids between two of them for objects
// made along the way.
constexpr QuorID kStartTriggers = 1020;
constexpr QuorID kStartTrigger = 1030;
// The game text of the title's name.
constexpr ULONG kRingTextTitleName = 1;
// New objects are written out every so many views, so that the writer's
// own memory stays small however long the ring is.
constexpr LONG lVIEWS_PER_COMMIT = 500;

class RingTitleWriter : public TitleBuilder {
public:
    RingTitleWriter(GameWorldWriter& world, const RingPlan& plan) : TitleBuilder(world), m_plan(plan) {}

    void Write()
    {
        auto title = Reserved(kSLTitleClass, kRingTitle, [&] { return m_places.AddTitle("Skyloom Ring"); });
        AddStart(*title.m_pObject, kStartMovie, m_plan.startMovie.c_str(), kStartTriggers, kStartTrigger);
        auto node = m_places.AddNode(*title.m_pObject, "Ring");

        auto                             location = m_places.AddLocation(*node.m_pObject, "Ring");
        tPersistentRef<SLViewPointCLASS> point;
        tPersistentRef<SLViewCLASS>      first;
        tPersistentRef<SLViewCLASS>      previous;
        for (LONG i = 0; i < m_plan.lViews; ++i) {
            // A new view point opens every lViewsPerPoint views. Ten views at four per point give
            // points at views 0, 4 and 8, the last with two views.
            if (i % m_plan.lViewsPerPoint == 0)
                point = m_places.AddViewPoint(*location.m_pObject, ("Point " + std::to_string(i)).c_str());
            // Directions run from 1 to lDIRECTION_LAST and then start again at 1.
            auto               view = m_places.AddView(*point.m_pObject, i % SLViewCLASS::lDIRECTION_LAST + 1);
            const std::string& movie = m_plan.viewMovies[std::size_t(i) % m_plan.viewMovies.size()];
            view->SetAssetRefListDbId(m_world.AddAssetRefList({m_world.AddLocalAssetRef(movie.c_str(), movie.c_str())}));
            if (i == 0) {
                first = view;
                GameWorldPlaces::SetStart(*title.m_pObject, *node.m_pObject, *location.m_pObject, *point.m_pObject,
                                          *view.m_pObject);
            } else {
                (void)m_places.AddNav(*previous.m_pObject, *view.m_pObject, rcRIGHT_EDGE);
            }
            // Kept for the next round, since a nav needs both its views to exist.
            previous = view;
            // Runs after views 499, 999 and so on. Views past the last full batch, and the closing
            // nav, are not committed here.
            if ((i + 1) % lVIEWS_PER_COMMIT == 0)
                (void)m_world.Check(m_world.Commit() != 0, "writing the views up to " + std::to_string(i));
        }
        // Closes the ring. A ring of one view gets a nav from that view to itself.
        if (previous.m_pObject != nullptr)
            (void)m_places.AddNav(*previous.m_pObject, *first.m_pObject, rcRIGHT_EDGE);
    }

private:
    RingPlan m_plan;
};

}  // namespace

bool WriteRingTitle(const std::filesystem::path& folder, const std::filesystem::path& assetFolder,
                    const RingPlan& plan, std::vector<std::string>& failures)
{
    // The writer divides by lViewsPerPoint and by the number of view movies, so zero in either
    // must be stopped here.
    if (plan.lViews < 1 || plan.lViewsPerPoint < 1 || plan.viewMovies.empty()) {
        failures.emplace_back("a ring needs a view and a view movie, in view points of one view at least");
        return false;
    }
    std::vector<std::string> assets = plan.viewMovies;
    assets.push_back(plan.startMovie);
    return WriteTitleFolder(
        folder, assetFolder, [&plan](GameWorldWriter& world) { RingTitleWriter(world, plan).Write(); },
        {{kRingTextTitleName, "Skyloom Ring"}},
        assets, failures);
}

}  // namespace titlewriter
