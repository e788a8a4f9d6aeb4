#pragma once

#include <string>
#include <vector>

#include "gamedata/SLGameDataReport.h"

namespace gdtest {

// Records the game-data reports made while it lives, in place of the
// default report line; restores the previous handler when destroyed.
class BadDataRecorder {
public:
    BadDataRecorder() : m_pfnPrevious(qfSetGameDataReportHandler(Record)) { Reports().clear(); }
    ~BadDataRecorder() { qfSetGameDataReportHandler(m_pfnPrevious); }
    BadDataRecorder(const BadDataRecorder&) = delete;
    BadDataRecorder& operator=(const BadDataRecorder&) = delete;

    // "field value" per report, in order.
    static std::vector<std::string>& Reports()
    {
        static std::vector<std::string> reports;
        return reports;
    }

private:
    static void Record(const CHAR* pszField, LLONG llValue, const CHAR* /*pszRule*/)
    {
        Reports().push_back(std::string(pszField) + " " + std::to_string(llValue));
    }

    GameDataReportFn m_pfnPrevious;
};

}  // namespace gdtest
