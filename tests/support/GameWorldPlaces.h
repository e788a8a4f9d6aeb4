#pragma once

#include <gtest/gtest.h>

#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/support/GameWorldBuilder.h"

namespace gdtest {

// The place hierarchy of a game world built for the tests: a title, then
// node, location, view point and views below it, each appended to its
// owner's list, and navigation links between views, each with a hot spot of
// its own. Every helper adds the object to its database and answers it in a
// holder.
class GameWorldPlaces {
public:
    explicit GameWorldPlaces(GameWorld& world) : m_world(world) {}

    tPersistentRef<SLTitleCLASS> AddTitle(const char* name)
    {
        tPersistentRef<SLTitleCLASS> title(SLTitleCLASS::Create());
        m_world.Add(title);
        title->SetName(name);
        return title;
    }
    tPersistentRef<SLNodeCLASS> AddNode(SLTitleCLASS& title, const char* name)
    {
        return AddChild<SLNodeCLASS>(title, name);
    }
    tPersistentRef<SLLocationCLASS> AddLocation(SLNodeCLASS& node, const char* name)
    {
        return AddChild<SLLocationCLASS>(node, name);
    }
    tPersistentRef<SLViewPointCLASS> AddViewPoint(SLLocationCLASS& location, const char* name)
    {
        return AddChild<SLViewPointCLASS>(location, name);
    }
    // A view named by a direction (1 to 8) or, for 0, by the name.
    tPersistentRef<SLViewCLASS> AddView(SLViewPointCLASS& viewPoint, LONG direction, const char* name = "")
    {
        tPersistentRef<SLViewCLASS> view(SLViewCLASS::Create());
        m_world.Add(view);
        if (direction != 0)
            view->SetDirection(direction);
        else
            view->SetName(name);
        EXPECT_TRUE(viewPoint.GetStashList().Add(view.m_pObject));
        return view;
    }
    // A link on the view to the destination, with a hot spot of its own over
    // the rectangle; the view's link list is made on first use.
    tPersistentRef<SLNavCLASS> AddNav(SLViewCLASS& view, const SLViewCLASS& destination, const RectCLASS& rect)
    {
        tPersistentRef<SLHotSpotCLASS> hotSpot(SLHotSpotCLASS::Create());
        hotSpot->SetRect(rect);
        m_world.Add(hotSpot);
        tPersistentRef<SLNavCLASS> nav(SLNavCLASS::Create());
        nav->SetHotSpotDbId(hotSpot->getID());
        nav->SetDestViewDbId(destination.getID());
        m_world.Add(nav);
        tPersistentRef<SLNav_ListCLASS> list(view.GetNavList());
        if (list.m_pObject == nullptr) {
            list = tPersistentRef<SLNav_ListCLASS>(SLNav_ListCLASS::Create());
            m_world.Add(list);
            view.SetNavListDbId(list->getID());
        }
        EXPECT_TRUE(list->GetStashList().Add(nav.m_pObject));
        return nav;
    }
    // Makes the place the title's start place.
    static void SetStart(SLTitleCLASS& title, const SLNodeCLASS& node, const SLLocationCLASS& location,
                         const SLViewPointCLASS& viewPoint, const SLViewCLASS& view)
    {
        title.SetStartNodeDbId(node.getID());
        title.SetStartLocationDbId(location.getID());
        title.SetStartViewPointDbId(viewPoint.getID());
        title.SetStartViewDbId(view.getID());
    }

private:
    template <class T, class Owner>
    tPersistentRef<T> AddChild(Owner& owner, const char* name)
    {
        tPersistentRef<T> child(T::Create());
        m_world.Add(child);
        child->SetName(name);
        EXPECT_TRUE(owner.GetStashList().Add(child.m_pObject));
        return child;
    }

    GameWorld& m_world;
};

}  // namespace gdtest
