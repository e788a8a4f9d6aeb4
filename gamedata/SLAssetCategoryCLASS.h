#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/CQuorPersist.h"

// A named group of asset references (class 60, static database). Each
// category carries a number 1..254 (0 until the container numbers it); an
// asset reference belongs to it by storing that number. Made by Create or by
// the registry when read; counted. Single-threaded.
//
// Record after the base part:
//   tag size field
//   101  4   name id
//   102  1   number
class SLAssetCategoryCLASS final : public CQuorPersist {
public:
    static constexpr BYTE byMAX_NUMBER = 254;

    SLAssetCategoryCLASS() = default;
    // The texts go to a name object of the container (the current one when
    // null); nothing is named without a container.
    SLAssetCategoryCLASS(const StrCLASS& scName, const StrCLASS& scDescription, SLGameDataCLASS* pgd = nullptr);

    Boolean Test() override;
    LONG    getClassID() const override { return kSLAssetCategoryClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    // Null when no memory can be had within the budget.
    static SLAssetCategoryCLASS* Create();

    // Equal names (through the current container) and numbers.
    Boolean operator==(const SLAssetCategoryCLASS& other) const;
    // By number.
    Boolean operator<(const SLAssetCategoryCLASS& other) const { return m_byNumber < other.m_byNumber; }

    // Empty without a container.
    StrNullCLASS GetName(SLGameDataCLASS* pgd = nullptr) const;
    StrNullCLASS GetDescription(SLGameDataCLASS* pgd = nullptr) const;
    // Nothing without a container.
    void   SetName(const StrCLASS& scName, SLGameDataCLASS* pgd = nullptr);
    void   SetDescription(const StrCLASS& scDescription, SLGameDataCLASS* pgd = nullptr);
    BYTE   GetNumber() const { return m_byNumber; }
    void   SetNumber(BYTE byNumber);
    QuorID GetNameDbId() const { return m_idName; }
    void   SetNameDbId(QuorID idName);

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    QuorID m_idName = 0;    // 101
    BYTE   m_byNumber = 0;  // 102
};
