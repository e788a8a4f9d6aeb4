#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/kernel/tContextUse.h"

class EngineContextCLASS;

// The engine state the layers above the kernel keep for a run of one
// engine context (the script functions' and the interaction's run state, a
// typed text and its timers, the timed texts' links, a screen's fonts):
// each kind is made at its first ask (from the context when it is
// constructible from one, else value initialised) and released with the
// owner or at Release, the last made first. A kind whose release uses
// another kind asks for that one while it is made, so it is made after it
// and released before it. A test may put a stand-in in for a kind for a
// while with Use; the stand-in is borrowed and answers instead of the
// owned one. The kernel knows the kinds only as template arguments: each
// is complete where it is asked for. Main thread only.
class EngineStateOwnerCLASS {
public:
    explicit EngineStateOwnerCLASS(EngineContextCLASS& context) : m_context(context) {}
    EngineStateOwnerCLASS(const EngineStateOwnerCLASS&) = delete;
    EngineStateOwnerCLASS& operator=(const EngineStateOwnerCLASS&) = delete;
    ~EngineStateOwnerCLASS() { Release(); }

    // The state of the kind: the stand-in put in, else the owned one, made
    // at the first ask.
    template <class T>
    T& Get()
    {
        tSlot<T>& slot = m_Slot<T>();
        if (slot.pStandIn != nullptr)
            return *slot.pStandIn;
        if (slot.pOwned == nullptr) {
            std::unique_ptr<T> pMade = m_Make<T>();
            slot.pOwned = std::move(pMade);
            m_lsMade.push_back(&slot);
        }
        return *slot.pOwned;
    }
    // As Get, but null where Get would make one.
    template <class T>
    T* Find() const
    {
        const tSlot<T>* pSlot = m_FindSlot<T>();
        if (pSlot == nullptr)
            return nullptr;
        return pSlot->pStandIn != nullptr ? pSlot->pStandIn : pSlot->pOwned.get();
    }
    // Puts a stand-in for the kind in (null: none) until the token goes;
    // the token must go before the owner.
    template <class T>
    [[nodiscard]] tContextUse<T> Use(T* pStandIn)
    {
        return {m_Slot<T>().pStandIn, pStandIn};
    }

    // Lets every owned state go now, the last made first, as the owner's
    // destruction would: at the end of a run, while what they were made
    // with lives. Stand-ins stay. A later ask makes a kind afresh.
    void Release()
    {
        while (!m_lsMade.empty()) {
            Slot* pSlot = m_lsMade.back();
            m_lsMade.pop_back();
            pSlot->ReleaseOwned();
        }
    }

private:
    struct Slot {
        Slot() = default;
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        virtual ~Slot() = default;
        virtual void ReleaseOwned() = 0;
    };
    template <class T>
    struct tSlot final : Slot {
        // Taken out first, so that the state's destruction finds none.
        void ReleaseOwned() override { std::unique_ptr<T> pGoing = std::move(pOwned); }

        std::unique_ptr<T> pOwned;
        T*                 pStandIn = nullptr;  // borrowed
    };
    struct Entry {
        const char*           pKey;
        std::unique_ptr<Slot> pSlot;
    };
    // One address per kind: the key of its entry.
    template <class T>
    static constexpr char s_chKey = 0;

    template <class T>
    std::unique_ptr<T> m_Make()
    {
        if constexpr (std::is_constructible_v<T, EngineContextCLASS&>)
            return std::make_unique<T>(m_context);
        else
            return std::make_unique<T>();
    }
    template <class T>
    const tSlot<T>* m_FindSlot() const
    {
        for (const Entry& entry : m_lsSlots)
            if (entry.pKey == &s_chKey<T>)
                return static_cast<const tSlot<T>*>(entry.pSlot.get());
        return nullptr;
    }
    template <class T>
    tSlot<T>& m_Slot()
    {
        if (const tSlot<T>* pSlot = m_FindSlot<T>())
            return const_cast<tSlot<T>&>(*pSlot);
        auto      pSlot = std::make_unique<tSlot<T>>();
        tSlot<T>& slot = *pSlot;
        m_lsSlots.push_back(Entry{&s_chKey<T>, std::move(pSlot)});
        return slot;
    }

    EngineContextCLASS& m_context;
    std::vector<Entry>  m_lsSlots;  // one per kind asked for; kept until the owner goes
    std::vector<Slot*>  m_lsMade;   // the owned states, in the order made
};
