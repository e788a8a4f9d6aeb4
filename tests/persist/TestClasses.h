/*
 * Supplies a small stored record and registers it under three class IDs, so that tests can build a
 * class tree without writing a C++ type for each class. The ID passed to the constructor is what
 * getClassID reports, so each factory has to pass the ID it is registered under.
 * RegisterItemClasses sets up two classes directly below the base class and one below kItemClass.
 */
#pragma once

#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/objectdb/CQuorValue.h"

namespace ptest {

constexpr LONG  kItemClass = 61;     // parent 1
constexpr LONG  kSubItemClass = 62;  // parent 61
constexpr LONG  kOtherClass = 63;    // parent 1
constexpr ULONG kValueTag = QuorCode("lval");

// A stored record with one long field 'lval', of a class given at
// construction (so that one C++ type serves three stored classes).
class Item : public CQuorPersist {
public:
    explicit Item(LONG classID, LONG value = 0) : m_classID(classID), m_value(value) {}

    LONG  getClassID() const override { return m_classID; }
    // The 4 bytes are the one long that writeObject adds after the base part.
    ULONG getFileLength(const CQuorFileFormat& format) const override { return CQuorPersist::getFileLength(format) + 4; }
    void  readObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::readObject(stream, tag);
        m_value = stream.readLong(kValueTag);
    }
    void writeObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::writeObject(stream, tag);
        stream.writeLong(m_value, kValueTag);
    }
    Boolean getValue(ULONG tag, ULONG type, CQuorValue& out) const override
    {
        if (tag != kValueTag)
            return CQuorPersist::getValue(tag, type, out);
        out = QuorConvertValue(CQuorValue::ofInteger(QuorCode("long"), m_value), type);
        // For the unsigned type the value is widened without its sign: a 32-bit -1 becomes
        // 4294967295 and not -1.
        if (type == QuorCode("ul~g"))
            out.integer = LLONG(ULONG(m_value));
        return TRUE;
    }
    void set(LONG value)
    {
        // Setting the value also marks the record as changed; writing m_value directly does not.
        m_value = value;
        setDirty(kChanged);
    }

    LONG m_classID;
    LONG m_value;
};

inline void RegisterItemClasses()
{
    new CQuorClassInfo(
        kItemClass, kQuorClassPersist, "Item", []() -> CQuorPersist* { return new Item(kItemClass); },
        nullptr, kQuorNullTag);
    // Names kItemClass as its parent, which is why that class is registered first.
    new CQuorClassInfo(
        kSubItemClass, kItemClass, "SubItem",
        []() -> CQuorPersist* { return new Item(kSubItemClass); }, nullptr, kQuorNullTag);
    new CQuorClassInfo(
        kOtherClass, kQuorClassPersist, "Other",
        []() -> CQuorPersist* { return new Item(kOtherClass); }, nullptr, kQuorNullTag);
}

}  // namespace ptest
