#pragma once

#include <array>

#include "gamedata/SLGameFormat.h"
#include "lib/core/StrCLASS.h"
#include "lib/objectdb/CQuorBlobData.h"
#include "lib/objectdb/CQuorFileFormat.h"
#include "lib/objectdb/CQuorPersist.h"
#include "lib/objectdb/CQuorStream.h"
#include "lib/persist/BlobCLASS.h"

// One field list per stored record. A class lists the fields that follow
// its base part, in stored order, in one static member template
//
//     template <class V, class Self>
//     static void WalkFields(V& v, Self& self);
//
// and the record operations hand it a visitor that measures, reads or
// writes the fields, or commits, places or frees the blocks (bytes or text
// kept beside the record) they name. Each call names the stored form:
//
//   Char     1  byte          Flag    1  byte, any non-zero reads as 1
//   Short    2  signed        UShort  2  unsigned
//   Long     4  signed        ULong   4  unsigned
//   Stash       the value's own stashed size
//   Text        a text block's reference (ID, then a 4-byte length)
//   Blob        a byte block's reference
//   Part        an ID list's part reference
//   Reserved n  zero bytes, written but not read
//
// A field that only some formats hold is walked under a test of v.Format().
// The block visitors visit every field whatever the format. Single-threaded,
// like the records.
class SLFieldWalk {
public:
    // The stored length of the fields, for the format.
    template <class T>
    static ULONG Length(const T& self, const CQuorFileFormat& format)
    {
        Measure v(format);
        T::WalkFields(v, self);
        return v.Total();
    }
    template <class T>
    static void Read(T& self, CQuorStream& stream)
    {
        Reader v(stream, self);
        T::WalkFields(v, self);
    }
    template <class T>
    static void Write(T& self, CQuorStream& stream)
    {
        Writer v(stream, self);
        T::WalkFields(v, self);
    }
    // Commits the blocks, then the record by commitRecord: a block's commit
    // loads its bytes for a new file and moves them when compacting, and the
    // record written after names where they now lie. TRUE when anything was
    // written.
    template <class T, class RecordCommit>
    static Boolean Commit(T& self, CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep,
                          RecordCommit commitRecord)
    {
        Committer v(stream, force, relocate, deep);
        T::WalkFields(v, self);
        const Boolean record = commitRecord();
        return record || v.Wrote();
    }
    // Gives the blocks file space, in field order.
    template <class T>
    static void Allocate(T& self)
    {
        Allocator v(self);
        T::WalkFields(v, self);
    }
    // Returns the blocks' file space.
    template <class T>
    static void Free(T& self)
    {
        Freer v;
        T::WalkFields(v, self);
    }

private:
    static constexpr ULONG kEveryFormat = ~ULONG(0);

    class Measure {
    public:
        explicit Measure(const CQuorFileFormat& format) : m_format(format), m_ulFormat(SLFormatNumber(&format)) {}
        ULONG Format() const { return m_ulFormat; }
        ULONG Total() const { return m_ulTotal; }

        // The value, the tag and for Char an optional encoding.
        template <class... A>
        void Char(const A&...)
        {
            m_ulTotal += 1;
        }
        template <class... A>
        void Flag(const A&...)
        {
            m_ulTotal += 1;
        }
        template <class... A>
        void Short(const A&...)
        {
            m_ulTotal += 2;
        }
        template <class... A>
        void UShort(const A&...)
        {
            m_ulTotal += 2;
        }
        template <class... A>
        void Long(const A&...)
        {
            m_ulTotal += 4;
        }
        template <class... A>
        void ULong(const A&...)
        {
            m_ulTotal += 4;
        }
        template <class V>
        void Stash(const V& value, ULONG)
        {
            m_ulTotal += value.GetStashSize();
        }
        void Text(const StrCLASS&, ULONG) { m_ulTotal += CQuorBlobData::storedLength(m_format.fIDSize); }
        void Blob(const BlobCLASS& blob, ULONG) { m_ulTotal += ULONG(blob.GetBlobFileLength(&m_format)); }
        template <class L>
        void Part(const L& list, ULONG)
        {
            m_ulTotal += list.GetPartRef().getFileLength(m_format);
        }
        void Reserved(ULONG ulSize) { m_ulTotal += ulSize; }

