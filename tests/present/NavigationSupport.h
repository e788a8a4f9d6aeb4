#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/EngineActionServicesCLASS.h"
#include "engine/app/EngineMessageKernelCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/kernel/EngineControllerCLASS.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "engine/kernel/MessageDispatchCLASS.h"
#include "engine/kernel/MessageListCLASS.h"
#include "engine/present/EngineAssetRefCLASS.h"
#include "gamedata/SLExplorableCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "tests/present/MessageTaking.h"
#include "tests/support/GameWorldBuilder.h"

// What the navigation tests share: the kernel's host, elements that record
// their clicks, and the messages of a list in short form.
namespace navtest {

// The kernel's host: the controller, a set of disabled object ids, the
// cursor and the view origin, and real engine asset references. Elements
// the test makes live are owned by it (Own) and taken out of the
// controller before they go. Other tests' hosts build on it.
class NavHost : public EngineKernelHostCLASS {
public:
    NavHost() = default;
    ~NavHost() override { ReleaseElements(); }
    NavHost(const NavHost&) = delete;
    NavHost& operator=(const NavHost&) = delete;

    PointCLASS             GetViewOrigin() override { return origin; }
    EngineControllerCLASS* GetEngineController() override { return &controller; }
    Boolean                IsEnabledByClass(LONG /*lClassID*/, QuorID id) override { return disabled.count(id) == 0 ? TRUE : FALSE; }
    PointCLASS             GetCursorPosInView() override { return cursor; }
    EngineElementCLASS*    CreateAssetRef(SLAssetRefCLASS* pRef, Boolean /*bFlag*/) override
    {
        return new EngineAssetRefCLASS(context, pRef, nullptr);
    }

    // Takes the owned elements out of the controller and releases the
    // others; run again by the destructor, where it finds none.
    void ReleaseElements()
    {
        for (const auto& pElement : owned)
            controller.Remove(pElement.get(), nullptr);
        controller.ReleaseAll();
    }
    // Keeps the element and makes it live: started and activated by its own
    // handlers (the messages they post are dropped), then registered.
    template <class T>
    T& Own(std::unique_ptr<T> pElement)
    {
        T& element = *pElement;
        owned.push_back(std::move(pElement));
        MessageListCLASS   list;
        MessageType12CLASS start(&element);
        MessageType0CLASS  activate(&element);
        element.Start(start, list);
        element.Activate(activate, list);
        DropMessages(list);
        controller.Add(&element);
        return element;
    }
    // Delivers the list, and what the deliveries post, to the controller.
    void Deliver(MessageListCLASS& list) { EngineMessageKernelCLASS::ProcessList(dispatch, controller, list); }
    // Deletes the list's messages, and the targets of its activations that
    // no one holds yet.
    void DropMessages(MessageListCLASS& list)
    {
        msgtest::DropMessages(list, controller, [this](const EngineElementCLASS* p) { return IsOwned(p); });
    }
    // The list's messages as "type:kind" ("-" without a target), blank
    // separated; then dropped.
    std::string TakeMessages(MessageListCLASS& list)
    {
        return msgtest::TakeMessages(list, controller, [this](const EngineElementCLASS* p) { return IsOwned(p); });
    }
    Boolean IsOwned(const EngineElementCLASS* pElement) const
    {
        for (const auto& pOwned : owned)
            if (pOwned.get() == pElement)
                return TRUE;
        return FALSE;
    }

    // The context of the elements the tests make: this host, the neutral
    // services (made with the context made next, which only keeps them).
    // It outlives the elements the host owns.
    EngineActionServicesCLASS                        services{context};
    EngineContextCLASS                               context{*this, services};
    PointCLASS                                       origin;
    PointCLASS                                       cursor;
    std::set<QuorID>                                 disabled;
    EngineControllerCLASS                            controller{*this};
    MessageDispatchCLASS                             dispatch{context};
    std::vector<std::unique_ptr<EngineElementCLASS>> owned;
};

// An engine object of a kind over a game-data object that writes its
// clicks into a log as "name x,y" (the view point of the click).
class Clickable final : public EngineObjectCLASS {
public:
    Clickable(EngineContextCLASS& context, LONG lKind, CQuorPersist* pObject, std::string name,
              std::vector<std::string>& log)
        : EngineObjectCLASS(context), m_lKind(lKind), m_name(std::move(name)), m_log(log)
    {
        SetData(pObject, 0);
    }
    LONG GetKind() const override { return m_lKind; }
    void OnClick(LButtonDownMessageCLASS& msg, MessageListCLASS& /*list*/) override
    {
        m_log.push_back(m_name + " " + std::to_string(msg.GetPoint().X()) + "," + std::to_string(msg.GetPoint().Y()));
    }

private:
    LONG                      m_lKind;
    std::string               m_name;
    std::vector<std::string>& m_log;
};

// A link on the view to the destination whose hot spot has the rectangle
// and the cursor (0: none).
inline tPersistentRef<SLNavCLASS> AddLink(gdtest::GameWorld& world, SLViewCLASS& view, const SLViewCLASS& destination,
                                          const RectCLASS& rc, QuorID idCursor)
{
    gdtest::GameWorldPlaces    places(world);
    tPersistentRef<SLNavCLASS> nav = places.AddNav(view, destination, rc);
    if (idCursor != 0) {
        tPersistentRef<SLHotSpotCLASS> hotSpot(nav->GetHotSpot());
        hotSpot->GetHotSpotStash().SetCursorDbId(idCursor, hotSpot.m_pObject);
    }
    return nav;
}

// An explorable whose own hot spot has the rectangle and the cursor.
inline tPersistentRef<SLExplorableCLASS> AddExplorable(gdtest::GameWorld& world, const RectCLASS& rc, QuorID idCursor)
{
    tPersistentRef<SLExplorableCLASS> explorable(SLExplorableCLASS::Create());
    world.Add(explorable);
    explorable->GetHotSpotStash().SetRect(rc);
    explorable->GetHotSpotStash().SetCursorDbId(idCursor, explorable.m_pObject);
    return explorable;
}

}  // namespace navtest
