/*
 * Fills the clip slots in stages: pick the first conversation, test it, copy its repeat list, then
 * look up the two fixed assets. A stage that fails returns at once and leaves the later ones
 * undone.
 */
#include "engine/interact/CharViewClipsCLASS.h"

#include "engine/app/EngineChildWalk.h"
#include "engine/kernel/EngineKernelHostCLASS.h"
#include "gamedata/GameDataClassIDs.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLCharViewCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "lib/core/AssetFormatCLASS.h"

void CharViewClipsCLASS::LoadClips(const SLCharViewCLASS& charView)
{
    tPersistentRef<SLConversationListCLASS> conversations(charView.GetConversationList());
    if (conversations.m_pObject == nullptr)
        return;
    tPersistentRef<SLConversationCLASS> first;
    // The walk runs over the whole list, so the lambda itself must ignore everything after the
    // first conversation.
    qfWalkStashList(conversations->GetStashList(), [&first](SLConversationCLASS& conversation) {
        if (first.m_pObject != nullptr)
            return;
        conversation.addRef();
        first = &conversation;
    });
    if (first.m_pObject == nullptr ||
        EngineKernelHostCLASS::Get().IsEnabledByClass(kSLConversationClass, first->getID()) ||
        first->GetAssetRefListDbId(SLConversationCLASS::Tag_AssetRefList1) != 0)
        return;
    // Set before the list is fetched, so the flag can be TRUE while no slot was filled.
    m_bRepeatClips = TRUE;
    tPersistentRef<SLAssetRefListCLASS> repeats(first->GetAssetRefList(SLConversationCLASS::Tag_AssetRefList4));
    if (repeats.m_pObject == nullptr)
        return;
    ULONG ulSlot = 0;
    qfWalkStashList(repeats->GetStashList(), [&](SLAssetRefCLASS& clip) {
        if (ulSlot < ulLISTED_SLOTS && clip.GetType() != AssetFormatCLASS::AType_Text) {
            clip.addRef();
            m_clips[ulSlot] = &clip;
        }
        // Counts skipped text entries too: a list of sound, text, sound fills slots 0 and 2.
        ++ulSlot;
    });
    m_clips[7] = FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idFIXED_REPLY_7);
    m_clips[8] = FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idFIXED_REPLY_8);
}
