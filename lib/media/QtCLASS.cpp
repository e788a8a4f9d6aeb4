#include "lib/media/QtCLASS.h"

// Bodies that need the host movie service are filled in as it lands; until
// then every operation answers as an object without a movie.
namespace host::movie {
class Movie {};
}  // namespace host::movie

namespace {
Boolean bInitialized = FALSE;
}  // namespace

QtCLASS::QtCLASS(Boolean bUseController, DeliveryMode eDelivery, ScaleMode eScale, Boolean bAllowScale)
    : m_bUseController(bUseController),
      m_eiDeliveryMode(eDelivery),
      m_eiScaleMode(eScale),
      m_bAllowScale(bAllowScale),
      m_spSelf(std::make_shared<QtCLASS*>(this))
{
}

QtCLASS::QtCLASS() : QtCLASS(FALSE, DM_File, Scale_None, FALSE) {}

QtCLASS::~QtCLASS()
{
    *m_spSelf = nullptr;
    m_pCompletion.reset();
    CancelAllCallBacksAtTime();
    Unload();
}

Boolean QtCLASS::Test() { return TRUE; }

SHORT QtCLASS::Initialize(const BitCLASS<32>& /*bitFlags*/)
{
    bInitialized = TRUE;
    return 0;
}

void QtCLASS::Terminate() { bInitialized = FALSE; }

Boolean QtCLASS::IsInitialized() { return bInitialized; }

Boolean QtCLASS::SetDDrawObject(const DDrawCLASS& /*dd*/) { return TRUE; }

Boolean QtCLASS::SetDDrawPrimarySurface(const DDrawSurfaceCLASS& /*dds*/) { return TRUE; }

