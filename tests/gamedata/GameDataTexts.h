#pragma once

#include <string>

#include "gamedata/SLAssetRefCLASS.h"
#include "lib/core/StrNullCLASS.h"
#include "lib/persist/tPersistentRef.h"

// A stored name's text.
inline std::string Text(const StrNullCLASS& str)
{
    return static_cast<const CHAR*>(str);
}

// A new asset reference, empty and placed nowhere.
inline tPersistentRef<SLAssetRefCLASS> NewAssetRef()
{
    return tPersistentRef<SLAssetRefCLASS>(SLAssetRefCLASS::Create());
}
