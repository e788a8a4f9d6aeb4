#pragma once

#include "lib/core/DateCLASS.h"
#include "lib/core/PointCLASS.h"
#include "lib/core/RectCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/persist/BlobCLASS.h"
#include "lib/persist/tPersistentFundamental.h"
#include "lib/persist/tStashList.h"

constexpr LONG kStashTestClass = 37;

// The stored test record of the persistence layer's self-tests (class 37):
// a list of stored long values, a date, a point, a rectangle, a string, a
// blob and one 30-byte stash of every field width.
//
// Record after the base part:
//   102 list of long values (part reference)
//   101 date (4-byte stash)      103 point (8)      104 rectangle (16)
//   105 string (blob: position, size)
//   106 blob (position, size)
//   107 stash, 30 bytes: byValue cValue ucValue xbValue (1 each),
//       nValue unValue wValue (2 each), lValue ulValue dwValue (4 each), dValue (8)
class StashTestCLASS final : public CQuorPersist {
public:
    StashTestCLASS();

    Boolean Test() override;
    LONG    getClassID() const override { return kStashTestClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    Boolean replaceChild(CQuorPersist* oldChild, CQuorPersist* newChild) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;

    static void Register();

    tStashList<tPersistentFundamental<LONG>> plsTest;
    DateCLASS                                m_date;
    PointCLASS                               m_point;
    RectCLASS                                m_rect;
    StrCLASS                                 m_str;
    BlobCLASS                                blobTest;
    BYTE                                     byValue = 0;
    CHAR                                     cValue = 0;
    BYTE                                     ucValue = 0;
    BYTE                                     xbValue = 0;
    SHORT                                    nValue = 0;
    USHORT                                   unValue = 0;
    WORD                                     wValue = 0;
    LONG                                     lValue = 0;
    ULONG                                    ulValue = 0;
    DWORD                                    dwValue = 0;
    DOUBLE                                   dValue = 0;
};
