#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/GameDataRegistry.h"
#include "gamedata/tSLListCLASS.h"
#include "lib/objectdb/CQuorPersist.h"

class SLConversationCLASS;
class SLGameDataCLASS;
template <LONG kClassID>
class tSLIconKindCLASS;

// An idea icon tied to the conversation it starts for one character view
// (class 76, static database). The conversation belongs to the map; the icon
// is only named. Single-threaded.
//
// Record after the base part, big-endian:
//   101 4 idea-icon id (class 74)   102 4 conversation id (class 49)
class SLIdeaMapCLASS final : public CQuorPersist {
public:
    // Null when no memory can be had within the budget.
    static SLIdeaMapCLASS* Create() { return SLNewObject<SLIdeaMapCLASS>(); }

    Boolean Test() override;
    LONG    getClassID() const override { return kSLIdeaMapClass; }
    ULONG   getFileLength(const CQuorFileFormat& format) const override;
    void    readObject(CQuorStream& stream, ULONG tag) override;
    void    writeObject(CQuorStream& stream, ULONG tag) override;

    QuorID GetIdeaIconDbId() const { return m_idIdeaIcon; }
    void   SetIdeaIconDbId(QuorID id);
    // The idea icon with one reference, or null.
    tSLIconKindCLASS<kSLIdeaIconClass>* GetIdeaIcon(SLGameDataCLASS* pgd = nullptr) const;
    QuorID                              GetConversationDbId() const { return m_idConversation; }
    void                                SetConversationDbId(QuorID id);
    // The conversation with one reference, or null.
    SLConversationCLASS* GetConversation(SLGameDataCLASS* pgd = nullptr) const;

    Boolean operator==(const SLIdeaMapCLASS& other) const
    {
        return m_idIdeaIcon == other.m_idIdeaIcon && m_idConversation == other.m_idConversation;
    }
    Boolean operator>(const SLIdeaMapCLASS&) const { return FALSE; }

private:
    friend class SLFieldWalk;

    // The record after the base part, in stored order.
    template <class V, class Self>
    static void WalkFields(V& v, Self& self);

    QuorID m_idIdeaIcon = 0;
    QuorID m_idConversation = 0;
};
