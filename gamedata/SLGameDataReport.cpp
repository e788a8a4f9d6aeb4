#include "gamedata/SLGameDataReport.h"

#include <cstdio>

namespace {

void DefaultReport(const CHAR* pszField, LLONG llValue, const CHAR* pszRule)
{
    std::fprintf(stderr, "game data: %s %lld, expected %s\n", pszField, static_cast<long long>(llValue), pszRule);
}

GameDataReportFn g_pfnReport = DefaultReport;

}  // namespace

void qfReportBadGameData(const CHAR* pszField, LLONG llValue, const CHAR* pszRule)
{
    g_pfnReport(pszField, llValue, pszRule);
}

GameDataReportFn qfSetGameDataReportHandler(GameDataReportFn pfnHandler)
{
    const GameDataReportFn pfnOld = g_pfnReport;
    g_pfnReport = pfnHandler ? pfnHandler : DefaultReport;
    return pfnOld;
}
