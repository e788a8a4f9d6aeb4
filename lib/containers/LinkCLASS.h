#pragma once

#include "lib/containers/SeqTypes.h"
#include "lib/core/RootCLASS.h"

// One node of a node list: a data word and the links to its neighbours. The
// node list that made it owns it.
class LinkCLASS final : public RootCLASS {
public:
    LinkCLASS() = default;
    explicit LinkCLASS(SeqWord word) : m_word(word) {}

    Boolean Test() override;

    SeqWord&    Data() { return m_word; }
    LinkCLASS*& Next() { return m_pNext; }
    LinkCLASS*& Prev() { return m_pPrev; }
    LinkCLASS*  Prev() const { return m_pPrev; }

private:
    SeqWord    m_word = 0;
    LinkCLASS* m_pNext = nullptr;  // null for the tail
    LinkCLASS* m_pPrev = nullptr;  // null for the head
};
