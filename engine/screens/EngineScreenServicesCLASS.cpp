/*
 * Ties the interface screens to a context for as long as the services object lives. The
 * constructor installs the inventory panel's links, a show-all callback and two reply builders for
 * the e-mail screen; the destructor takes the callback back and has the screens release what they
 * keep. The context must outlive this object, because the destructor still passes it to the
 * screens.
 */
#include "engine/screens/EngineScreenServicesCLASS.h"

#include "engine/app/EngineGameStateCLASS.h"
#include "engine/kernel/EngineContextCLASS.h"
#include "engine/present/EngineGraphicsCLASS.h"
#include "engine/present/EngineInventoryPanelCLASS.h"
#include "engine/present/EngineSelInvCLASS.h"
#include "engine/screens/EngineIFaceBible.h"
#include "engine/screens/EngineIFaceEmail.h"
#include "engine/screens/EngineIFaceING.h"
#include "engine/screens/EngineIFaceJournal.h"
#include "engine/screens/EngineIFaceMedia.h"
#include "engine/screens/EngineIFaceNotepad.h"
#include "engine/screens/EngineIFacePDA.h"
#include "engine/screens/EngineIFacePassword.h"
#include "engine/screens/EngineIFacePhone.h"
#include "engine/screens/EngineIFacePhotoView.h"
#include "engine/screens/EngineIFacePref.h"
#include "engine/screens/EngineInterfaceInvCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLGameDataCLASS.h"

namespace {

// The e-mail screen's send adds the replies a search terminal's forwarded
// result gets to the pending mail of the send's context.
void InstallTerminalReplies(EngineContextCLASS& context)
{
    // Turns a function that answers reply ids into a builder that queues them as pending mail.
    // Only the function pointer is captured, by value, so the builder stays usable after this
    // function has returned.
    auto pending = [](std::vector<QuorID> (*pfnReplies)(EngineContextCLASS&, const std::vector<ULONG>&)) {
        return [pfnReplies](EngineContextCLASS& context, const std::vector<ULONG>& contacts,
                            MessageListCLASS& /*list*/) {
            EngineGameStateCLASS* pGameState = context.GameState();
            // Without a game state there is no pending mail to add to, and the replies are not
            // even asked for.
            if (pGameState == nullptr)
                return;
            for (const QuorID idReply : pfnReplies(context, contacts)) {
                tPersistentRef<SLAssetRefCLASS> reply(FindSLObject<SLAssetRefCLASS>(kSLAssetRefClass, idReply));
                // An id without a text asset is skipped and the remaining replies are still added.
                if (reply.m_pObject != nullptr)
                    (void)pGameState->AddPendingEmail(reply.m_pObject);
            }
        };
    };
    EngineIFaceEmail::SetReplyBuilder(context, 'I', pending(&EngineIFaceING::GetReplies));
    EngineIFaceEmail::SetReplyBuilder(context, 'M', pending(&EngineIFaceMedia::GetReplies));
}

}  // namespace

// The links are made before their raw pointer is installed. Members are destroyed in reverse
// order, so the installation ends before the links are freed; swapping the two declarations would
// break both.
EngineScreenServicesCLASS::EngineScreenServicesCLASS(EngineContextCLASS& context, InterfaceItemMakerCLASS* pItemMaker,
                                                     InterfaceLayoutMakerCLASS* pLayoutMaker)
    : EngineInteractionServicesCLASS(context, pItemMaker, pLayoutMaker),
      m_pPanelLinks(EngineInterfaceInvCLASS::MakePanelLinks()),
      m_usePanelLinks(InventoryPanelLinksCLASS::Install(context, m_pPanelLinks.get()))
{
    // The callback has no message list to give, so ShowAll works directly on the graphics.
    EngineLetterBoxCLASS::SetInventoryShowAll(
        context,
        [](EngineContextCLASS& context, Boolean bShow) { EngineInterfaceInvCLASS::ShowAll(context, bShow, nullptr); });
    InstallTerminalReplies(context);
}

EngineScreenServicesCLASS::~EngineScreenServicesCLASS()
{
    // The typing screens keep their texts in the context; their fonts go
    // now, while the display is there.
    EngineIFaceING::Destroy(Context());
    EngineIFaceMedia::Destroy(Context());
    EngineIFacePassword::Destroy(Context());
    EngineIFacePhone::Release(Context());
    EngineIFaceBible::Release(Context());
    EngineIFaceJournal::Release(Context());
    // From here on, a show-all from the graphics no longer reaches the inventory items.
    EngineLetterBoxCLASS::SetInventoryShowAll(Context(), nullptr);
    EngineIFacePhotoView::Reset(Context());
    EngineIFacePref::Release(Context());
    EngineIFaceEmail::Release(Context());
    EngineIFacePDA::Release(Context());
    EngineIFaceNotepad::Release(Context());
}
