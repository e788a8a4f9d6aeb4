#include "lib/media/QtHotCLASS.h"

#include <unordered_map>

#include "lib/core/AssertFailed.h"
#include "lib/platform/RectBlockFileCLASS.h"

namespace {

// The call-backs at times carry a 32-bit value, so a record travels as a
// token that this table maps to its record. A token leaves the table before
// its record goes, so a late call-back finds nothing.
struct TokenTable {
    std::unordered_map<ULONG, QtHotCallBackCLASS*> records;
    ULONG                                          ulNext = 1;
};

TokenTable& Tokens()
{
    static TokenTable table;
    return table;
}

QtHotCallBackCLASS* FindRecord(ULONG ulToken)
{
    const auto found = Tokens().records.find(ulToken);
    return found == Tokens().records.end() ? nullptr : found->second;
}

}  // namespace

QtHotCLASS::QtHotCLASS() : QtCLASS(FALSE, DM_File, Scale_None, FALSE), m_arrCallBacks(1, 1, 0) {}

Boolean QtHotCLASS::Test() { return TRUE; }

QtHotCLASS::~QtHotCLASS()
{
    // The records go with this object: no call-back may reach them later.
    m_CancelHotSpots();
}

Boolean QtHotCLASS::Load(const FileSpecCLASS& fsFile)
{
    m_CancelHotSpots();
    if (!QtCLASS::Load(fsFile))
        return FALSE;
    static_cast<void>(m_LoadHotSpots(fsFile));
    return TRUE;
}

Boolean QtHotCLASS::LoadFile(const FileSpecCLASS& fsFile, WindowCLASS& wnd)
{
    m_CancelHotSpots();
    if (!QtCLASS::LoadFile(fsFile, wnd))
        return FALSE;
    static_cast<void>(m_LoadHotSpots(fsFile));
    return TRUE;
}

Boolean QtHotCLASS::LoadFile(const FileSpecCLASS& fsFile, BitImageCLASS& img)
{
    m_CancelHotSpots();
    if (!QtCLASS::LoadFile(fsFile, img))
        return FALSE;
    static_cast<void>(m_LoadHotSpots(fsFile));
    return TRUE;
}

LONG QtHotCLASS::OnBlockStart(QtHotCallBackCLASS* pRecord)
{
    return m_pfnBlockStart != nullptr ? m_pfnBlockStart(pRecord) : 0;
}

LONG QtHotCLASS::OnBlockEnd(QtHotCallBackCLASS* pRecord)
{
    return m_pfnBlockEnd != nullptr ? m_pfnBlockEnd(pRecord) : 0;
}

void QtHotCLASS::ResetHotSpots()
{
    if (!IsLoaded())
        return;
    CancelAllCallBacksAtTime();
    m_ScheduleHotSpots();
}

QtHotCLASS& QtHotCLASS::SetStartData()
{
    m_pStartData = nullptr;
    return *this;
}

QtHotCLASS& QtHotCLASS::SetEndData()
{
    m_pEndData = nullptr;
    return *this;
}

QtHotCLASS& QtHotCLASS::SetStartHandler()
{
    m_pfnBlockStart = nullptr;
    return *this;
}

QtHotCLASS& QtHotCLASS::SetEndHandler()
{
    m_pfnBlockEnd = nullptr;
    return *this;
}

void QtHotCLASS::ClearHandlers()
{
    m_pStartData = nullptr;
    m_pEndData = nullptr;
    m_pfnBlockStart = nullptr;
    m_pfnBlockEnd = nullptr;
}

// Drops every block call-back, the blocks and their records' tokens, so that
// a new read neither repeats blocks nor moves records a call-back still
// names.
void QtHotCLASS::m_CancelHotSpots()
{
    if (m_ulFirstToken != 0) {
        CancelAllCallBacksAtTime();
        for (ULONG ul = 0; ul < m_arrCallBacks.GetCount(); ++ul)
            Tokens().records.erase(m_ulFirstToken + ul);
        m_ulFirstToken = 0;
    }
    m_lsRectBlocks.DeleteAll();
    m_hotSpotError.clear();
}

