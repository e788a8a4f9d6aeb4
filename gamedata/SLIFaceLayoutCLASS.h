#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLInterfaceItemCLASS.h"
#include "gamedata/tSLListCLASS.h"
#include "gamedata/tSLNamedCLASS.h"

// One screen of the interface (class 78, static database): its items in
// order, its name object and a disc number. Single-threaded.
//
// Record after the base part:
//   101 the item list's part reference (ID list, class 11)
//   102 4 name id   103 1 disc
class SLIFaceLayoutCLASS final : public tSLNamedCLASS<tSLListOwnerCLASS<SLInterfaceItemCLASS>> {
public:
    SLIFaceLayoutCLASS() = default;
    // Named through a name object of the container (the current one when
    // null); none is made without a container.
    SLIFaceLayoutCLASS(const StrCLASS& strName, const StrCLASS& strDescription, SLGameDataCLASS* pgd = nullptr);

    // Null when no memory can be had within the budget.
    static SLIFaceLayoutCLASS* Create() { return SLNewObject<SLIFaceLayoutCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLIFaceLayoutClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    BYTE GetDisc() const { return m_byDisc; }
    void SetDisc(BYTE byDisc);
    // Whether an item of that id is in the list.
    Boolean HasInterfaceItem(QuorID idItem);

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    BYTE m_byDisc = 0;
};
