/*
 * Opens a movie through the host's movie service, points it at a window or a bit image's graphics
 * world, and reads pictures back from it. A load releases the movie already held, opens the new
 * one, sets a destination and, for files, resets and activates it. For an image destination, the
 * service calls back after each drawing, which marks the shared surface loaded and dirties the
 * image. The movie handle, destination image and shared surface tie these steps together, and
 * Unload gives them up in a fixed order. Initialize has to succeed once per process before movies
 * are used.
 */
#include "lib/media/QtCLASS.h"

#include <string>

#include "host/Host.h"
#include "host/WinDefs.h"
#include "host/Windowing.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/Memory.h"
#include "lib/display/BitImageCLASS.h"
#include "lib/display/GWorldCLASS.h"
#include "lib/display/ScreenCLASS.h"
#include "lib/imaging/PictCLASS.h"
#include "lib/imaging/PixelBufferCLASS.h"
#include "lib/platform/ApplicationCLASS.h"
#include "lib/platform/FileSpecCLASS.h"
#include "lib/platform/WindowCLASS.h"

namespace {

// One flag for the whole process, not a count: a second Initialize adds nothing, and the first
// Terminate shuts the service down for every user.
Boolean bInitialized = FALSE;

// The longest path a movie file is opened by (a length-prefixed name).
constexpr ULONG ulMAX_MOVIE_PATH = 255;

// Where the depth sits in a stored image description.
constexpr std::size_t uDEPTH_OFFSET = 82;

// The text of a string; an empty one may hold no buffer at all.
std::string Text(const StrCLASS& sc)
{
    const CHAR* psz = sc;
    return psz != nullptr ? std::string(psz) : std::string();
}

// Keeps the size and drops the position: a 320 by 240 box placed at (10, 20) becomes a 320 by 240
// box at (0, 0).
RectCLASS AtOrigin(const RectCLASS& rc) { return RectCLASS(0, 0, rc.GetWidth(), rc.GetHeight()); }

}  // namespace

RectCLASS QtCLASS::m_FromQdRect(const host::Rect& rc)
{
    // The braces fill the fields by position, so the order top, left, bottom, right must match the
    // struct. The service's order differs from the left-first order often used for rectangles.
    return RectCLASS(MediaRect16{rc.top, rc.left, rc.bottom, rc.right});
}

host::Rect QtCLASS::m_ToQdRect(const RectCLASS& rc)
{
    const MediaRect16 qd = rc.GetQdRect();
    return host::Rect{qd.top, qd.left, qd.bottom, qd.right};
}

QtCLASS::QtCLASS(Boolean bUseController, DeliveryMode eDelivery, ScaleMode eScale, Boolean bAllowScale)
    : m_bUseController(bUseController), m_eiDeliveryMode(eDelivery), m_eiScaleMode(eScale), m_bAllowScale(bAllowScale)
{
}

QtCLASS::QtCLASS() : QtCLASS(FALSE, DM_File, Scale_None, FALSE) {}

// Releases come first, while the old movie handle and records are still valid; only then are the
// fields overwritten. The movie handle is not reset here because Unload has already set it to
// None.
void QtCLASS::m_Init(Boolean bUseController, DeliveryMode eDelivery, ScaleMode eScale, Boolean bAllowScale)
{
    m_pCompletion.reset();
    // Unload cancels these too, but it returns at once when no movie is held, so records left
    // without a movie need this call.
    CancelAllCallBacksAtTime();
    Unload();
    m_bUseController = bUseController;
    m_ulLoops = 0;
    m_bStopped = FALSE;
    m_bStarted = FALSE;
    m_pimgDest = nullptr;
    m_bFrameLoaded = FALSE;
    m_bsrfDest = BitSurfaceCLASS();
    m_lsFades.DeleteAll();
    m_bDone = FALSE;
    m_bSelectionInRam = FALSE;
    m_eiDeliveryMode = eDelivery;
    m_eiScaleMode = eScale;
    m_eiQTSStatus = QTSNone;
    m_bAllowScale = bAllowScale;
    m_bScaled = FALSE;
    m_lLastError = 0;
}

