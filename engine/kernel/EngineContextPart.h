#pragma once

#include <memory>

class EngineContextCLASS;

// State of a layer above the kernel that lives exactly as long as an engine
// context (a typed text and its timers, the timed texts' links, a held
// beep): its kind derives from this and goes with the context, while what
// the context borrows still lives.
class EngineContextPartCLASS {
public:
    EngineContextPartCLASS() = default;
    EngineContextPartCLASS(const EngineContextPartCLASS&) = delete;
    EngineContextPartCLASS& operator=(const EngineContextPartCLASS&) = delete;
    virtual ~EngineContextPartCLASS() = default;
};

// One such piece of state in its context, made from the context at its
// first use. The kernel knows T only by name; T (derived from the part
// above, constructed from the context) is complete where Get or Find is
// used. Main thread only.
template <class T>
class tContextPart {
public:
    T& Get(EngineContextCLASS& context)
    {
        if (m_pPart == nullptr)
            m_pPart = std::make_unique<T>(context);
        return static_cast<T&>(*m_pPart);
    }
    // Null before the first Get.
    T* Find() const { return static_cast<T*>(m_pPart.get()); }

private:
    std::unique_ptr<EngineContextPartCLASS> m_pPart;
};
