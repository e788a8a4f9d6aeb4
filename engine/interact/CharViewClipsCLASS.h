#pragma once

#include <array>

#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/Types.h"
#include "lib/persist/tPersistentRef.h"

class SLCharViewCLASS;

// A character's stock reply clips, read from its game-data character view:
// the character view's engine object keeps them, and a conversation asked
// again chooses among the first three. Slots 0 to 6 come from the repeat
// list of the first conversation of the character view's list when that
// conversation is disabled and has no caption list (then the repeat flag is
// set); slots 7 and 8 are two fixed assets of the game data. Each slot holds
// a counted reference or none. Main thread only.
class CharViewClipsCLASS {
public:
    static constexpr ULONG ulCLIP_SLOTS = 9;
    // The slots taken from the repeat list, and the game data's two fixed
    // replies.
    static constexpr ULONG  ulLISTED_SLOTS = 7;
    static constexpr QuorID idFIXED_REPLY_7 = 19656;
    static constexpr QuorID idFIXED_REPLY_8 = 19654;

    // Fills the slots from the character view; slots the rule does not
    // reach stay as they were. Nothing for a character view whose first
    // conversation is missing, enabled, or has a caption list.
    void LoadClips(const SLCharViewCLASS& charView);

    // The clip of the slot (0 to 8), borrowed; null for none or out of range.
    SLAssetRefCLASS* GetClip(ULONG ulSlot) const
    {
        return ulSlot < ulCLIP_SLOTS ? m_clips[ulSlot].m_pObject : nullptr;
    }
    Boolean HasRepeatClips() const { return m_bRepeatClips; }

private:
    std::array<tPersistentRef<SLAssetRefCLASS>, ulCLIP_SLOTS> m_clips;
    Boolean                                                   m_bRepeatClips = FALSE;
};