void QtCLASS::SetMovie(QtMovie movie)
{
    // Without this test, handing back the held movie would dispose it in Unload and then store a
    // dead handle.
    if (movie == m_mMovie)
        return;
    Unload();
    m_mMovie = movie;
}

// Releases in the same order as m_Init. The completion record goes first, so stopping the movie
// during Unload finds no record to answer.
QtCLASS::~QtCLASS()
{
    m_pCompletion.reset();
    CancelAllCallBacksAtTime();
    Unload();
}

// ---- Process-wide set-up ------------------------------------------------

SHORT QtCLASS::Initialize(const BitCLASS<32>& bitFlags)
{
    // A repeated call answers success without looking at its flags, so the flags of the first
    // successful call stay in force.
    if (bInitialized)
        return 0;
    host::InitializeQTML(bitFlags.GetDWORD());
    const host::OSErr errQts = host::InitializeQTS();
    if (errQts != 0)
        return errQts;
    const host::OSErr errEnter = host::EnterMovies();
    // Set only when the last of the three steps worked, so after a failure a later call runs the
    // whole sequence again.
    bInitialized = errEnter == 0;
    // A later change of the screen's mode hands the display over.
    if (bInitialized)
        ScreenCLASS::SetDisplayReceivers(&SetDDrawObject, &SetDDrawPrimarySurface);
    return errEnter;
}

void QtCLASS::Terminate()
{
    if (!bInitialized)
        return;
    // The receivers go before the service closes; otherwise a change of screen mode could still
    // hand display objects to a service that has ended.
    ScreenCLASS::SetDisplayReceivers(nullptr, nullptr);
    host::ExitMovies();
    host::TerminateQTML();
    bInitialized = FALSE;
}

Boolean QtCLASS::IsInitialized() { return bInitialized; }

void QtCLASS::LoadLibrariesAside() { host::LoadMovieLibrariesAside(); }

Boolean QtCLASS::SetDDrawObject(const DDrawCLASS& dd) { return host::QTSetDDObject(&dd) == 0; }

Boolean QtCLASS::SetDDrawPrimarySurface(const DDrawSurfaceCLASS& dds)
{
    return host::QTSetDDPrimarySurface(&dds, 0) == 0;
}

// ---- Loading --------------------------------------------------------------

void QtCLASS::m_PlaceMovie(const RectCLASS& rc)
{
    // With the controller flag set the box is never moved, so SetRect checks the same flag and
    // answers FALSE.
    if (m_bUseController)
        return;  // no controller is ever made
    host::SetMovieBox(m_mMovie, m_ToQdRect(rc));
    // The bit is passed both as value and as mask, so this one hint is switched on and the movie's
    // other hints stay as they are. File movies do not get it.
    if (m_eiDeliveryMode != DM_File)
        host::SetMoviePlayHints(m_mMovie, host::hintsAllowDynamicResize, host::hintsAllowDynamicResize);
}

