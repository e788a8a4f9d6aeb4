/*
 * Keeps an object loaded by holding one of its references and giving it back on destruction or
 * reassignment, which may delete the object. Wrapping a newly made object adds to the reference it
 * was born with.
 */
#pragma once

#include "lib/objectdb/CQuorPersist.h"

// A one-word counted pointer to a loaded object.
class CQuorPtr {
public:
    CQuorPtr() = default;
    explicit CQuorPtr(CQuorPersist* object) : m_p(object)
    {
        if (m_p)
            m_p->addRef();
    }
    CQuorPtr(const CQuorPtr& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->addRef();
    }
    ~CQuorPtr()
    {
        if (m_p)
            m_p->release();
    }
    CQuorPtr& operator=(const CQuorPtr& other) { return assign(other.m_p); }
    CQuorPtr& operator=(CQuorPersist* object) { return assign(object); }

    CQuorPersist* get() const { return m_p; }
    CQuorPersist* operator->() const { return m_p; }
    bool          operator==(const CQuorPersist* other) const { return m_p == other; }
    bool          operator==(const CQuorPtr& other) const { return m_p == other.m_p; }
    bool          isNull() const { return m_p == nullptr; }

private:
    CQuorPtr& assign(CQuorPersist* object)
    {
        if (object != m_p) {
            // The new object is counted before the old one is released, because that release may
            // delete the old object and whatever it kept alive. Assigning the same object changes
            // nothing.
            if (object)
                object->addRef();
            CQuorPersist* old = m_p;
            m_p = object;
            if (old)
                old->release();
        }
        return *this;
    }
    CQuorPersist* m_p = nullptr;
};
