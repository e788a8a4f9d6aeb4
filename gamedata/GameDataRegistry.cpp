/*
 * Binds the numeric class IDs stored in the game databases to the code that builds the objects. A
 * constant table gives each class its ID, stored name and factory; RegisterGameDataClasses turns
 * every row into a class record of the object database, and GetGameDataClassTable lends the same
 * rows to callers. The factories come from SLFactory, which calls the class's own Create, so a
 * null from Create passes straight through. Until registration has run the rows are only data. The
 * array's fixed length of 52 has to change along with its rows.
 */
#include "gamedata/GameDataRegistry.h"

#include <array>
#include <new>

#include "gamedata/GameDataClassIDs.h"
#include "lib/persist/DatabaseCLASS.h"

#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetCategoryCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLBlobCLASS.h"
#include "gamedata/SLCharViewListCLASS.h"
#include "gamedata/SLConversationHistoryCLASS.h"
#include "gamedata/SLConversationListCLASS.h"
#include "gamedata/SLCursorCLASS.h"
#include "gamedata/SLDefaultCursorsCLASS.h"
#include "gamedata/SLDefaultHotSpotsCLASS.h"
#include "gamedata/SLEmailCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLExplorableListCLASS.h"
#include "gamedata/SLGameStateCLASS.h"
#include "gamedata/SLHotSpotListCLASS.h"
#include "gamedata/SLIconCLASS.h"
#include "gamedata/SLIdeaMapListCLASS.h"
#include "gamedata/SLIFaceLayoutCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLPDANotesCLASS.h"
#include "gamedata/SLPhotoCLASS.h"
#include "gamedata/SLPlayerCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLStdActionCLASS.h"
#include "gamedata/SLStringCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLURLCLASS.h"
#include "gamedata/SLVariableCLASS.h"

