#pragma once

#include <memory>
#include <vector>

// Engine state that lives exactly as long as one engine context (a
// screen's typed text and fonts, the list of layouts that keep the scene
// dimmed): each piece is made by its type at its first use, value
// initialised, and released with the owner, the last made first. The
// kernel knows the types only as template arguments. Main thread only.
class EngineStateOwnerCLASS {
public:
    EngineStateOwnerCLASS() = default;
    EngineStateOwnerCLASS(const EngineStateOwnerCLASS&) = delete;
    EngineStateOwnerCLASS& operator=(const EngineStateOwnerCLASS&) = delete;
    ~EngineStateOwnerCLASS()
    {
        while (!m_lsStates.empty())
            m_lsStates.pop_back();
    }

    // The state of the type, made at the first ask.
    template <class T>
    T& Get()
    {
        for (const Entry& entry : m_lsStates)
            if (entry.pKey == &s_chKey<T>)
                return static_cast<tHolder<T>&>(*entry.pHolder).value;
        auto pHolder = std::make_unique<tHolder<T>>();
        T&   value = pHolder->value;
        m_lsStates.push_back(Entry{&s_chKey<T>, std::move(pHolder)});
        return value;
    }

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class T>
    struct tHolder final : Holder {
        T value = T();
    };
    struct Entry {
        const char*             pKey;
        std::unique_ptr<Holder> pHolder;
    };
    // One address per type: the key of its entry.
    template <class T>
    static constexpr char s_chKey = 0;

    std::vector<Entry> m_lsStates;  // in the order made
};
