#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/tSLNamedCLASS.h"

// An address held as text (class 93, static database): the text is the name
// of the record's name object. Single-threaded.
//
// Record after the base part:
//   101 4 name id (class 47)
//   -   4 reserved, written as zeros and skipped when read
class SLURLCLASS final : public tSLNamedCLASS<CQuorPersist> {
public:
    SLURLCLASS() = default;
    // The text goes to a name object of the container (the current one when
    // null); none is made without a container.
    SLURLCLASS(const StrCLASS& strURL, SLGameDataCLASS* pgd = nullptr);

    // Null when no memory can be had within the budget.
    static SLURLCLASS* Create();

    Boolean Test() override;
    LONG    getClassID() const override { return kSLURLClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    StrNullCLASS GetURL(SLGameDataCLASS* pgd = nullptr) const { return GetName(pgd); }
    void         SetURL(const StrCLASS& strURL, SLGameDataCLASS* pgd = nullptr) { SetName(strURL, pgd); }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);
};