namespace {

// Registration order; each class's factory is named where the class is
// built.
const std::array<SLGameDataClassEntry, 52> kClasses = {{
    {kSLActionClass, "SLAction", SLFactory<SLActionCLASS>},
    {kSLActionListClass, "SLActionList", SLFactory<SLActionListCLASS>},
    {kSLActionIconClass, "SLActionIcon", SLFactory<SLActionIconCLASS>},
    {kSLAssetCategoryClass, "SLAssetCategory", SLFactory<SLAssetCategoryCLASS>},
    {kSLAssetRefClass, "SLAssetRef", SLFactory<SLAssetRefCLASS>},
    {kSLAssetRefListClass, "SLAssetRefList", SLFactory<SLAssetRefListCLASS>},
    {kSLBlobClass, "SLBlob", SLFactory<SLBlobCLASS>},
    {kSLCharacterClass, "SLCharacter", SLFactory<SLCharacterCLASS>},
    {kSLCharViewClass, "SLCharView", SLFactory<SLCharViewCLASS>},
    {kSLCharViewListClass, "SLCharViewList", SLFactory<SLCharViewListCLASS>},
    {kSLConversationClass, "SLConversation", SLFactory<SLConversationCLASS>},
    {kSLConversationHistoryClass, "SLConversationHistory", SLFactory<SLConversationHistoryCLASS>},
    {kSLConversationListClass, "SLConversationList", SLFactory<SLConversationListCLASS>},
    {kSLCursorClass, "SLCursor", SLFactory<SLCursorCLASS>},
    {kSLDefaultCursorsClass, "SLDefaultCursors", SLFactory<SLDefaultCursorsCLASS>},
    {kSLDefaultHotSpotsClass, "SLDefaultHotSpots", SLFactory<SLDefaultHotSpotsCLASS>},
    {kSLEmotionIconClass, "SLEmotionIcon", SLFactory<SLEmotionIconCLASS>},
    {kSLEmailClass, "SLEmail", SLFactory<SLEmailCLASS>},
    {kSLEmailPendingClass, "SLEmailPending", SLFactory<SLEmailPendingCLASS>},
    {kSLEmailReadClass, "SLEmailRead", SLFactory<SLEmailReadCLASS>},
    {kSLEnabledClass, "SLEnabled", SLFactory<SLEnabledCLASS>},
    {kSLEvidenceIconClass, "SLEvidenceIcon", SLFactory<SLEvidenceIconCLASS>},
    {kSLExplorableClass, "SLExplorable", SLFactory<SLExplorableCLASS>},
    {kSLExplorableListClass, "SLExplorableList", SLFactory<SLExplorableListCLASS>},
    {kSLGameStateClass, "SLGameState", SLFactory<SLGameStateCLASS>},
    {kSLHotSpotClass, "SLHotSpot", SLFactory<SLHotSpotCLASS>},
    {kSLHotSpotListClass, "SLHotSpotList", SLFactory<SLHotSpotListCLASS>},
    {kSLIdeaIconClass, "SLIdeaIcon", SLFactory<SLIdeaIconCLASS>},
    {kSLIdeaMapClass, "SLIdeaMap", SLFactory<SLIdeaMapCLASS>},
    {kSLIdeaMapListClass, "SLIdeaMapList", SLFactory<SLIdeaMapListCLASS>},
    {kSLInventoryClass, "SLInventory", SLFactory<SLInventoryCLASS>},
    {kSLIFaceLayoutClass, "SLIFaceLayout", SLFactory<SLIFaceLayoutCLASS>},
    {kSLInterfaceItemClass, "SLInterfaceItem", SLFactory<SLInterfaceItemCLASS>},
    {kSLLocationClass, "SLLocaton", SLFactory<SLLocationCLASS>},
    {kSLNameClass, "SLName", SLFactory<SLNameCLASS>},
    {kSLNavClass, "SLNav", SLFactory<SLNavCLASS>},
    {kSLNavListClass, "SLNav_List", SLFactory<SLNav_ListCLASS>},
    {kSLNodeClass, "SLNode", SLFactory<SLNodeCLASS>},
    {kSLPDANotesClass, "SLPDANotes", SLFactory<SLPDANotesCLASS>},
    {kSLPhotoClass, "SLPhoto", SLFactory<SLPhotoCLASS>},
    {kSLPlayerClass, "SLPlayer", SLFactory<SLPlayerCLASS>},
    {kSLStdActionClass, "SLStdAction", SLFactory<SLStdActionCLASS>},
    {kSLStdActionListClass, "SLStdActionList", SLFactory<SLStdActionListCLASS>},
    {kSLStdHotSpotListClass, "SLStdHotSpotList", SLFactory<SLStdHotSpotListCLASS>},
    {kSLStringClass, "SLString", SLFactory<SLStringCLASS>},
    {kSLTitleClass, "SLTitle", SLFactory<SLTitleCLASS>},
    {kSLTriggerClass, "SLTrigger", SLFactory<SLTriggerCLASS>},
    {kSLURLClass, "SLURL", SLFactory<SLURLCLASS>},
    {kSLVariableClass, "SLVariable", SLFactory<SLVariableCLASS>},
    {kSLTriggerListClass, "SLTriggerList", SLFactory<SLTriggerListCLASS>},
    {kSLViewClass, "SLView", SLFactory<SLViewCLASS>},
    {kSLViewPointClass, "SLViewPoint", SLFactory<SLViewPointCLASS>},
}};

}  // namespace

// Gives a view of the table itself, not a copy. The array is constant with static storage, so the
// rows stay valid after the call and the caller has nothing to free.
std::span<const SLGameDataClassEntry> GetGameDataClassTable()
{
    // The span takes its length from the array, so there is no second count to keep in step with
    // the rows.
    return kClasses;
}

// Works in three steps: the database's classes, the library's, then the rows of kClasses in table
// order. It returns nothing, so a caller cannot learn from it that a row was left out.
void RegisterGameDataClasses()
{
    // The database's own classes first: without the link that keeps text
    // blocks, every text field would be written empty while its record still
    // counts the field, and the file would be corrupt.
    QuorRegisterBaseClasses();
    // These follow the base classes and precede the game's own, so both sets are in place before
    // the first row is registered.
    RegisterLibraryPersistentClasses();
    // The try block sits inside the loop, so running out of memory costs only the row at hand and
    // the loop goes on to the next. Only std::bad_alloc is held back; another exception would
    // leave the function with the remaining rows unregistered.
    for (const SLGameDataClassEntry& entry : kClasses) {
        // The record enters the class table itself; one that cannot be
        // allocated leaves its class unregistered.
        try {
            // The first row, for example, becomes ID 65 with the name SLAction and the factory
            // that calls SLActionCLASS::Create. Each record names kQuorClassPersist as its parent,
            // and the null pointer and null tag at the end give it no key. The result of new is
            // not kept because the class table holds the record from here on; deleting it here
            // would pull it out from under the table.
            new CQuorClassInfo(entry.classID, kQuorClassPersist, entry.pszName, entry.pfnFactory, nullptr, kQuorNullTag);
        } catch (const std::bad_alloc&) {
        }
    }
}
