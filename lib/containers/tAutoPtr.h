#pragma once

#include <cstddef>

#include "lib/containers/SelfTests.h"
#include "lib/core/RootCLASS.h"

// The sole owner of one heap object or one heap array (the array flag says
// which form of delete frees it). Ownership moves and is never shared: the
// holder is move-only, and moving leaves the source empty. Deleting happens
// on Delete, on Reset or assignment of another pointer, and on destruction.
template <typename T>
class tAutoPtr : public RootCLASS {
public:
    explicit tAutoPtr(T* pObject = nullptr, Boolean bArray = FALSE) : m_pObject(pObject), m_bArray(bArray) {}
    tAutoPtr(tAutoPtr&& other) noexcept : RootCLASS(), m_pObject(other.m_pObject), m_bArray(other.m_bArray)
    {
        other.m_pObject = nullptr;
        other.m_bArray = FALSE;
    }
    tAutoPtr(const tAutoPtr&) = delete;
    tAutoPtr& operator=(const tAutoPtr&) = delete;
    ~tAutoPtr() { Delete(); }

    Boolean Test() override { return qfAutoPtrSelfTest(); }

    // Deletes what is held unless it is the new pointer, then holds the new
    // pointer with the given flag.
    void      Reset(T* pObject, Boolean bArray);
    tAutoPtr& operator=(T* pObject)
    {
        Reset(pObject, FALSE);
        return *this;
    }

    void Delete()
    {
        m_Destroy();
        m_pObject = nullptr;
        m_bArray = FALSE;
    }

    T*       GetPtr() const { return m_pObject; }
    Boolean  IsArray() const { return m_bArray; }
    T*       operator->() const { return m_pObject; }
    T&       operator*() const { return *m_pObject; }
    T&       operator[](std::size_t index) const { return m_pObject[index]; }
    explicit operator T*() const { return m_pObject; }

    Boolean operator==(const tAutoPtr& other) const
    {
        return m_pObject == other.m_pObject && m_bArray == other.m_bArray;
    }
    Boolean operator==(const T* pObject) const { return m_pObject == pObject; }

private:
    void m_Destroy();

    T*      m_pObject;
    Boolean m_bArray;
};

template <typename T>
void tAutoPtr<T>::Reset(T* pObject, Boolean bArray)
{
    if (pObject != m_pObject)
        m_Destroy();
    m_pObject = pObject;
    m_bArray = bArray;
}

template <typename T>
void tAutoPtr<T>::m_Destroy()
{
    if (m_bArray)
        delete[] m_pObject;
    else
        delete m_pObject;
}
