/*
 * Runs a modal message box inside the game picture and answers which button was clicked. The asset
 * ids and the host that supplies pictures and drawing belong to the context, so RegisterAssets and
 * UseHost have to come before a box is constructed if it is to have its picture. The constructor
 * fixes the box's place, LayOut derives the text and button positions from it, and Run polls the
 * main window's mouse input and redraws until a button is hit or the window is to close. Once the
 * box is shown, each way out of the loop goes through m_Close, which hides it again.
 */
#include "engine/app/SystemBoxCLASS.h"

#include <span>

#include "engine/kernel/EngineContextCLASS.h"
#include "host/Host.h"
#include "lib/core/AppLinkCLASS.h"
#include "lib/core/AssertFailed.h"
#include "lib/display/BitSurfaceCLASS.h"

namespace {

// The asset ids a context's title registers: the box picture, the buttons
// of kinds 0 to 4, and a value kept for the registration's seventh argument.
struct RegisteredAssets {
    ULONG                ulBoxId = 0;
    // Indexed by button kind; an id of 0 means that no picture is registered.
    std::array<ULONG, 5> aulButtonIds{};
    ULONG                ulSeventh = 0;
};

// A box without a picture is laid out as if its picture had this size.
constexpr LONG lPLAIN_BOX_WIDTH = 360;
constexpr LONG lPLAIN_BOX_HEIGHT = 140;
// How long the loop rests when no mouse input is queued.
constexpr std::uint32_t ulIDLE_MS = 10;

// Horizontal offsets of the buttons from the box's left edge, by how many
// there are.
constexpr LONG alONE_BUTTON[] = {134};
constexpr LONG alTWO_BUTTONS[] = {88, 180};
// The steps are 92 pixels, and all three layouts are centred on the same middle position, 134.
constexpr LONG alTHREE_BUTTONS[] = {42, 134, 226};

// A rectangle holds its left and top edges, not its right and bottom ones.
bool Hits(const RectCLASS& rc, LONG x, LONG y)
{
    return x >= rc.Left() && y >= rc.Top() && x < rc.Right() && y < rc.Bottom();
}

}  // namespace

const SizeCLASS SystemBoxCLASS::sizTEXT_AREA(315, 85);

void SystemBoxCLASS::RegisterAssets(EngineContextCLASS& context, ULONG ulBoxId, ULONG ulKind1Id, ULONG ulKind0Id,
                                    ULONG ulKind2Id, ULONG ulKind3Id, ULONG ulKind4Id, ULONG ulSeventh)
{
    RegisteredAssets& assets = context.States().Get<RegisteredAssets>();
    assets.ulBoxId = ulBoxId;
    // The arguments bring kind 1 before kind 0; here they are put in kind order, so that
    // GetButtonAssetId can use the kind as the index.
    assets.aulButtonIds = {ulKind0Id, ulKind1Id, ulKind2Id, ulKind3Id, ulKind4Id};
    assets.ulSeventh = ulSeventh;
}

ULONG SystemBoxCLASS::GetButtonAssetId(const EngineContextCLASS& context, LONG lKind)
{
    const std::array<ULONG, 5>& aulIds = context.States().Get<RegisteredAssets>().aulButtonIds;
    // The sign is tested before the cast, since a negative kind would turn into a huge index.
    // Button_None (5) lies just past the end and gives 0, which LayOut takes as no picture.
    return lKind >= 0 && lKind < static_cast<LONG>(aulIds.size()) ? aulIds[static_cast<ULONG>(lKind)] : 0;
}

tContextUse<SystemBoxHostCLASS> SystemBoxCLASS::UseHost(EngineContextCLASS& context, SystemBoxHostCLASS* pHost)
{
    return context.States().Use<SystemBoxHostCLASS>(pHost);
}

SystemBoxHostCLASS* SystemBoxCLASS::GetHost(const EngineContextCLASS& context)
{
    // Only ever lent, never made.
    return context.States().Find<SystemBoxHostCLASS>();
}