Boolean QtHotCLASS::m_LoadHotSpots(const FileSpecCLASS& fsMovie)
{
    RectBlockFileCLASS file;
    if (!file.OpenHotFile(fsMovie, FileCLASS::Mode_Read))
        return FALSE;
    RectBlockListCLASS lsRead;
    if (!file.Read(lsRead)) {
        m_hotSpotError = file.GetError();
        return FALSE;
    }
    // The file's order is not trusted: the list keeps its blocks sorted.
    m_lsRectBlocks.TakeAll(lsRead);

    const ULONG ulCount = m_lsRectBlocks.GetCount();
    m_arrCallBacks.DeleteAll();
    if (ulCount > m_arrCallBacks.GetCapacity() && !m_arrCallBacks.SetCapacity(ulCount)) {
        m_lsRectBlocks.DeleteAll();
        m_hotSpotError = "HSPT: no memory for the blocks' call-backs";
        return FALSE;
    }
    for (SeqPos pos = m_lsRectBlocks.GetFirstPos(); pos != m_lsRectBlocks.NullPos();
         pos = m_lsRectBlocks.GetNextPos(pos)) {
        static_cast<void>(m_arrCallBacks.InsertLast({this, &m_lsRectBlocks.GetAtPosRef(pos)}));
    }
    TokenTable& tokens = Tokens();
    m_ulFirstToken = tokens.ulNext;
    tokens.ulNext += ulCount;
    for (ULONG ul = 0; ul < ulCount; ++ul)
        tokens.records[m_ulFirstToken + ul] = &m_arrCallBacks.GetAtRef(ul);

    m_ScheduleHotSpots();
    return TRUE;
}

void QtHotCLASS::m_ScheduleHotSpots()
{
    if (m_ulFirstToken == 0)
        return;
    const ULONG    ulScale = GetTimeScale();
    MediaTimeCLASS mtStartOfMovie(ulScale, 0);
    MediaTimeCLASS mtEndOfMovie(ulScale, 0);
    if (HasSelection())
        Check(GetSelection(mtStartOfMovie, mtEndOfMovie), "GetSelection(mtStartOfMovie,mtEndOfMovie)");
    else
        mtEndOfMovie = GetDuration();

    for (ULONG ul = 0; ul < m_arrCallBacks.GetCount(); ++ul) {
        const RectBlockCLASS& block = *m_arrCallBacks.GetAtRef(ul).pBlock;
        MediaTimeCLASS        mtStart(block.GetStartTime(), ulScale);
        MediaTimeCLASS        mtEnd(block.GetEndTime(), ulScale);
        if (mtEndOfMovie < mtEnd)
            mtEnd = mtEndOfMovie;
        if (mtStartOfMovie > mtStart)
            mtStart = mtStartOfMovie;
        // A block outside the playable range could only start and never end
        // (or end without starting): it gets no call-backs.
        if (mtStart > mtEnd)
            continue;
        static_cast<void>(CallBackAtTime(mtStart, m_BlockStartProc, m_ulFirstToken + ul));
        static_cast<void>(CallBackAtTime(mtEnd, m_BlockEndProc, m_ulFirstToken + ul));
    }
}

void QtHotCLASS::m_BlockStartProc(ULONG ulToken)
{
    if (QtHotCallBackCLASS* pRecord = FindRecord(ulToken))
        static_cast<void>(pRecord->pOwner->OnBlockStart(pRecord));
}

void QtHotCLASS::m_BlockEndProc(ULONG ulToken)
{
    if (QtHotCallBackCLASS* pRecord = FindRecord(ulToken))
        static_cast<void>(pRecord->pOwner->OnBlockEnd(pRecord));
}