// Leaves the object either holding a new, inactive movie placed at the origin, or holding none
// with the old one already released. Callers such as m_LoadInto still have to give it a
// destination and activate it.
Boolean QtCLASS::m_OpenFile(const FileSpecCLASS& fsFile)
{
    Unload();
    m_lLastError = 0;
    SHORT          nFileRef = 0;
    const StrCLASS scPath = fsFile.GetFullPath();
    // A path of 255 characters is still tried; one of 256 is refused here without asking the
    // service, and reported as a movie not found.
    if (scPath.GetLength() > ulMAX_MOVIE_PATH) {
        m_lLastError = lNO_MOVIE_FOUND;
        return FALSE;
    }
    const host::OSErr errOpen = host::OpenMovieFile(Text(scPath), &nFileRef, host::fsRdPerm);
    if (errOpen != 0) {
        // A missing file gets the same code as an address without a movie, so callers test one
        // value for both; other service errors pass through unchanged.
        m_lLastError = errOpen == host::fnfErr ? lNO_MOVIE_FOUND : errOpen;
        return FALSE;
    }
    host::Movie       movie = host::Movie::None;
    const host::OSErr errNew = host::NewMovieFromFile(&movie, nFileRef, host::newMovieActive);
    // Closed before the result is looked at, so the success and failure paths both release the
    // file reference.
    Check(host::CloseMovieFile(nFileRef) == 0, "::CloseMovieFile(qtFileRef) == noErr");
    if (errNew != 0 || movie == host::Movie::None) {
        m_lLastError = errNew;
        // The service may hand out a movie along with an error; it is disposed here because
        // m_mMovie never takes it over.
        if (movie != host::Movie::None)
            host::DisposeMovie(movie);
        return FALSE;
    }
    m_mMovie = movie;
    // The movie was created active. It is switched off so that it does not draw before m_LoadInto
    // or PlayFile has set its destination and start time.
    host::SetMovieActive(m_mMovie, false);
    m_PlaceMovie(AtOrigin(GetRect()));
    return TRUE;
}

Boolean QtCLASS::m_SchemeAllowed(const StrCLASS& scURL) const
{
    const std::string sURL = Text(scURL);
    auto              startsWith = [&](const char* pszScheme) { return sURL.rfind(pszScheme, 0) == 0; };
    switch (m_eiDeliveryMode) {
    case DM_RTSP:
        return startsWith("rtsp://");
    case DM_HTTP:
        return startsWith("http://") || startsWith("https://");
    case DM_FTP:
        return startsWith("ftp://");
    case DM_File:
        break;
    }
    return FALSE;
}

// Opens the address without releasing an earlier movie; m_OpenURL calls Unload first, since
// m_mMovie is simply overwritten here. Success moves the streaming status to QTSLoaded.
Boolean QtCLASS::m_OpenURLOnly(const StrCLASS& scURL)
{
    m_lLastError = 0;
    if (!m_SchemeAllowed(scURL)) {
        m_lLastError = lNO_MOVIE_FOUND;
        if (m_eiDeliveryMode == DM_HTTP && m_bShowLoadErrors)
            ShowError(m_lLastError);
        return FALSE;
    }
    const std::string  sURL = Text(scURL);
    const host::Handle hURL = host::NewHandle(sURL.size() + 3);
    std::uint8_t*      pbyURL = host::HandleData(hURL);
    if (pbyURL == nullptr) {
        host::DisposeHandle(hURL);
        return FALSE;
    }
    // The extra byte copies the terminating zero, since the service reads the address as a C
    // string from the handle.
    qfMemCopy(pbyURL, sURL.c_str(), static_cast<ULONG>(sURL.size() + 1));
    host::Movie       movie = host::Movie::None;
    const host::OSErr err = host::NewMovieFromDataRef(&movie, host::newMovieActive, hURL, host::URLDataHandlerSubType);
    // The handle is this method's own and is released whether or not a movie came back.
    host::DisposeHandle(hURL);
    if (err != 0 || movie == host::Movie::None) {
        if (movie != host::Movie::None)
            host::DisposeMovie(movie);
        // The service can report no error and still give no movie; that case gets lNO_MOVIE_FOUND
        // so that the failure does not look like success.
        m_lLastError = err != 0 ? err : lNO_MOVIE_FOUND;
        if (m_eiDeliveryMode == DM_HTTP && m_bShowLoadErrors)
            ShowError(m_lLastError);
        return FALSE;
    }
    m_mMovie = movie;
    host::SetMoviePlayHints(m_mMovie, host::hintsAllowDynamicResize, host::hintsAllowDynamicResize);
    m_eiQTSStatus = QTSLoaded;
    return TRUE;
}

