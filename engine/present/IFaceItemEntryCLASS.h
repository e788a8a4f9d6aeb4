#pragma once

#include "lib/core/RootCLASS.h"

class EngineInterfaceItemCLASS;

// One entry of a layout's sorted item list: a pointer to an engine
// interface item that the entry never owns, so copying or destroying an
// entry leaves the item alone. Entries compare by the items' own depth
// from the game data (unsigned), not by the depth an item takes when it
// starts. A value class; main thread only.
class IFaceItemEntryCLASS : public RootCLASS {
public:
    IFaceItemEntryCLASS() = default;
    explicit IFaceItemEntryCLASS(EngineInterfaceItemCLASS* pItem) : m_pItem(pItem) {}
    IFaceItemEntryCLASS(const IFaceItemEntryCLASS& other) = default;
    IFaceItemEntryCLASS& operator=(const IFaceItemEntryCLASS& other) = default;
    virtual ~IFaceItemEntryCLASS() = default;

    Boolean Test() override { return TRUE; }

    EngineInterfaceItemCLASS* GetItem() const { return m_pItem; }

    // Equal depths; a greater (further back) depth. An entry without an
    // item counts as depth 0.
    Boolean operator==(const IFaceItemEntryCLASS& other) const;
    Boolean operator>(const IFaceItemEntryCLASS& other) const;

private:
    EngineInterfaceItemCLASS* m_pItem = nullptr;
};
