#pragma once

#include "lib/core/Types.h"
#include "lib/objectdb/QuorTypes.h"

class SLAssetRefCLASS;
class SLCharViewCLASS;
class SLGameDataCLASS;

// The run-time enable state the engine keeps for objects of each kind; the
// character-view queries below ask it about conversations.
class SLEnableStateINTF {
public:
    // The kind under which conversations are enabled.
    static constexpr LONG lKIND_CONVERSATION = 6;

    virtual ~SLEnableStateINTF() = default;
    virtual Boolean IsEnabled(LONG lKind, QuorID id) const = 0;
};

// The stock replies of an engine character view: a flag and nine reply
// slots, each empty or one asset reference.
class SLStockRepliesINTF {
public:
    // Slots filled from the holder's fourth list.
    static constexpr ULONG ulLIST_SLOTS = 7;
    // The two further slots hold these fixed asset references.
    static constexpr QuorID idFIXED_REPLY_1 = 19656;
    static constexpr QuorID idFIXED_REPLY_2 = 19654;

    virtual ~SLStockRepliesINTF() = default;
    virtual void SetHasStockReplies(Boolean bHas) = 0;
    // The slot takes its own reference to the asset (null empties it).
    virtual void SetReplySlot(ULONG ulSlot, SLAssetRefCLASS* pAssetRef) = 0;
};

// Whether any conversation of the character view's list is enabled; FALSE
// without a character view or list. Through the container given or the
// current one.
Boolean qfHasEnabledConversation(const SLCharViewCLASS* pCharView, const SLEnableStateINTF& enabled,
                                 SLGameDataCLASS* pgd = nullptr);
// Fills the stock replies from the character view's first conversation when
// it is disabled and has no first list: slots 0-6 from its fourth list
// (a Text asset leaves its slot as it was), the fixed replies in slots 7
// and 8.
void qfSetupStockReplies(SLStockRepliesINTF& replies, const SLCharViewCLASS* pCharView,
                         const SLEnableStateINTF& enabled, SLGameDataCLASS* pgd = nullptr);
