#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gamedata/GameDataRegistry.h"
#include "gamedata/SLActionListCLASS.h"
#include "gamedata/SLAssetRefCLASS.h"
#include "gamedata/SLAssetRefListCLASS.h"
#include "gamedata/SLEnabledCLASS.h"
#include "gamedata/SLGameDataCLASS.h"
#include "gamedata/SLGameDatabaseCLASS.h"
#include "gamedata/SLHotSpotCLASS.h"
#include "gamedata/SLLocationCLASS.h"
#include "gamedata/SLNameCLASS.h"
#include "gamedata/SLNavCLASS.h"
#include "gamedata/SLNav_ListCLASS.h"
#include "gamedata/SLNodeCLASS.h"
#include "gamedata/SLTitleCLASS.h"
#include "gamedata/SLTriggerListCLASS.h"
#include "gamedata/SLVariableCLASS.h"
#include "gamedata/SLViewCLASS.h"
#include "gamedata/SLViewPointCLASS.h"
#include "lib/objectdb/QuorAppCLASS.h"
#include "lib/persist/tPersistentRef.h"
#include "tests/support/DbTestSupport.h"
#include "tools/titlewriter/GameWorldWriter.h"

namespace gdtest {

// The temporary folder of a test's world, made before the world's files.
struct GameWorldFolder {
    dbtest::DbEnv env;
};

// A game world made by a test through the title writer's world writer: the
// static file <stem>.hdb and the dynamic <stem>.gam in a temporary folder;
// every step the writer cannot do fails the test. One place for every test
// that needs a world: extend the writer with a helper per kind of object
// rather than writing another builder.
class GameWorld : public GameWorldFolder, public titlewriter::GameWorldWriter {
public:
    explicit GameWorld(const std::string& stem = "World", ULONG format = kSLCurrentFormat)
        : titlewriter::GameWorldWriter(env.path(stem + ".hdb"), env.path(stem + ".gam"), format,
                                       [](const std::string& what) { ADD_FAILURE() << what; })
    {
    }
};

using GameWorldPlaces = titlewriter::GameWorldPlaces;
using GameWorldValues = titlewriter::GameWorldValues;
using GameWorldActions = titlewriter::GameWorldActions;

}  // namespace gdtest