Boolean QtCLASS::m_OpenURL(const StrCLASS& scURL)
{
    Unload();
    if (!m_OpenURLOnly(scURL))
        return FALSE;
    // A stream is sized once it has been prerolled.
    if (m_eiDeliveryMode != DM_RTSP)
        m_PlaceMovie(AtOrigin(GetRect()));
    return TRUE;
}

// Puts a freshly loaded file movie in its starting state: no selection, no loop, time zero in the
// movie's own time scale. It needs a loaded movie, as the scale is read from it.
void QtCLASS::m_Reset()
{
    m_bStopped = FALSE;
    Check(ClearSelection(), "ClearSelection()");
    ClearLoop();
    SetTime(MediaTimeCLASS(GetTimeScale(), 0));
}

// Shared by the window and image loads; the type of dest picks the SetDestination overload.
// Activation comes last, after destination and time are set, so the first drawing goes to the
// right place from time zero. A refused destination unloads the movie again.
template <class Dest>
Boolean QtCLASS::m_LoadInto(const FileSpecCLASS& fsFile, Dest& dest)
{
    if (!m_OpenFile(fsFile))
        return FALSE;
    if (!SetDestination(dest)) {
        Unload();
        return FALSE;
    }
    m_Reset();
    host::SetMovieActive(m_mMovie, true);
    return TRUE;
}

Boolean QtCLASS::Load(const FileSpecCLASS& fsFile)
{
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    WindowCLASS*      pMain = pApp != nullptr ? pApp->MainWindowPtr() : nullptr;
    // Without a main window there is nowhere to draw, so the answer is FALSE even if the file
    // opens. Opening it still records in m_lLastError whether the file itself could be loaded.
    if (pMain == nullptr) {
        if (!m_OpenFile(fsFile))
            return FALSE;
        Unload();
        return FALSE;
    }
    return m_LoadInto(fsFile, *pMain);
}

Boolean QtCLASS::LoadFile(const FileSpecCLASS& fsFile, WindowCLASS& wnd) { return m_LoadInto(fsFile, wnd); }

Boolean QtCLASS::LoadFile(const FileSpecCLASS& fsFile, BitImageCLASS& img) { return m_LoadInto(fsFile, img); }

Boolean QtCLASS::PlayFile(const FileSpecCLASS& fsFile, WindowCLASS& wnd, Boolean bAsync)
{
    if (!LoadFile(fsFile, wnd))
        return FALSE;
    Start(bAsync);
    return TRUE;
}

Boolean QtCLASS::PlayFile(const FileSpecCLASS& fsFile, BitImageCLASS& img, Boolean bAsync)
{
    if (!LoadFile(fsFile, img))
        return FALSE;
    Start(bAsync);
    return TRUE;
}

// Plays into a surface by wrapping it in a temporary image. m_bsrfDest keeps sharing the surface
// after the return, so m_FrameDrawn can still mark it loaded once the image is gone.
Boolean QtCLASS::PlayFile(const FileSpecCLASS& fsFile, BitSurfaceCLASS& bsrf, Boolean bAsync)
{
    BitImageCLASS img(bsrf);
    if (!m_OpenFile(fsFile))
        return FALSE;
    SetRect(AtOrigin(GetRect()));
    // SetDestination stores the image pointer as its last step, so a refusal leaves no pointer to
    // the local image behind.
    if (!SetDestination(img)) {
        Unload();
        return FALSE;
    }
    m_Reset();
    host::SetMovieActive(m_mMovie, true);
    Start(bAsync);
    // The image lives for this call only; later frames still reach the
    // shared surface but dirty no image.
    m_pimgDest = nullptr;
    return TRUE;
}

Boolean QtCLASS::LoadAndStart(const FileSpecCLASS& fsFile, Boolean bAsync)
{
    if (!Load(fsFile))
        return FALSE;
    Start(bAsync);
    return TRUE;
}

Boolean QtCLASS::LoadURL(const StrCLASS& scURL) { return m_OpenURL(scURL); }

