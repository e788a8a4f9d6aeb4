/*
 * Wraps one arithmetic value as a persistent object, with the class ID, the record length and the
 * stream call all picked at compile time from the type's width and kind. Reading and writing
 * mirror each other: the base record first, then the value under kTag. Set changes the value and
 * marks the object for the database, and Register supplies the factory that makes an instance for
 * a class ID.
 */
#pragma once

#include <type_traits>

#include "lib/core/AssertFailed.h"
#include "lib/objectdb/CQuorClassInfo.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorStream.h"

// A single number stored as an object of its own: the base record, then the
// value ('pfun'): 1, 2, 4 or 8 bytes big-endian. Signed and unsigned types
// of one width share a class ID and the stored form.
//   char, unsigned char 33; short, unsigned short 34; LONG, ULONG 35; double 36.
template <class T>
class tPersistentFundamental : public CQuorPersist {
    static_assert(std::is_arithmetic_v<T> && (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8));

public:
    // Width is tested before kind, so only types wider than 2 bytes reach the floating-point test:
    // short gives 34, ULONG 35, double 36.
    static constexpr LONG  kClassID = sizeof(T) == 1 ? 33 : sizeof(T) == 2            ? 34
                                                        : std::is_floating_point_v<T> ? 36
                                                                                      : 35;
    static constexpr ULONG kTag = QuorCode("pfun");

    explicit tPersistentFundamental(T value = T()) : m_value(value) {}

    Boolean Test() override;
    LONG    getClassID() const override { return kClassID; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override
    {
        return CQuorPersist::getFileLength(format) + ULONG(sizeof(T));
    }
    void readObject(CQuorStream& stream, ULONG tag) override
    {
        // The base part comes first because writeObject puts it first. The casts to T below bring
        // back the sign: a stored byte 255 becomes -1 in a signed char and stays 255 in an
        // unsigned char.
        CQuorPersist::readObject(stream, tag);
        if constexpr (sizeof(T) == 1)
            m_value = T(stream.readChar(kTag));
        else if constexpr (sizeof(T) == 2)
            m_value = T(stream.readShort(kTag));
        else if constexpr (std::is_floating_point_v<T>)
            m_value = T(stream.readDouble(kTag));
        else
            m_value = T(stream.readLong(kTag));
    }
    void writeObject(CQuorStream& stream, ULONG tag) override
    {
        CQuorPersist::writeObject(stream, tag);
        if constexpr (sizeof(T) == 1) {
            // Going through BYTE stops sign extension: a signed char of -1 is passed on as 255.
            stream.writeChar(LONG(BYTE(m_value)), kTag);
        } else if constexpr (sizeof(T) == 2) {
            stream.writeShort(SHORT(m_value), kTag);
        } else if constexpr (std::is_floating_point_v<T>) {
            const DOUBLE value = m_value;
            stream.writeDouble(&value, kTag);
        } else {
            stream.writeLong(LONG(m_value), kTag);
        }
    }

    T    Get() const { return m_value; }
    // Marks the object changed even when the new value equals the old. Assigning m_value directly
    // skips that mark.
    void Set(T value)
    {
        m_value = value;
        setDirty(kChanged);
    }
    // tStashList::IsGreaterItem looks for this method at compile time; for an element type without
    // it, that comparison answers FALSE.
    Boolean IsGreaterThan(const tPersistentFundamental& other) const { return m_value > other.m_value; }

    // Registers this instance's class ID with a factory of this type.
    static void Register(const char* name)
    {
        new CQuorClassInfo(
            kClassID, kQuorClassPersist, name, []() -> CQuorPersist* { return new tPersistentFundamental(); },
            nullptr, kQuorNullTag);
    }

    T m_value;
};

template <class T>
Boolean tPersistentFundamental<T>::Test()
{
    tPersistentFundamental value(T(1));
    SL_ASSERT(value.Get() == T(1));
    value.Set(T(2));
    SL_ASSERT(value.Get() == T(2));
    // After Set, a clean state is accepted only for an object that has no record.
    SL_ASSERT(value.getDirtyState() != kClean || !value.hasRecord());
    const CQuorFileFormat format(8, 0x501);
    SL_ASSERT(value.getFileLength(format) == 6 + sizeof(T));
    return TRUE;
}
