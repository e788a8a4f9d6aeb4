/*
 * Links key type records into a ring through fNext as they are constructed and unlinks them as
 * they are destroyed, with lookup by tag walking one lap. The head pointer is shared by the whole
 * program and changed without a lock.
 */
#include "lib/objectdb/CQuorKeyType.h"

namespace {
CQuorKeyType* gKeyHead = nullptr;
}  // namespace

CQuorKeyType::CQuorKeyType(ULONG keyTag, LONG value, const std::string& name, QuorKeyFactoryFn factory)
    : fFactory(factory), fKeyTag(keyTag), fValue(value), fName(name)
{
    if (gKeyHead == nullptr) {
        fNext = this;
    } else {
        fNext = gKeyHead->fNext;
        gKeyHead->fNext = this;
    }
    gKeyHead = this;
}

CQuorKeyType::~CQuorKeyType()
{
    if (gKeyHead == nullptr)
        return;
    CQuorKeyType* prev = gKeyHead;
    while (prev->fNext != this && prev->fNext != gKeyHead)
        prev = prev->fNext;
    if (prev->fNext != this)
        return;
    if (fNext == this) {
        gKeyHead = nullptr;
        return;
    }
    prev->fNext = fNext;
    if (gKeyHead == this)
        gKeyHead = fNext;
}

CQuorKeyType* CQuorKeyType::findKeyType(ULONG keyTag)
{
    // With A, B and C registered in turn the lap runs C, A, B, so the newest record wins a
    // duplicate tag.
    if (gKeyHead == nullptr)
        return nullptr;
    CQuorKeyType* k = gKeyHead;
    do {
        if (k->fKeyTag == keyTag)
            return k;
        k = k->fNext;
    } while (k != gKeyHead);
    return nullptr;
}

void CQuorKeyType::deleteAll()
{
    while (gKeyHead)
        delete gKeyHead;
}