Boolean QtCLASS::LoadURL(WindowCLASS& wnd, const StrCLASS& scURL)
{
    if (!m_OpenURL(scURL))
        return FALSE;
    // Unlike a file load, this neither resets the time nor activates the movie: it was created
    // active by m_OpenURLOnly.
    if (!SetDestination(wnd)) {
        Unload();
        return FALSE;
    }
    return TRUE;
}

Boolean QtCLASS::LoadURL(const StrCLASS& scURL, BitImageCLASS& img)
{
    if (!m_OpenURL(scURL))
        return FALSE;
    if (!SetDestination(img)) {
        Unload();
        return FALSE;
    }
    return TRUE;
}

// Does nothing without a movie, so it may be called repeatedly. Stop, the call-backs and the RAM
// release run while the handle is still valid, and disposal comes last. The completion record is
// not reset here; m_Init and the destructor do that.
void QtCLASS::Unload()
{
    if (m_mMovie == host::Movie::None)
        return;
    // Nothing drawn while unloading reaches the destination.
    m_ClearFrameProc();
    Stop();
    if (m_cbComplete != QT_NO_CALLBACK) {
        host::DisposeCallBack(m_cbComplete);
        m_cbComplete = QT_NO_CALLBACK;
    }
    m_KeepSelectionInRam(FALSE);
    // The call-backs at times watch this movie's time base: they go with it.
    CancelAllCallBacksAtTime();
    m_bsrfDest = BitSurfaceCLASS();
    m_lsFades.DeleteAll();
    const host::Movie movie = m_mMovie;
    // The handle is cleared before disposal, so IsLoaded and the other methods already see no
    // movie while the service tears it down.
    m_mMovie = host::Movie::None;
    host::DisposeMovie(movie);
}

Boolean QtCLASS::IsLoaded() { return m_mMovie != host::Movie::None; }

void QtCLASS::SetDeliveryMode(DeliveryMode eMode)
{
    // The held movie was opened and placed under the old mode, so it cannot stay. Set the mode
    // before loading; setting it afterwards drops the movie, even when the mode is unchanged.
    Unload();
    m_eiDeliveryMode = eMode;
}

void QtCLASS::SetScaleMode(ScaleMode eMode)
{
    Unload();
    m_eiScaleMode = eMode;
}

void QtCLASS::NotifyMainWindow()
{
    ApplicationCLASS* pApp = ApplicationCLASS::GetAppPtr();
    const HWND        hwnd = pApp != nullptr ? WindowCLASS::GetHWND(pApp->MainWindowPtr()) : 0;
    if (hwnd != 0)
        host::GetWindowing().SendMessage(hwnd, uiNOTIFY_MESSAGE, 0, 0);
}

// ---- Destinations ---------------------------------------------------------

Boolean QtCLASS::SetDestination(WindowCLASS& wnd)
{
    if (m_bUseController || m_mMovie == host::Movie::None)
        return FALSE;
    // A window needs no frame notices or shared surface, so what an earlier image destination set
    // up is released. HasBitSurface then answers FALSE.
    m_ClearFrameProc();
    m_bsrfDest = BitSurfaceCLASS();
    host::GWorldPtr pPort = host::GetWindowPort(wnd.GetHWND());
    if (pPort == nullptr)
        return FALSE;
    // The window keeps this port for its life; the movie service brings it
    // up to date with the window's pixels before each drawing.
    host::SetMovieGWorld(m_mMovie, pPort, nullptr);
    return TRUE;
}

Boolean QtCLASS::SetDestination(BitImageCLASS& img)
{
    BitSurfaceCLASS&  bsrf = img.GetBitSurface();
    PixelBufferCLASS* pBuffer = bsrf.GetBuffer();
    // These tests come before any change, so an image without a graphics world, or a call without
    // a movie, leaves the present destination in force.
    if (pBuffer == nullptr || bsrf.GetSurfaceType() != PixBuf_GWorld || m_mMovie == host::Movie::None)
        return FALSE;
    // The movie and every holder of the surface see the same pixels: taking
    // the world for writing must not split off a private copy.
    pBuffer->SetSharedWrite(TRUE);
    GWorldCLASS* pgw = bsrf.GetGWorld();
    if (pgw == nullptr || pgw->GetGWorldPtr() == nullptr)
        return FALSE;
    host::SetMovieGWorld(m_mMovie, pgw->GetGWorldPtr(), nullptr);
    m_SetFrameProc(img);
    return TRUE;
}

