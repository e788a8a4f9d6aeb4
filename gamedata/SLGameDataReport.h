#pragma once

#include "lib/core/Types.h"

class SLGameDataCLASS;

// Game data that breaks a rule where it is used (an index out of range, an
// ID that names nothing) is reported here, and the caller goes on with the
// default answer. The report names the file, the field, the value and the
// rule: the file is the one that keeps objects of the holder's class (the
// class of the object whose field it is) in the game data given, else the
// current one.
void qfReportBadGameData(LONG lHolderClass, const CHAR* pszField, LLONG llValue, const CHAR* pszRule,
                         SLGameDataCLASS* pgd = nullptr);
// A field of the title's world, kept in the static file.
void qfReportBadGameData(const CHAR* pszField, LLONG llValue, const CHAR* pszRule);

using GameDataReportFn = void (*)(const CHAR* pszField, LLONG llValue, const CHAR* pszRule);

// Installs a handler for every later report (tests record them); null
// restores the default, one line on the standard error stream:
// "skyloom: game data '<file>': <field> <value>, expected <rule>". Answers
// the previous handler.
GameDataReportFn qfSetGameDataReportHandler(GameDataReportFn pfnHandler);
