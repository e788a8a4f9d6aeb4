#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "lib/core/StrCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/objectdb/CQuorPersist.h"

// The name and description of a named game object (class 47, static
// database); named objects keep only this object's ID. Made by Create or by
// the registry when read; counted. Single-threaded.
//
// Record after the base part:
//   101 name (string: side-block position, length)
//   102 description (string: side-block position, length)
class SLNameCLASS final : public CQuorPersist {
public:
    SLNameCLASS();
    SLNameCLASS(const StrCLASS& scName, const StrCLASS& scDescription);

    Boolean Test() override;
    LONG    getClassID() const override { return kSLNameClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    Boolean commit(CQuorStream& stream, Boolean force, Boolean relocate, Boolean deep) override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;
    void    allocateFileSpace() override;
    void    freeFileSpace() override;

    // Null when no memory can be had within the budget.
    static SLNameCLASS* Create();

    StrNullCLASS GetName() const { return m_scName; }
    // Empty when there is none.
    StrNullCLASS GetDescription() const { return StrNullCLASS(m_scDescription); }
    void         SetName(const StrCLASS& scName);
    void         SetDescription(const StrCLASS& scDescription);

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    StrNullCLASS m_scName;
    StrCLASS     m_scDescription;
};