// Registers this object's address with the service, so the procedure must be cleared before the
// object goes away; Unload does that.
void QtCLASS::m_SetFrameProc(BitImageCLASS& img)
{
    m_bsrfDest = img.GetBitSurface();
    m_pimgDest = &img;
    // Each new destination has its own surface to mark, so its first frame has to count as the
    // first again.
    m_bFrameLoaded = FALSE;
    host::SetMovieDrawingCompleteProc(m_mMovie, 0, &QtCLASS::m_FrameProc, this);
}

void QtCLASS::m_ClearFrameProc()
{
    host::SetMovieDrawingCompleteProc(m_mMovie, 0, nullptr, nullptr);
    m_pimgDest = nullptr;
}

// The image is read from the object at each frame, not fixed at registration, so PlayFile can
// detach its temporary image by clearing m_pimgDest alone.
host::OSErr QtCLASS::m_FrameProc(host::Movie /*movie*/, void* pRefCon)
{
    static_cast<QtCLASS*>(pRefCon)->m_FrameDrawn(static_cast<QtCLASS*>(pRefCon)->m_pimgDest);
    return 0;
}

void QtCLASS::m_FrameDrawn(BitImageCLASS* pimg)
{
    // A missing image alone is no reason to stop: the surface may still be held, as after PlayFile
    // into a surface.
    if (pimg == nullptr && !m_bsrfDest.IsCreated())
        return;
    if (!m_bFrameLoaded) {
        Check(m_bsrfDest.SetLoaded(), "((GWorldCLASS&)gw).SetLoaded()");
        m_bFrameLoaded = TRUE;
    }
    // Once play is done, further drawings change the pixels but no longer dirty the image.
    if (pimg != nullptr && !IsDone())
        pimg->Invalidate(GetRect());
}

// A surface that is held but not yet loaded does not count; the first frame drawn marks it loaded
// in m_FrameDrawn.
Boolean QtCLASS::HasBitSurface() { return m_bsrfDest.IsCreated() && m_bsrfDest.IsLoaded(); }

BitSurfaceCLASS& QtCLASS::GetBitSurface() { return m_bsrfDest; }

// ---- Pictures -------------------------------------------------------------

RectCLASS QtCLASS::GetRect()
{
    if (m_mMovie == host::Movie::None)
        return RectCLASS();
    host::Rect box;
    host::GetMovieBox(m_mMovie, &box);
    return m_FromQdRect(box);
}

Boolean QtCLASS::SetRect(const RectCLASS& rc)
{
    if (m_mMovie == host::Movie::None || m_bUseController)
        return FALSE;
    m_PlaceMovie(rc);
    return TRUE;
}

// A movie without a picture has an empty box and counts as audio. With no movie loaded, GetRect
// gives the same default rectangle, so the answer is audio then too.
MediaType QtCLASS::GetMediaType() { return GetRect() == RectCLASS() ? MType_Audio : MType_Video; }

