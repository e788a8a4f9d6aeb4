#pragma once

#include "lib/objectdb/QuorTypes.h"

// Up to eight (class ID, use count) pairs: the classes whose index, shared
// with other classes, a find has searched already or an index iterator has
// left. Owned by the find request or the iterator that keeps it.
// Single-threaded.
class CQuorClassTable {
public:
    static constexpr LONG kCapacity = 8;

    // A listed class gets one more use and answers FALSE; a class that is
    // not listed answers TRUE and nothing changes.
    Boolean addClass(LONG classID);
    // A listed class gets one use less and answers FALSE while uses remain;
    // the pair goes when its count reaches 0, answering TRUE. A class that
    // is not listed answers TRUE.
    Boolean removeClass(LONG classID);
    // Lists a class with use count 1 as the last pair; FALSE (and nothing
    // stored) when all eight pairs are taken.
    [[nodiscard]] Boolean append(LONG classID);
    // Whether a class is listed; changes nothing.
    Boolean contains(LONG classID) const { return find(classID) >= 0; }
    // The use count of a class, 0 when it is not listed.
    SHORT useCount(LONG classID) const;
    LONG  count() const { return m_count; }
    void  clear() { m_count = 0; }

private:
    struct Pair {
        LONG  classID = 0;
        SHORT useCount = 0;
    };

    LONG find(LONG classID) const;

    BYTE m_count = 0;
    Pair m_pairs[kCapacity];
};