    private:
        const CQuorFileFormat& m_format;
        ULONG                  m_ulFormat;
        ULONG                  m_ulTotal = 0;
    };

    class Reader {
    public:
        Reader(CQuorStream& stream, CQuorPersist& owner)
            : m_stream(stream), m_owner(owner), m_ulFormat(SLReadFormat(stream))
        {
        }
        ULONG Format() const { return m_ulFormat; }

        template <class V>
        void Char(V& value, ULONG ulTag)
        {
            value = static_cast<V>(m_stream.readChar(ulTag));
        }
        // The encoding applies to writing only; a record holds what was read.
        template <class V, class Encode>
        void Char(V& value, ULONG ulTag, Encode)
        {
            Char(value, ulTag);
        }
        template <class V>
        void Flag(V& value, ULONG ulTag)
        {
            value = static_cast<V>(m_stream.readChar(ulTag) != 0 ? 1 : 0);
        }
        template <class V>
        void Short(V& value, ULONG ulTag)
        {
            value = static_cast<V>(m_stream.readShort(ulTag));
        }
        template <class V>
        void UShort(V& value, ULONG ulTag)
        {
            value = static_cast<V>(m_stream.readUShort(ulTag));
        }
        template <class V>
        void Long(V& value, ULONG ulTag)
        {
            value = static_cast<V>(m_stream.readLong(ulTag));
        }
        template <class V>
        void ULong(V& value, ULONG ulTag)
        {
            value = static_cast<V>(m_stream.readULong(ulTag));
        }
        template <class V>
        void Stash(V& value, ULONG ulTag)
        {
            value.StashRead(&m_stream, ulTag);
        }
        void Text(StrCLASS& text, ULONG ulTag) { text.ReadField(&m_stream, ulTag, m_owner.getDatabase()); }
        void Blob(BlobCLASS& blob, ULONG ulTag) { blob.ReadBlobData(&m_stream, ulTag, &m_owner); }
        template <class L>
        void Part(L& list, ULONG ulTag)
        {
            list.DeleteIterator();
            list.GetPartRef().readObject(m_stream, ulTag);
        }
        // Reserved bytes end the record; they are left unread.
        void Reserved(ULONG) {}

    private:
        CQuorStream&  m_stream;
        CQuorPersist& m_owner;
        ULONG         m_ulFormat;
    };

    class Writer {
    public:
        Writer(CQuorStream& stream, CQuorPersist& owner)
            : m_stream(stream), m_owner(owner), m_ulFormat(SLWriteFormat(stream))
        {
        }
        ULONG Format() const { return m_ulFormat; }