// The first video track decides, and later ones are not looked at. Without a video track the
// answer is a default BppCLASS.
BppCLASS QtCLASS::GetBpp()
{
    const ULONG ulCount = GetTrackCount();
    for (ULONG ul = 0; ul < ulCount; ++ul) {
        const host::Media media = host::GetTrackMedia(m_Track(ul));
        host::OSType      type = 0;
        host::GetMediaHandlerDescription(media, &type);
        if (type != host::VideoMediaType)
            continue;
        const host::Handle hDesc = host::NewHandle(256);
        host::GetMediaSampleDescription(media, 1, hDesc);
        const std::uint8_t* pby = host::HandleData(hDesc);
        const std::size_t   uSize = host::GetHandleSize(hDesc);
        ULONG               ulDepth = 0;
        // The depth is two bytes, high byte first: 0x00 and 0x18 give 0 * 256 + 24 = 24. Both must
        // lie inside the description, so it needs at least 84 bytes; a shorter one leaves the
        // depth 0.
        if (pby != nullptr && uSize >= uDEPTH_OFFSET + 2)
            ulDepth = (static_cast<ULONG>(pby[uDEPTH_OFFSET]) << 8) | pby[uDEPTH_OFFSET + 1];
        host::DisposeHandle(hDesc);
        return BppCLASS(ulDepth);
    }
    return BppCLASS();
}

// Borrows the movie to draw one frame elsewhere: box, time, port and frame procedure are changed,
// then put back. The checks and the creation of the world come before the first change, so an
// early FALSE leaves the movie untouched.
Boolean QtCLASS::GetFrame(GWorldCLASS& gwMovieFrame, const MediaTimeCLASS& mt)
{
    if (!m_InScale(mt) || m_mMovie == host::Movie::None)
        return FALSE;
    const host::TimeValue tv = m_Limit(mt);
    const RectCLASS       rcSaved = GetRect();
    ScreenCLASS           screen;
    if (!gwMovieFrame.Create(AtOrigin(rcSaved), screen.GetBpp(), PixelFormatCLASS::Undefined, FALSE, FALSE))
        return FALSE;
    const host::TimeValue tvSaved = host::GetMovieTime(m_mMovie, nullptr);
    host::CGrafPtr        pPortSaved = nullptr;
    host::GDHandle        hDeviceSaved = nullptr;
    host::GetMovieGWorld(m_mMovie, &pPortSaved, &hDeviceSaved);
    // The frame goes to the new world only: the destination is not told.
    host::SetMovieDrawingCompleteProc(m_mMovie, 0, nullptr, nullptr);
    // The new world starts at the origin, so a movie placed elsewhere would be drawn partly or
    // wholly outside it.
    SetRect(AtOrigin(rcSaved));
    host::SetMovieGWorld(m_mMovie, gwMovieFrame.GetGWorldPtr(), nullptr);
    host::SetMovieTimeValue(m_mMovie, tv);
    host::UpdateMovie(m_mMovie);
    SetRect(rcSaved);
    host::SetMovieTimeValue(m_mMovie, tvSaved);
    host::SetMovieGWorld(m_mMovie, pPortSaved, hDeviceSaved);
    // The surface is tested, not the image pointer, because frames must still be reported after
    // PlayFile has dropped its temporary image.
    if (m_bsrfDest.IsCreated())
        host::SetMovieDrawingCompleteProc(m_mMovie, 0, &QtCLASS::m_FrameProc, this);
    Check(gwMovieFrame.SetLoaded(), "gwMovieFrame.SetLoaded()");
    return TRUE;
}

// Draws into a temporary surface first, so imgDest is not touched unless the frame was drawn.
Boolean QtCLASS::GetImage(BitImageCLASS& imgDest, const MediaTimeCLASS& mt)
{
    if (!m_InScale(mt) || m_mMovie == host::Movie::None)
        return FALSE;
    BitSurfaceCLASS bsrf;
    if (!bsrf.Create(AtOrigin(GetRect()), PixBuf_GWorld, BppCLASS(32)) || bsrf.GetGWorld() == nullptr)
        return FALSE;
    if (!GetFrame(*bsrf.GetGWorld(), mt))
        return FALSE;
    return imgDest.Load(bsrf);
}

