#pragma once

#include <string>

#include "lib/containers/tDynArray.h"
#include "lib/media/QtCLASS.h"
#include "lib/platform/RectBlockListCLASS.h"

class QtHotCLASS;

// What a block's call-backs carry: the movie and the block. A new record
// holds two null pointers.
struct QtHotCallBackCLASS {
    QtHotCLASS*     pOwner = nullptr;
    RectBlockCLASS* pBlock = nullptr;

    bool operator==(const QtHotCallBackCLASS&) const = default;
};

// A handler the owner installs to learn that a block begins or ends.
using QtHotHandlerFn = LONG (*)(QtHotCallBackCLASS* pRecord);

// A movie with hot spots that move with its picture: the rectangle blocks of
// the ".HOT" file beside the movie, each live from its start to its end time.
// A call-back at each block's start and end calls the installed handlers
// with the block's record. The object owns its blocks and records; the
// records keep their addresses while call-backs are registered, and every
// call-back is cancelled before they go. Main thread only.
class QtHotCLASS : public QtCLASS {
public:
    QtHotCLASS();
    QtHotCLASS(const QtHotCLASS&) = delete;
    QtHotCLASS& operator=(const QtHotCLASS&) = delete;

    Boolean Test() override;
    ~QtHotCLASS() override;
    using QtCLASS::Load;
    // Loads the movie for the main window, then its hot spots; TRUE when the
    // movie loaded, with or without a hot-spot file.
    Boolean      Load(const FileSpecCLASS& fsFile) override;
    virtual LONG OnBlockStart(QtHotCallBackCLASS* pRecord);
    virtual LONG OnBlockEnd(QtHotCallBackCLASS* pRecord);

    Boolean LoadFile(const FileSpecCLASS& fsFile, WindowCLASS& wnd);
    Boolean LoadFile(const FileSpecCLASS& fsFile, BitImageCLASS& img);
    // Why the hot-spot file beside the movie last loaded was refused; empty
    // when it was read or when there is none.
    const std::string& GetHotSpotError() const { return m_hotSpotError; }

    RectBlockListCLASS& GetRectBlockList() { return m_lsRectBlocks; }
    // Schedules the blocks again for the present selection; nothing without
    // a movie.
    void ResetHotSpots();

    void        SetStartData(void* pData) { m_pStartData = pData; }
    QtHotCLASS& SetStartData();  // clears it
    void*       GetStartData() const { return m_pStartData; }
    void        SetEndData(void* pData) { m_pEndData = pData; }
    QtHotCLASS& SetEndData();  // clears it
    void*       GetEndData() const { return m_pEndData; }
    void        SetStartHandler(QtHotHandlerFn pfn) { m_pfnBlockStart = pfn; }
    QtHotCLASS& SetStartHandler();  // clears it
    void        SetEndHandler(QtHotHandlerFn pfn) { m_pfnBlockEnd = pfn; }
    QtHotCLASS& SetEndHandler();  // clears it
    void        ClearHandlers();

private:
    Boolean m_LoadHotSpots(const FileSpecCLASS& fsMovie);
    void    m_ScheduleHotSpots();
    void    m_CancelHotSpots();

    static void m_BlockStartProc(ULONG ulToken);
    static void m_BlockEndProc(ULONG ulToken);

    tDynArray<QtHotCallBackCLASS> m_arrCallBacks;
    RectBlockListCLASS            m_lsRectBlocks;
    void*                         m_pStartData = nullptr;
    void*                         m_pEndData = nullptr;
    QtHotHandlerFn                m_pfnBlockStart = nullptr;
    QtHotHandlerFn                m_pfnBlockEnd = nullptr;
    // The first of this object's record tokens (one per record, consecutive);
    // 0 while none is registered.
    ULONG       m_ulFirstToken = 0;
    std::string m_hotSpotError;
};