SystemBoxCLASS::SystemBoxCLASS(EngineContextCLASS& context, const StrCLASS& scText)
    : m_context(context),
      m_rgbText(RgbColorCLASS::Rgb_Black),
      m_scText(scText)
{
    if (!m_fntText.Load(FontCLASS::Font_Courier, ulMESSAGE_FONT_SIZE, TRUE, FALSE, FontCLASS::FontCharSet_ASCII))
        AssertFailed("m_fntText.Load(Font_Courier, ulMESSAGE_FONT_SIZE, TRUE)", __FILE__, __LINE__);
    SystemBoxHostCLASS* pHost = GetHost(context);
    // Without a host the box has no picture and keeps its default place; Run then answers
    // Button_None if there is still no host.
    if (pHost == nullptr)
        return;
    const ULONG ulBoxId = context.States().Get<RegisteredAssets>().ulBoxId;
    m_pmdBox = ulBoxId != 0 ? pHost->MakeAssetMedia(ulBoxId) : nullptr;
    LONG lWidth = lPLAIN_BOX_WIDTH;
    LONG lHeight = lPLAIN_BOX_HEIGHT;
    if (m_pmdBox != nullptr) {
        const RectCLASS rc = m_pmdBox->GetRect();
        lWidth = static_cast<LONG>(rc.GetWidth());
        lHeight = static_cast<LONG>(rc.GetHeight());
        BitSurfaceCLASS bsrfTemp;
        if (!bsrfTemp.Create(rc, PixBuf_GWorld, BppCLASS(BppCLASS::Bits_32))) {
            AssertFailed("bsrfTemp.Create(m_pmdBox->GetRect())", __FILE__, __LINE__);
        } else if (!m_bvpBoxOffScreen.Load(bsrfTemp)) {
            AssertFailed("m_bvpBoxOffScreen.Load(bsrfTemp)", __FILE__, __LINE__);
        } else {
            (void)m_bvpBoxOffScreen.SetRect(rc);
            (void)m_pmdBox->Draw(bsrfTemp, rc, rc, ClipCLASS());
        }
    }
    // Centres the box in the game picture: the plain 360 x 140 size gives (640 - 360) / 2 = 140
    // and (480 - 140) / 2 = 170.
    m_ptBox = PointCLASS((lGAME_WIDTH - lWidth) / 2, (lGAME_HEIGHT - lHeight) / 2);
    pHost->SetDefaultCursor();
}

SystemBoxCLASS::~SystemBoxCLASS() = default;

LONG SystemBoxCLASS::m_BoxWidth()
{
    return m_pmdBox != nullptr ? static_cast<LONG>(m_pmdBox->GetRect().GetWidth()) : lPLAIN_BOX_WIDTH;
}

void SystemBoxCLASS::LayOut(LONG lKind1, LONG lKind2, LONG lKind3)
{
    m_timText.SetTextColor(m_rgbText);
    m_timText.SetAlign(TextImageCLASS::Align_Center);
    (void)m_timText.Load(m_scText, static_cast<ULONG>(sizTEXT_AREA.Width()), m_fntText);
    const RectCLASS rcText = m_timText.GetRect();
    // Across, the text is centred in the box; down, only in the text area's height. A 200 x 45
    // text in a plain box at (140, 170) gets offsets 80 and 20, and with the drop of 10 it lies at
    // (220, 200).
    const LONG      lOffsetX = (m_BoxWidth() - static_cast<LONG>(rcText.GetWidth())) / 2;
    const LONG      lOffsetY = (sizTEXT_AREA.Height() - static_cast<LONG>(rcText.GetHeight())) / 2;
    m_ptText = PointCLASS(m_ptBox.X() + lOffsetX, m_ptBox.Y() + lOffsetY + lTEXT_DROP);

    m_alKinds = {lKind1, lKind2, lKind3};
    std::span<const LONG> alOffsets(alTHREE_BUTTONS);
    // The second kind decides first: when it is Button_None there is one button, whatever the
    // third kind says.
    if (lKind2 == Button_None)
        alOffsets = alONE_BUTTON;
    else if (lKind3 == Button_None)
        alOffsets = alTWO_BUTTONS;
    for (std::size_t i = 0; i < m_apmdButtons.size(); ++i) {
        // All three places are cleared first, so that a second LayOut with fewer buttons leaves no
        // old picture behind.
        m_apmdButtons[i].reset();
        m_aptButtons[i] = PointCLASS();
        if (i >= alOffsets.size())
            continue;
        const ULONG         ulId = GetButtonAssetId(m_context, m_alKinds[i]);
        SystemBoxHostCLASS* pHost = GetHost(m_context);
        if (ulId != 0 && pHost != nullptr)
            m_apmdButtons[i] = pHost->MakeAssetMedia(ulId);
        // The place is set even when no picture was made. In a plain box at (140, 170) two buttons
        // lie at x 228 and 320, y 265.
        m_aptButtons[i] = PointCLASS(m_ptBox.X() + alOffsets[i], m_ptBox.Y() + lBUTTON_ROW);
    }
}

