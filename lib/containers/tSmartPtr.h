#pragma once

#include "lib/containers/SelfTests.h"
#include "lib/core/RefCountCLASS.h"
#include "lib/core/RootCLASS.h"

// A shared holder of an object that counts its holders in its RefCountCLASS
// part. The holder that brings the count to 0 deletes the object through
// that part's virtual destructor. Copying a holder adds a holder. Counts are
// plain: one thread at a time.
template <typename T>
class tSmartPtr : public RootCLASS {
public:
    tSmartPtr() = default;
    explicit tSmartPtr(T* pObject) { *this = pObject; }
    tSmartPtr(const tSmartPtr& other) : RootCLASS() { *this = other.m_pObject; }
    ~tSmartPtr() { Release(); }

    Boolean Test() override { return qfSmartPtrSelfTest(); }

    // Gives up this holder's count; deletes the object when it was the last.
    // The holder is empty afterwards.
    virtual void Release();

    // The new object is counted before the old one is released, so holding
    // again the object already held keeps it alive.
    tSmartPtr& operator=(T* pObject);
    tSmartPtr& operator=(const tSmartPtr& other) { return *this = other.m_pObject; }

    T*       GetPtr() const { return m_pObject; }
    T*       operator->() const { return m_pObject; }
    T&       operator*() const { return *m_pObject; }
    explicit operator T*() const { return m_pObject; }

    Boolean operator==(const tSmartPtr& other) const { return m_pObject == other.m_pObject; }

private:
    T* m_pObject = nullptr;
};

template <typename T>
void tSmartPtr<T>::Release()
{
    RefCountCLASS* pCounted = m_pObject;
    m_pObject = nullptr;
    if (RefCountCLASS::DownRefCount(pCounted))
        delete pCounted;
}

template <typename T>
tSmartPtr<T>& tSmartPtr<T>::operator=(T* pObject)
{
    if (pObject == m_pObject)
        return *this;
    RefCountCLASS::UpRefCount(pObject);
    Release();
    m_pObject = pObject;
    return *this;
}