Boolean QtCLASS::Load(const FileSpecCLASS& /*fsFile*/) { return FALSE; }
void    QtCLASS::Unload() { m_mMovie.reset(); }
Boolean QtCLASS::IsLoaded() { return m_mMovie != nullptr; }
void    QtCLASS::Start(Boolean /*bAsync*/) {}
void    QtCLASS::Stop() {}
Boolean QtCLASS::LoadAndStart(const FileSpecCLASS& fsFile, Boolean bAsync)
{
    if (!Load(fsFile))
        return FALSE;
    Start(bAsync);
    return TRUE;
}
void           QtCLASS::Idle(const MilliSecCLASS& /*ms*/) {}
Boolean        QtCLASS::IsPlaying() { return FALSE; }
Boolean        QtCLASS::IsDone() { return TRUE; }
void           QtCLASS::Invalidate(const RegionCLASS& /*rgn*/) {}
void           QtCLASS::Invalidate(const RectCLASS& /*rc*/) {}
void           QtCLASS::Invalidate() {}
Boolean        QtCLASS::IsDirty() { return FALSE; }
void           QtCLASS::Validate() {}
RegionCLASS    QtCLASS::GetDirtyRegion() { return RegionCLASS(); }
ULONG          QtCLASS::GetTimeScale() { return ulDEFAULT_QT_SCALE; }
MediaTimeCLASS QtCLASS::GetTime() { return MediaTimeCLASS(ulDEFAULT_QT_SCALE, 0); }
MediaTimeCLASS QtCLASS::GetDuration() { return MediaTimeCLASS(ulDEFAULT_QT_SCALE, 0); }
void           QtCLASS::SetTime(const MediaTimeCLASS& /*mt*/) {}
Boolean        QtCLASS::SupportsStep() { return TRUE; }
void           QtCLASS::StepForward() {}
void           QtCLASS::StepBackward() {}
Boolean        QtCLASS::SupportsSelection() { return m_eiDeliveryMode == DM_File; }
Boolean        QtCLASS::GetSelection(MediaTimeCLASS& mtStart, MediaTimeCLASS& mtEnd)
{
    mtStart.Set(mtStart.GetScale(), 0);
    mtEnd.Set(mtEnd.GetScale(), 0);
    return FALSE;
}
Boolean QtCLASS::SetSelection(const MediaTimeCLASS& /*mtStart*/, const MediaTimeCLASS& /*mtEnd*/) { return FALSE; }
Boolean QtCLASS::HasSelection() { return FALSE; }
Boolean QtCLASS::ClearSelection() { return FALSE; }
void    QtCLASS::SetLoop(ULONG ulPasses)
{
    if (ulPasses != 0 && ulPasses != ulLOOP_FOREVER)
        m_ulLoops = ulPasses - 1;
}
void             QtCLASS::SetLoopForever() { m_ulLoops = ulLOOP_FOREVER; }
void             QtCLASS::ClearLoop() { m_ulLoops = 0; }
Boolean          QtCLASS::IsLooping() { return m_ulLoops != 0; }
Boolean          QtCLASS::SupportsDestination() { return !m_bUseController; }
Boolean          QtCLASS::SetDestination(WindowCLASS& /*wnd*/) { return FALSE; }
Boolean          QtCLASS::SetDestination(BitImageCLASS& /*img*/) { return FALSE; }
DirectionType    QtCLASS::GetDirection() { return Dir_None; }
Boolean          QtCLASS::SetDirection(DirectionType /*eDir*/) { return TRUE; }
VolumeCLASS      QtCLASS::GetVolume() { return VolumeCLASS(0); }
Boolean          QtCLASS::SetVolume(const VolumeCLASS& /*vol*/) { return FALSE; }
RateCLASS        QtCLASS::GetRate() { return RateCLASS(); }
Boolean          QtCLASS::SetRate(const RateCLASS& /*rate*/) { return FALSE; }
Boolean          QtCLASS::SupportsRect() { return TRUE; }
RectCLASS        QtCLASS::GetRect() { return RectCLASS(); }
Boolean          QtCLASS::SetRect(const RectCLASS& /*rc*/) { return FALSE; }
Boolean          QtCLASS::SupportsBpp() { return TRUE; }
BppCLASS         QtCLASS::GetBpp() { return BppCLASS(); }
Boolean          QtCLASS::SetBpp(const BppCLASS& /*bpp*/) { return FALSE; }
Boolean          QtCLASS::HasBitSurface() { return FALSE; }
BitSurfaceCLASS& QtCLASS::GetBitSurface() { return m_bsrfDest; }
Boolean          QtCLASS::SupportsCompletion() { return TRUE; }
Boolean          QtCLASS::SetCompletionProc(MediaCompletionProc pfnProc, ULONG ulUserValue)
{
    if (!m_pCompletion)
        m_pCompletion = std::make_unique<CompletionRecord>();
    m_pCompletion->pfnProc = pfnProc;
    m_pCompletion->ulUserValue = ulUserValue;
    return TRUE;
}
Boolean QtCLASS::ClearCompletionProc()
{
    m_pCompletion.reset();
    return TRUE;
}
MediaType QtCLASS::GetMediaType() { return MType_Audio; }
ULONG     QtCLASS::GetKBytes() { return 0; }
Boolean   QtCLASS::GetImage(BitImageCLASS& /*imgDest*/, const MediaTimeCLASS& /*mt*/) { return FALSE; }
Boolean   QtCLASS::SupportsDraw() { return TRUE; }
Boolean   QtCLASS::Draw(BitSurfaceCLASS& /*bsrfDest*/, const RectCLASS& /*rcSrc*/, const RectCLASS& /*rcDest*/,
                        const ClipCLASS& /*clip*/)
{
    return FALSE;
}
void QtCLASS::SetActive(Boolean /*bActive*/) {}

