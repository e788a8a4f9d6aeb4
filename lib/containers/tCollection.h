#pragma once

#include "lib/containers/SeqTypes.h"
#include "lib/core/RootCLASS.h"

// The collection base under every sequence: emptiness, count, capacity,
// adding, deleting all, and the four element hooks through which a node-based
// sequence stores, frees and reads its items. Arrays never call the hooks.
// Abstract and data-free; a sequence is used by one thread at a time.
template <typename T>
class tCollection : public RootCLASS {
public:
    Boolean Test() override { return TRUE; }

    virtual Boolean IsEmpty() const = 0;
    virtual Boolean IsFull() const { return FALSE; }
    virtual ULONG   GetCount() const = 0;
    virtual Boolean IsGrowable() const { return TRUE; }
    virtual Boolean SetCapacity(ULONG /*ulCapacity*/) { return FALSE; }
    virtual ULONG   GetCapacity() const { return GetCount(); }
    virtual Boolean Add(const T& item) = 0;
    virtual Boolean DeleteAll() = 0;

    // Default hooks: the word is the item's address and nothing is copied.
    virtual SeqWord  CopyItem(const T& item) { return reinterpret_cast<SeqWord>(&item); }
    virtual void     FreeItem(SeqWord /*word*/) {}
    virtual const T& GetItemValue(const SeqWord* pWord) const { return *reinterpret_cast<const T*>(pWord); }
    virtual T&       GetItemRef(SeqWord* pWord) { return *reinterpret_cast<T*>(pWord); }

protected:
    tCollection() = default;
    tCollection(const tCollection&) = default;
    tCollection& operator=(const tCollection&) = default;
    ~tCollection() = default;
};
