#pragma once

#include "lib/core/Types.h"

// Class IDs of the game data, as stored in the class directories of the two
// game databases. 48, 63 and 69 belong to no class.
constexpr LONG kSLPersistentListClass = 30;
constexpr LONG kSLTitleClass = 39;
constexpr LONG kSLNodeClass = 40;
constexpr LONG kSLLocationClass = 41;
constexpr LONG kSLViewPointClass = 42;
constexpr LONG kSLViewClass = 43;
constexpr LONG kSLCharacterClass = 44;
constexpr LONG kSLCharViewClass = 45;
constexpr LONG kSLCharViewListClass = 46;
constexpr LONG kSLNameClass = 47;
constexpr LONG kSLConversationClass = 49;
constexpr LONG kSLConversationListClass = 50;
constexpr LONG kSLNavClass = 51;
constexpr LONG kSLNavListClass = 52;
constexpr LONG kSLAssetRefClass = 53;
constexpr LONG kSLAssetRefListClass = 54;
constexpr LONG kSLExplorableClass = 55;
constexpr LONG kSLExplorableListClass = 56;
constexpr LONG kSLHotSpotClass = 57;
constexpr LONG kSLHotSpotListClass = 58;
constexpr LONG kSLStdHotSpotListClass = 59;
constexpr LONG kSLAssetCategoryClass = 60;
constexpr LONG kSLCursorClass = 61;
constexpr LONG kSLDefaultCursorsClass = 62;
constexpr LONG kSLDefaultHotSpotsClass = 64;
constexpr LONG kSLActionClass = 65;
constexpr LONG kSLActionListClass = 66;
constexpr LONG kSLBlobClass = 67;
constexpr LONG kSLPlayerClass = 68;
constexpr LONG kSLEnabledClass = 70;
constexpr LONG kSLActionIconClass = 71;
constexpr LONG kSLEmotionIconClass = 72;
constexpr LONG kSLEvidenceIconClass = 73;
constexpr LONG kSLIdeaIconClass = 74;
constexpr LONG kSLInventoryClass = 75;
constexpr LONG kSLIdeaMapClass = 76;
constexpr LONG kSLIdeaMapListClass = 77;
constexpr LONG kSLIFaceLayoutClass = 78;
constexpr LONG kSLInterfaceItemClass = 79;
constexpr LONG kSLStringClass = 80;
constexpr LONG kSLTriggerClass = 81;
constexpr LONG kSLTriggerListClass = 82;
constexpr LONG kSLVariableClass = 83;
constexpr LONG kSLStdActionClass = 84;
constexpr LONG kSLStdActionListClass = 85;
constexpr LONG kSLConversationHistoryClass = 86;
constexpr LONG kSLGameStateClass = 87;
constexpr LONG kSLPDANotesClass = 88;
constexpr LONG kSLPhotoClass = 89;
constexpr LONG kSLEmailClass = 90;
constexpr LONG kSLEmailReadClass = 91;
constexpr LONG kSLEmailPendingClass = 92;
constexpr LONG kSLURLClass = 93;

// The game-data format number: the file kind of a game database. New files
// and every committed file carry the current one.
constexpr ULONG kSLCurrentFormat = 8;