Boolean QtCLASS::LoadFile(const FileSpecCLASS& /*fsFile*/, WindowCLASS& /*wnd*/) { return FALSE; }
Boolean QtCLASS::LoadFile(const FileSpecCLASS& /*fsFile*/, BitImageCLASS& /*img*/) { return FALSE; }
Boolean QtCLASS::PlayFile(const FileSpecCLASS& /*fsFile*/, WindowCLASS& /*wnd*/, Boolean /*bAsync*/) { return FALSE; }
Boolean QtCLASS::PlayFile(const FileSpecCLASS& /*fsFile*/, BitImageCLASS& /*img*/, Boolean /*bAsync*/) { return FALSE; }
Boolean QtCLASS::PlayFile(const FileSpecCLASS& /*fsFile*/, BitSurfaceCLASS& /*bsrf*/, Boolean /*bAsync*/)
{
    return FALSE;
}
Boolean QtCLASS::LoadURL(const StrCLASS& /*scURL*/) { return FALSE; }
Boolean QtCLASS::LoadURL(WindowCLASS& /*wnd*/, const StrCLASS& /*scURL*/) { return FALSE; }
Boolean QtCLASS::LoadURL(const StrCLASS& /*scURL*/, BitImageCLASS& /*img*/) { return FALSE; }
Boolean QtCLASS::GetFrame(GWorldCLASS& /*gwMovieFrame*/, const MediaTimeCLASS& /*mt*/) { return FALSE; }
Boolean QtCLASS::GetPict(PictCLASS& /*pict*/, const MediaTimeCLASS& /*mt*/) { return FALSE; }
void    QtCLASS::SetDeliveryMode(DeliveryMode eMode)
{
    Unload();
    m_eiDeliveryMode = eMode;
}
void QtCLASS::SetScaleMode(ScaleMode eMode)
{
    Unload();
    m_eiScaleMode = eMode;
}
void    QtCLASS::NotifyMainWindow() {}
void    QtCLASS::Task(const MilliSecCLASS& /*ms*/) {}
void    QtCLASS::TaskAll() {}
void    QtCLASS::m_PlayToEnd(QtMovie& /*movie*/) {}
Boolean QtCLASS::GetNextInterestingTime(const BitCLASS<32>& /*bitFlags*/, const BitCLASS<32>& /*bitCharacteristics*/,
                                        const MediaTimeCLASS& /*mtFrom*/, Boolean /*bBackward*/,
                                        MediaTimeCLASS* /*pmtNext*/, MediaTimeCLASS* /*pmtDuration*/)
{
    return FALSE;
}
void         QtCLASS::SetPreferredRate(const RateCLASS& /*rate*/) {}
Fixed16CLASS QtCLASS::GetPlayRate() { return Fixed16CLASS(); }
void         QtCLASS::SetPlayRate(const Fixed16CLASS& /*fxRate*/) {}
BalanceCLASS QtCLASS::GetBalance() { return BalanceCLASS(0); }
Boolean      QtCLASS::SetBalance(const BalanceCLASS& /*bal*/) { return FALSE; }
QtCallBack   QtCLASS::CallBackAtTime(const MediaTimeCLASS& /*mt*/, MediaCompletionProc /*pfnProc*/, ULONG /*ulUserValue*/)
{
    return QT_NO_CALLBACK;
}
Boolean        QtCLASS::CancelCallBackAtTime(QtCallBack /*cb*/) { return FALSE; }
void           QtCLASS::CancelAllCallBacksAtTime() { m_lsCallBackAtTime.clear(); }
void           QtCLASS::SetScrubMode(Boolean /*bOn*/) {}
void           QtCLASS::SetDynamicResize(Boolean /*bOn*/) {}
ULONG          QtCLASS::GetTrackCount() { return 0; }
ULONG          QtCLASS::GetTrackMediaType(ULONG /*ulTrack*/) { return ulTRACK_TYPE_OTHER; }
MediaTimeCLASS QtCLASS::GetTrackOffset(ULONG /*ulTrack*/) { return MediaTimeCLASS(ulDEFAULT_TIME_SCALE, 0); }
void           QtCLASS::SetTrackOffset(ULONG /*ulTrack*/, const MediaTimeCLASS& /*mt*/) {}
MediaTimeCLASS QtCLASS::GetTotalTrackTime(ULONG /*ulTrack*/) { return MediaTimeCLASS(ulDEFAULT_QT_SCALE, 0); }
VolumeCLASS    QtCLASS::GetTrackVolume(ULONG /*ulTrack*/) { return VolumeCLASS(0); }
void           QtCLASS::SetTrackVolume(ULONG /*ulTrack*/, const VolumeCLASS& /*vol*/) {}
RectCLASS      QtCLASS::GetTrackRect(ULONG /*ulTrack*/) { return RectCLASS(); }
void           QtCLASS::SetTrackRect(ULONG /*ulTrack*/, const RectCLASS& /*rc*/) {}
RegionCLASS    QtCLASS::GetTrackDisplayClip(ULONG /*ulTrack*/) { return RegionCLASS(); }
void           QtCLASS::SetTrackDisplayClip(ULONG /*ulTrack*/, const RegionCLASS& /*rgn*/) {}
ZOrderCLASS    QtCLASS::GetTrackLayer(ULONG /*ulTrack*/) { return ZOrderCLASS(); }
void           QtCLASS::SetTrackLayer(ULONG /*ulTrack*/, const ZOrderCLASS& /*z*/) {}
BitCLASS<16>   QtCLASS::GetTrackQuality(ULONG /*ulTrack*/) { return BitCLASS<16>(); }
void           QtCLASS::SetTrackQuality(ULONG /*ulTrack*/, const BitCLASS<16>& /*bitQuality*/) {}
void           QtCLASS::SetTrackPlayHints(ULONG /*ulTrack*/, const BitCLASS<32>& /*bitHints*/) {}
void           QtCLASS::ClearTrackPlayHints(ULONG /*ulTrack*/, const BitCLASS<32>& /*bitHints*/) {}
void           QtCLASS::EnableTrack(ULONG /*ulTrack*/, Boolean /*bEnable*/, Boolean /*bFade*/, const MediaTimeCLASS& /*mtFade*/) {}
RegionCLASS    QtCLASS::GetDisplayClip() { return RegionCLASS(); }
void           QtCLASS::SetDisplayClip(const RectCLASS& /*rc*/) {}
void           QtCLASS::SetDisplayClip(const RegionCLASS& /*rgn*/) {}
void           QtCLASS::ClearDisplayClip() {}
Boolean        QtCLASS::LoadAllTextTracksIntoRam() { return TRUE; }
Boolean        QtCLASS::UnloadAllTextTracksFromRam() { return TRUE; }
void           QtCLASS::SetTextTrackQuality(Boolean /*bHigh*/) {}
void           QtCLASS::SetTextTrackHighQuality(Boolean /*bOn*/) {}
StrCLASS       QtCLASS::GetTrackText(ULONG /*ulTrack*/) { return StrCLASS(); }
Boolean        QtCLASS::LoadIntoRam(const MediaTimeCLASS& /*mtStart*/, const MediaTimeCLASS& /*mtEnd*/, RamMode /*eMode*/)
{
    return FALSE;
}
Boolean QtCLASS::LoadIntoRam(const MediaTimeCLASS& /*mtStart*/, const MediaTimeCLASS& /*mtEnd*/, RamMode /*eMode*/,
                             ULONG /*ulTrack*/)
{
    return FALSE;
}
Boolean QtCLASS::UnloadFromRam(const MediaTimeCLASS& /*mtStart*/, const MediaTimeCLASS& /*mtEnd*/) { return FALSE; }
Boolean QtCLASS::UnloadFromRam(const MediaTimeCLASS& /*mtStart*/, const MediaTimeCLASS& /*mtEnd*/, ULONG /*ulTrack*/)
{
    return FALSE;
}
Boolean QtCLASS::Cut(QtCLASS& /*qtClip*/) { return FALSE; }
Boolean QtCLASS::Copy(QtCLASS& /*qtClip*/) { return FALSE; }
Boolean QtCLASS::Paste(const QtCLASS& /*qtClip*/) { return FALSE; }
Boolean QtCLASS::InsertSegment(const QtCLASS& /*qtSrc*/, const MediaTimeCLASS& /*mtSrcIn*/,
                               const MediaTimeCLASS& /*mtSrcDuration*/, const MediaTimeCLASS& /*mtDstIn*/)
{
    return FALSE;
}
Boolean            QtCLASS::Save(const FileSpecCLASS& /*fsFile*/) { return FALSE; }
Boolean            QtCLASS::Flatten(const FileSpecCLASS& /*fsFile*/, Boolean /*bDataOnly*/) { return FALSE; }
QtCLASS::QTSStatus QtCLASS::Preroll() { return QTSError; }
QtCLASS::QTSStatus QtCLASS::Preroll(const RectCLASS& /*rcMovie*/) { return QTSError; }
QtCLASS::QTSStatus QtCLASS::Preroll(const MovieList& /*lsOthers*/) { return QTSError; }
QtCLASS::QTSStatus QtCLASS::Preroll(const RectCLASS& /*rcMovie*/, const MovieList& /*lsOthers*/) { return QTSError; }
void               QtCLASS::m_MovieComplete() {}
void               QtCLASS::m_FireCallBackAtTime(QtCallBack /*cb*/) {}
Boolean            QtCLASS::m_PumpMessage() { return TRUE; }
