#pragma once

#include "lib/core/Types.h"

// Game data that breaks a rule where it is used (an index out of range, an
// ID that names nothing) is reported here, and the caller goes on with the
// default answer. The report names the field, the value and the rule.
void qfReportBadGameData(const CHAR* pszField, LLONG llValue, const CHAR* pszRule);

using GameDataReportFn = void (*)(const CHAR* pszField, LLONG llValue, const CHAR* pszRule);

// Installs a handler for every later report (tests record them); null
// restores the default, one line on the standard error stream. Answers the
// previous handler.
GameDataReportFn qfSetGameDataReportHandler(GameDataReportFn pfnHandler);