        template <class V>
        void Char(const V& value, ULONG ulTag)
        {
            m_stream.writeChar(static_cast<LONG>(value), ulTag);
        }
        // Writes encode(value, format): the stored number of a value whose
        // numbering differs between formats.
        template <class V, class Encode>
        void Char(const V& value, ULONG ulTag, Encode encode)
        {
            m_stream.writeChar(static_cast<LONG>(encode(value, m_ulFormat)), ulTag);
        }
        template <class V>
        void Flag(const V& value, ULONG ulTag)
        {
            m_stream.writeBoolean(value != 0, ulTag);
        }
        template <class V>
        void Short(const V& value, ULONG ulTag)
        {
            m_stream.writeShort(static_cast<SHORT>(value), ulTag);
        }
        template <class V>
        void UShort(const V& value, ULONG ulTag)
        {
            m_stream.writeUShort(static_cast<USHORT>(value), ulTag);
        }
        template <class V>
        void Long(const V& value, ULONG ulTag)
        {
            m_stream.writeLong(static_cast<LONG>(value), ulTag);
        }
        template <class V>
        void ULong(const V& value, ULONG ulTag)
        {
            m_stream.writeULong(static_cast<ULONG>(value), ulTag);
        }
        template <class V>
        void Stash(const V& value, ULONG ulTag)
        {
            value.StashWrite(&m_stream, ulTag);
        }
        void Text(StrCLASS& text, ULONG ulTag)
        {
            text.PrepareField(m_owner.getDatabase());
            text.WriteField(&m_stream, ulTag);
        }
        void Blob(BlobCLASS& blob, ULONG ulTag) { blob.WriteBlobData(&m_stream, ulTag); }
        template <class L>
        void Part(L& list, ULONG ulTag)
        {
            list.GetPartRef().writeObject(m_stream, ulTag);
        }
        // Zeros, so that no bytes of reused file space stay in the record.
        void Reserved(ULONG ulSize)
        {
            static constexpr std::array<BYTE, 16> kZeros{};
            for (ULONG ulDone = 0; ulDone < ulSize; ulDone += kZeros.size()) {
                const ULONG ulPiece = ulSize - ulDone < kZeros.size() ? ulSize - ulDone : ULONG(kZeros.size());
                m_stream.writeBytes(kZeros.data(), ulPiece, kQuorNullTag);
            }
        }

    private:
        CQuorStream&  m_stream;
        CQuorPersist& m_owner;
        ULONG         m_ulFormat;
    };

    // The visitors below touch blocks only; plain fields pass by.
    class BlockVisitor {
    public:
        static ULONG Format() { return kEveryFormat; }

        template <class... A>
        void Char(const A&...)
        {
        }
        template <class... A>
        void Flag(const A&...)
        {
        }
        template <class... A>
        void Short(const A&...)
        {
        }
        template <class... A>
        void UShort(const A&...)
        {
        }
        template <class... A>
        void Long(const A&...)
        {
        }
        template <class... A>
        void ULong(const A&...)
        {
        }
        template <class... A>
        void Stash(const A&...)
        {
        }
        void Reserved(ULONG) {}
    };

    class Committer : public BlockVisitor {
    public:
        Committer(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep)
            : m_stream(stream), m_force(force), m_relocate(relocate), m_deep(deep)
        {
        }
        Boolean Wrote() const { return m_wrote; }

        void Text(StrCLASS& text, ULONG) { m_wrote = text.RelocateField(0, m_force, m_relocate) || m_wrote; }
        void Blob(BlobCLASS& blob, ULONG) { m_wrote = blob.CommitBlobData(&m_stream, m_force, m_relocate) || m_wrote; }
        template <class L>
        void Part(L& list, ULONG)
        {
            m_wrote = list.GetPartRef().commitTarget(m_stream, m_force, m_relocate, m_deep) || m_wrote;
        }

    private:
        CQuorStream& m_stream;
        Boolean      m_force;
        Boolean      m_relocate;
        Boolean      m_deep;
        Boolean      m_wrote = FALSE;
    };

    class Allocator : public BlockVisitor {
    public:
        explicit Allocator(CQuorPersist& owner) : m_owner(owner) {}

        void Text(StrCLASS& text, ULONG) { text.PrepareField(m_owner.getDatabase()); }
        void Blob(BlobCLASS& blob, ULONG) { blob.SetBlobDirty(); }
        template <class L>
        void Part(L& list, ULONG)
        {
            list.GetPartRef().allocateTarget();
        }

    private:
        CQuorPersist& m_owner;
    };

    class Freer : public BlockVisitor {
    public:
        static void Text(StrCLASS& text, ULONG) { text.FreeField(); }
        static void Blob(BlobCLASS& blob, ULONG) { blob.FreeBlobSpace(); }
        template <class L>
        static void Part(L& list, ULONG)
        {
            list.GetPartRef().freeTarget();
        }
    };
};
