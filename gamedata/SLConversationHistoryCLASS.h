#pragma once

#include "gamedata/GameDataClassIDs.h"
#include "gamedata/tSLIdStoreCLASS.h"
#include "lib/containers/tSortedList.h"
#include "lib/core/RootCLASS.h"

class SLConversationCLASS;

// One heard conversation: its id and how often it was heard in this
// session. The count is never stored and stops at 255. Entries compare by
// the conversation id alone, signed. A value class.
class SLConvHistEntryCLASS : public RootCLASS {
public:
    static constexpr BYTE byMAX_PLAY_COUNT = 255;

    SLConvHistEntryCLASS() = default;
    SLConvHistEntryCLASS(QuorID idConversation, BYTE byPlayCount) : m_idConversation(idConversation), m_byPlayCount(byPlayCount) {}
    SLConvHistEntryCLASS(const SLConvHistEntryCLASS& other) = default;
    SLConvHistEntryCLASS& operator=(const SLConvHistEntryCLASS& other) = default;
    virtual ~SLConvHistEntryCLASS() = default;

    Boolean Test() override { return TRUE; }

    QuorID GetConversationDbId() const { return m_idConversation; }
    BYTE   GetPlayCount() const { return m_byPlayCount; }
    void   SetPlayCount(BYTE byCount) { m_byPlayCount = byCount; }
    // One more hearing; the count stays at 255 once there, so a much-heard
    // conversation never plays as a first hearing again.
    void AddPlay();

    Boolean operator==(const SLConvHistEntryCLASS& other) const { return m_idConversation == other.m_idConversation; }
    Boolean operator>(const SLConvHistEntryCLASS& other) const
    {
        return LONG(m_idConversation) > LONG(other.m_idConversation);
    }

private:
    QuorID m_idConversation = 0;
    BYTE   m_byPlayCount = 0;
};

template <>
struct tSLStoredId<SLConvHistEntryCLASS> {
    static LONG                 Id(const SLConvHistEntryCLASS& entry) { return LONG(entry.GetConversationDbId()); }
    static SLConvHistEntryCLASS FromId(LONG id) { return SLConvHistEntryCLASS(QuorID(id), 1); }
};

// The conversations the player has heard (class 86, dynamic database), one
// per game: entries ascending by conversation id (signed), their ids
// mirrored in the id block (tag 102). Entries read back get play count 1.
// Single-threaded.
class SLConversationHistoryCLASS final
    : public tSLIdStoreCLASS<SLConvHistEntryCLASS, tSortedList<SLConvHistEntryCLASS>, kSLConversationHistoryClass> {
public:
    SLConversationHistoryCLASS();

    // Null when no memory can be had within the budget.
    static SLConversationHistoryCLASS* Create();

    Boolean Test() override;

    // Adds a copy at its sorted place (after equal ids when not below the
    // last entry).
    void AddEntry(const SLConvHistEntryCLASS& entry);
    // Removes the first entry with the same conversation id.
    void RemoveEntry(const SLConvHistEntryCLASS& entry);
    // The history's own entry for the conversation (its count may be
    // changed through it), or null; null for a null conversation.
    SLConvHistEntryCLASS* FindEntry(const SLConversationCLASS* pConversation);
    Boolean               IsInHistory(const SLConversationCLASS* pConversation);
};
