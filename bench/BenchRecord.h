#pragma once

#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorStream.h"

// The record the benchmarks store: two long values after the base part,
// under a class id of the benchmark's choosing.
class BenchRecord final : public CQuorPersist {
public:
    explicit BenchRecord(LONG classID) : m_classID(classID) {}

    LONG  getClassID() const override { return m_classID; }
    ULONG getFileLength(const CQuorFileFormat& format) const override { return CQuorPersist::getFileLength(format) + 8; }
    void  readObject(CQuorStream& s, ULONG tag) override
    {
        CQuorPersist::readObject(s, tag);
        a = s.readLong(101);
        b = s.readLong(102);
    }
    void writeObject(CQuorStream& s, ULONG tag) override
    {
        CQuorPersist::writeObject(s, tag);
        s.writeLong(a, 101);
        s.writeLong(b, 102);
    }

    LONG m_classID;
    LONG a = 0;
    LONG b = 0;
};
