#pragma once

// Puts a value into a slot of the engine context for a while; the token's
// destruction puts back what was there. Move-only; a moved-from token
// restores nothing.
template <class T>
class tContextUse {
public:
    tContextUse(T*& slot, T* pValue) : m_pSlot(&slot), m_pPrevious(slot) { slot = pValue; }
    tContextUse(tContextUse&& other) noexcept : m_pSlot(other.m_pSlot), m_pPrevious(other.m_pPrevious)
    {
        other.m_pSlot = nullptr;
    }
    tContextUse(const tContextUse&) = delete;
    tContextUse& operator=(const tContextUse&) = delete;
    tContextUse& operator=(tContextUse&&) = delete;
    ~tContextUse()
    {
        if (m_pSlot != nullptr)
            *m_pSlot = m_pPrevious;
    }

private:
    T** m_pSlot;
    T*  m_pPrevious;
};
