#pragma once

#include "lib/core/RootCLASS.h"
#include "lib/objectdb/CQuorPersist.h"

// Holds one reference of a loaded object, taken over from the fetch that
// handed it out, and gives it back when released or destroyed. A copy holds
// a reference of its own; assigning one holder to another releases the old
// object and takes a reference on the new. Usually a local. Single-threaded.
template <class T>
class tPersistentRef final : public RootCLASS {
public:
    explicit tPersistentRef(T* object = nullptr) : m_pObject(object) {}
    tPersistentRef(const tPersistentRef& other) : m_pObject(other.m_pObject)
    {
        if (m_pObject)
            m_pObject->addRef();
    }
    tPersistentRef& operator=(const tPersistentRef& other)
    {
        if (other.m_pObject != m_pObject) {
            if (other.m_pObject)
                other.m_pObject->addRef();
            Release();
            m_pObject = other.m_pObject;
        }
        return *this;
    }
    // Takes over the reference that comes with the object, letting go of
    // the one held before; handed the object it holds already, it keeps one
    // reference and gives the one that came with it back.
    tPersistentRef& operator=(T* object)
    {
        if (object != m_pObject) {
            Release();
            m_pObject = object;
        } else if (object) {
            object->release();
        }
        return *this;
    }
    ~tPersistentRef() { Release(); }

    Boolean Test() override { return TRUE; }

    // Gives the reference back once; the holder then holds nothing.
    void Release()
    {
        if (T* object = m_pObject) {
            m_pObject = nullptr;
            object->release();
        }
    }
    T* operator->() const { return m_pObject; }

    T* m_pObject;
};