Boolean QtCLASS::GetPict(PictCLASS& pict, const MediaTimeCLASS& mt)
{
    if (!m_InScale(mt) || m_mMovie == host::Movie::None)
        return FALSE;
    const std::vector<std::byte> vbyPict = host::GetMoviePict(m_mMovie, m_Limit(mt));
    // An empty result means no picture. The upper limit, the largest signed 32-bit value, also
    // keeps the cast to ULONG below from cutting the size.
    if (vbyPict.empty() || vbyPict.size() > 0x7FFFFFFF)
        return FALSE;
    const auto ulSize = static_cast<ULONG>(vbyPict.size());
    MemHandle  hPict = QtmlStandardAllocMemory(ulSize);
    if (hPict == nullptr)
        return FALSE;
    qfMemCopy(*hPict, vbyPict.data(), ulSize);
    // When Load succeeds the memory is left with the picture; it is freed here only when Load
    // refuses it.
    if (!pict.Load(hPict, FALSE, TRUE)) {
        QtmlStandardFreeMemory(hPict);
        return FALSE;
    }
    return TRUE;
}

// Copies the pixels the movie last drew from its current port and does not make it draw a new
// frame. With both rectangles at their default the whole movie box is used on both sides, so a 320
// by 240 movie is copied at its own size; if either one is given, both are used as passed.
Boolean QtCLASS::Draw(BitSurfaceCLASS& bsrfDest, const RectCLASS& rcSrc, const RectCLASS& rcDest,
                      const ClipCLASS& clip)
{
    if (m_mMovie == host::Movie::None)
        return FALSE;
    host::CGrafPtr pPort = nullptr;
    host::GDHandle hDevice = nullptr;
    host::GetMovieGWorld(m_mMovie, &pPort, &hDevice);
    if (pPort == nullptr)
        return FALSE;
    BitSurfaceCLASS bsrfMovie(pPort, FALSE, FALSE);
    const Boolean   bWhole = rcSrc == RectCLASS() && rcDest == RectCLASS();
    const RectCLASS rcMovie = GetRect();
    return bsrfMovie.BlastTo(bsrfDest, bWhole ? rcMovie : rcSrc, bWhole ? rcMovie : rcDest, clip, TransparencyCLASS());
}

void QtCLASS::Invalidate(const RegionCLASS& rgn)
{
    if (m_mMovie != host::Movie::None)
        Check(host::InvalidateMovieRegion(m_mMovie, rgn.GetQtmlRgn()) == 0,
              "::InvalidateMovieRegion(m_mMovie,hRegion) == noErr");
}

void QtCLASS::Invalidate(const RectCLASS& rc) { Invalidate(RegionCLASS(rc)); }

// Has the movie draw itself again at once, where the overloads with an area only mark that area
// for a later drawing.
void QtCLASS::Invalidate()
{
    if (m_mMovie != host::Movie::None)
        Check(host::UpdateMovie(m_mMovie) == 0, "::UpdateMovie(m_mMovie) == noErr");
}

// The movie service does its own redrawing, so no dirty area is kept here: the movie never reports
// itself dirty and Validate has nothing to clear.
Boolean     QtCLASS::IsDirty() { return FALSE; }
void        QtCLASS::Validate() {}
RegionCLASS QtCLASS::GetDirtyRegion() { return RegionCLASS(); }

void QtCLASS::SetActive(Boolean bActive)
{
    if (m_mMovie != host::Movie::None)
        host::SetMovieActive(m_mMovie, bActive != FALSE);
}

Boolean QtCLASS::SupportsStep() { return TRUE; }
// Only file movies offer selections; the answer depends on the delivery mode and not on whether a
// movie is loaded.
Boolean QtCLASS::SupportsSelection() { return m_eiDeliveryMode == DM_File; }
Boolean QtCLASS::SupportsDestination() { return !m_bUseController; }
Boolean QtCLASS::SupportsRect() { return TRUE; }
Boolean QtCLASS::SupportsBpp() { return TRUE; }
// The depth comes from the movie's own video track, so it can be read through GetBpp but not
// changed.
Boolean QtCLASS::SetBpp(const BppCLASS& /*bpp*/) { return FALSE; }
Boolean QtCLASS::SupportsCompletion() { return TRUE; }
Boolean QtCLASS::SupportsDraw() { return TRUE; }