LONG SystemBoxCLASS::Run(LONG lKind1, LONG lKind2, LONG lKind3)
{
    LayOut(lKind1, lKind2, lKind3);
    SystemBoxHostCLASS* pHost = GetHost(m_context);
    // This exit comes before ShowSystemBox, so there is nothing to hide and m_Close is not needed.
    if (m_apmdButtons[0] == nullptr || pHost == nullptr)
        return Button_None;
    pHost->ShowSystemBox(*this, TRUE);

    // The hit areas are worked out once, in game picture coordinates. A button without a picture
    // keeps a default rectangle, and the click test skips it.
    std::array<RectCLASS, 3> arcButtons;
    for (std::size_t i = 0; i < m_apmdButtons.size(); ++i) {
        if (m_apmdButtons[i] != nullptr) {
            const RectCLASS rc = m_apmdButtons[i]->GetRect();
            arcButtons[i] = RectCLASS(m_aptButtons[i], SizeCLASS(static_cast<LONG>(rc.GetWidth()),
                                                                 static_cast<LONG>(rc.GetHeight())));
        }
    }
    if (m_pmdBox != nullptr && m_pmdBox->GetMediaType() == MType_Video) {
        m_pmdBox->SetLoopForever();
        m_pmdBox->Start(TRUE);
    }

    // Only mouse input is taken off the queue, and never dispatched; keys,
    // paints and the rest wait for the main loop.
    const AppLinkCLASS* pApp = AppLinkCLASS::Get();
    const host::HWND    hwndMain = pApp != nullptr ? pApp->GetMainWindowHandle() : 0;
    host::Windowing&    windowing = host::GetWindowing();
    // A quit or a request to close the main window ends the box as its last
    // button would (the way out of a question), and stays for the main loop.
    LONG lLastKind = m_alKinds[0];
    // Only buttons with a picture count: kinds 0 and 1 give 1 here, but 0 if the second button has
    // no picture.
    for (std::size_t i = 1; i < m_apmdButtons.size(); ++i) {
        if (m_apmdButtons[i] != nullptr)
            lLastKind = m_alKinds[i];
    }
    for (;;) {
        host::MSG msg;
        if (windowing.PeekMessage(msg, hwndMain, host::WM_MOUSEFIRST, host::WM_MOUSELAST, host::PM_REMOVE)) {
            if (msg.message == host::WM_QUIT) {
                // A quit message comes through whatever the message filter, and PM_REMOVE has
                // taken it off the queue, so it is posted again with the same exit code.
                windowing.PostQuitMessage(static_cast<int>(msg.wParam));
                return m_Close(*pHost, lLastKind);
            }
            if (msg.message == host::WM_LBUTTONDOWN) {
                const PointCLASS ptOrigin = pHost->GetViewOrigin();
                // Each half of lParam is a signed 16-bit client coordinate, so 0xFFFF must become
                // -1 and not 65535. Taking off the view origin gives game picture coordinates: x
                // 300 with an origin of 80 becomes 220.
                const LONG       x = static_cast<SHORT>(msg.lParam & 0xFFFF) - ptOrigin.X();
                const LONG       y = static_cast<SHORT>((msg.lParam >> 16) & 0xFFFF) - ptOrigin.Y();
                for (std::size_t i = 0; i < arcButtons.size(); ++i) {
                    if (m_apmdButtons[i] != nullptr && Hits(arcButtons[i], x, y))
                        return m_Close(*pHost, m_alKinds[i]);
                }
            }
        } else if (windowing.PeekMessage(msg, hwndMain, host::WM_CLOSE, host::WM_CLOSE, host::PM_NOREMOVE)) {
            // The close request was only looked at, not removed, so the main loop still finds it.
            return m_Close(*pHost, lLastKind);
        } else {
            // The rest is taken only when no mouse input was waiting, so a burst of mouse moves is
            // worked off without delay.
            host::GetClock().Sleep(ulIDLE_MS);
        }
        // The main loop is not running during the wait, so each pass has to draw the game itself.
        pHost->RenderAndDraw();
        pHost->DoFrame();
    }
}

LONG SystemBoxCLASS::m_Close(SystemBoxHostCLASS& host, LONG lKind)
{
    host.ShowSystemBox(*this, FALSE);
    host.DoFrame();
    return lKind;
}

Boolean SystemBoxCLASS::AskYesNo()
{
    // The mark goes into the box's own text, which Run lays out, so it must be added first; each
    // call adds another.
    m_scText += "?";
    // Every other answer counts as no, including the Button_None of a box that could not be shown.
    return Run(Button_Yes, Button_No, Button_None) == Button_Yes;
}

Boolean SystemBoxCLASS::Test()
{
    const Boolean fOk = sizTEXT_AREA.Width() == 315 && sizTEXT_AREA.Height() == 85 && GetButtonAssetId(m_context, 5) == 0 &&
                        GetButtonAssetId(m_context, -1) == 0;
    if (!fOk)
        AssertFailed("SystemBoxCLASS constants", __FILE__, __LINE__);
    return fOk;
}
