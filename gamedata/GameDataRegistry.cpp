#include "gamedata/GameDataRegistry.h"

#include <array>
#include <new>

#include "gamedata/GameDataClassIDs.h"
#include "lib/persist/DatabaseCLASS.h"

#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLVariableCLASS.h"

namespace {

// Registration order; each class's factory is named where the class is
// built.
const std::array<SLGameDataClassEntry, 52> kClasses = {{
    {kSLActionClass, "SLAction", nullptr},
    {kSLActionListClass, "SLActionList", nullptr},
    {kSLActionIconClass, "SLActionIcon", nullptr},
    {kSLAssetCategoryClass, "SLAssetCategory", SLFactory<SLAssetCategoryCLASS>},
    {kSLAssetRefClass, "SLAssetRef", SLFactory<SLAssetRefCLASS>},
    {kSLAssetRefListClass, "SLAssetRefList", SLFactory<SLAssetRefListCLASS>},
    {kSLBlobClass, "SLBlob", SLFactory<SLBlobCLASS>},
    {kSLCharacterClass, "SLCharacter", nullptr},
    {kSLCharViewClass, "SLCharView", nullptr},
    {kSLCharViewListClass, "SLCharViewList", nullptr},
    {kSLConversationClass, "SLConversation", nullptr},
    {kSLConversationHistoryClass, "SLConversationHistory", nullptr},
    {kSLConversationListClass, "SLConversationList", nullptr},
    {kSLCursorClass, "SLCursor", nullptr},
    {kSLDefaultCursorsClass, "SLDefaultCursors", nullptr},
    {kSLDefaultHotSpotsClass, "SLDefaultHotSpots", nullptr},
    {kSLEmotionIconClass, "SLEmotionIcon", nullptr},
    {kSLEmailClass, "SLEmail", nullptr},
    {kSLEmailPendingClass, "SLEmailPending", nullptr},
    {kSLEmailReadClass, "SLEmailRead", nullptr},
    {kSLEnabledClass, "SLEnabled", nullptr},
    {kSLEvidenceIconClass, "SLEvidenceIcon", nullptr},
    {kSLExplorableClass, "SLExplorable", nullptr},
    {kSLExplorableListClass, "SLExplorableList", nullptr},
    {kSLGameStateClass, "SLGameState", nullptr},
    {kSLHotSpotClass, "SLHotSpot", nullptr},
    {kSLHotSpotListClass, "SLHotSpotList", nullptr},
    {kSLIdeaIconClass, "SLIdeaIcon", nullptr},
    {kSLIdeaMapClass, "SLIdeaMap", nullptr},
    {kSLIdeaMapListClass, "SLIdeaMapList", nullptr},
    {kSLInventoryClass, "SLInventory", nullptr},
    {kSLIFaceLayoutClass, "SLIFaceLayout", nullptr},
    {kSLInterfaceItemClass, "SLInterfaceItem", nullptr},
    {kSLLocationClass, "SLLocaton", nullptr},
    {kSLNameClass, "SLName", SLFactory<SLNameCLASS>},
    {kSLNavClass, "SLNav", nullptr},
    {kSLNavListClass, "SLNav_List", nullptr},
    {kSLNodeClass, "SLNode", nullptr},
    {kSLPDANotesClass, "SLPDANotes", nullptr},
    {kSLPhotoClass, "SLPhoto", nullptr},
    {kSLPlayerClass, "SLPlayer", nullptr},
    {kSLStdActionClass, "SLStdAction", nullptr},
    {kSLStdActionListClass, "SLStdActionList", nullptr},
    {kSLStdHotSpotListClass, "SLStdHotSpotList", nullptr},
    {kSLStringClass, "SLString", SLFactory<SLStringCLASS>},
    {kSLTitleClass, "SLTitle", nullptr},
    {kSLTriggerClass, "SLTrigger", SLFactory<SLTriggerCLASS>},
    {kSLURLClass, "SLURL", nullptr},
    {kSLVariableClass, "SLVariable", SLFactory<SLVariableCLASS>},
    {kSLTriggerListClass, "SLTriggerList", SLFactory<SLTriggerListCLASS>},
    {kSLViewClass, "SLView", nullptr},
    {kSLViewPointClass, "SLViewPoint", nullptr},
}};

}  // namespace

std::span<const SLGameDataClassEntry> GetGameDataClassTable()
{
    return kClasses;
}

void RegisterGameDataClasses()
{
    RegisterLibraryPersistentClasses();
    for (const SLGameDataClassEntry& entry : kClasses) {
        // The record enters the class table itself; one that cannot be
        // allocated leaves its class unregistered.
        try {
            new CQuorClassInfo(entry.classID, kQuorClassPersist, entry.pszName, entry.pfnFactory, nullptr, kQuorNullTag);
        } catch (const std::bad_alloc&) {
        }
    }
}
