/*
 * Holds a font either as a GDI handle or, without one, as a plain description of name, height and
 * style. Loading asks for a font and then reads its metrics back, so the stored values describe
 * the font obtained rather than the one requested. Setters build a new font from those values when
 * a handle is held, and otherwise only store the change. Separately, the code installs and
 * uninstalls font files, with a companion file for the two TrueType types and a message to the
 * windows when a font that is not hidden comes or goes.
 */
#include "lib/imaging/FontCLASS.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/Host.h"
#include "host/RunFiles.h"
#include "host/text/Fonts.h"
#include "lib/core/AssertFailed.h"
#include "lib/imaging/DcCLASS.h"
#include "lib/platform/FileCLASS.h"
#include "lib/platform/PlatformText.h"

namespace {

constexpr std::uint32_t kWmFontChange = 0x001D;

// The host path of a font file named by a drive path; empty when it lies
// on no drive.
std::string HostPathOf(const FileSpecCLASS& fsFile)
{
    // Two steps that can each fail: completing the name to a full drive path, then mapping that to
    // the host. Callers test for the empty result instead of an error.
    std::string           full;
    std::filesystem::path hostPath;
    if (!host::GetDrives().FullPath(qfToStd(fsFile.GetFullPath()), full) ||
        !host::GetDrives().Resolve(full, hostPath))
        return {};
    return hostPath.string();
}

// Removes a font's companion file, which the run then no longer keeps.
Boolean RemoveCompanion(const FileSpecCLASS& fsCompanion)
{
    const std::string companion = HostPathOf(fsCompanion);
    const Boolean     bRemoved = FileCLASS::Delete(fsCompanion);
    // The file is also forgotten when it was already gone. One that still exists after a failed
    // delete stays registered, so the end of the run can still deal with it.
    if (!companion.empty() && (bRemoved || !FileCLASS::DoesExist(fsCompanion)))
        host::ForgetRunFile(companion);
    return bRemoved;
}

// Tells every top-level window that the fonts changed.
void BroadcastFontChange()
{
    host::Windowing& windowing = host::GetWindowing();
    for (const host::HWND hwnd : windowing.ZOrder())
        windowing.SendMessage(hwnd, kWmFontChange, 0, 0);
}

// The stand-in of the scalable-font resource beside a TrueType file: a
// small text file naming the font file. Hidden resources say so.
Boolean CreateScalableFontResource(Boolean bHidden, const FileSpecCLASS& fsResource, const FileSpecCLASS& fsFont)
{
    FileCLASS file;
    if (!file.Open(fsResource, FileCLASS::Mode_CreateNew))
        return FALSE;
    const std::string text =
        std::string(bHidden ? "hidden " : "") + "scalable font resource of " + qfToStd(fsFont.GetFullPath()) + "\r\n";
    // The write result is kept across Close, so an incomplete file is reported as FALSE and
    // Install deletes it.
    const Boolean bWritten = file.Write(text.data(), static_cast<ULONG>(text.size()));
    file.Close();
    return bWritten;
}

// The font's type and its companion file, which for a hidden TrueType font
// lies in the folder given when there is one.
ULONG CompanionOf(const FileSpecCLASS& fsFont, const StrCLASS& scFolder, FileSpecCLASS& fsCompanion)
{
    // Install and Uninstall both find the companion here, so Uninstall needs the same folder that
    // Install was given. The folder counts only for a .TTR file; other types keep the place
    // GetFontFileType chose.
    const ULONG eType = FontCLASS::GetFontFileType(fsFont, fsCompanion);
    if (eType == FontCLASS::FontFile_TTR && !scFolder.IsEmpty())
        fsCompanion = FileSpecCLASS(FileSpecCLASS::WithSeparator(scFolder) + fsFont.GetPrefix() + StrCLASS(".FOR"));
    return eType;
}

// Face names of the standard fonts.
const CHAR* StdFaceName(ULONG eiStdFont)
{
    switch (eiStdFont) {
    case FontCLASS::Font_Times: return "Times New Roman";
    case FontCLASS::Font_Helvetica: return "Arial";
    case FontCLASS::Font_Courier: return "Courier New";
    default: return "";
    }
}

}  // namespace

FontCLASS::FontCLASS(ULONG eiCharSet) : m_eiCharSet(eiCharSet) {}

FontCLASS::FontCLASS(ULONG eiStdFont, ULONG eiCharSet)
{
    if (!Load(eiStdFont, ulDEFAULT_PIXEL_HEIGHT, FALSE, FALSE, eiCharSet))
        AssertFailed("Load(eiStdFont,ulDEFAULT_PIXEL_HEIGHT,((Boolean)0),((Boolean)0),eiCharSet)", __FILE__, __LINE__);
}

// Wraps an existing handle; bOwned decides whether m_Release deletes it. A failure to read the
// metrics is ignored, and the handle is kept without a name or height. The character set is the
// caller's word, since m_TakeMetrics does not derive it.
FontCLASS::FontCLASS(HFONT hFont, Boolean bOwned, ULONG eiCharSet)
    : m_hFont(hFont), m_bOwned(bOwned), m_eiCharSet(eiCharSet)
{
    (void)m_TakeMetrics();
}

FontCLASS::FontCLASS(const FontCLASS& fntCopy) : RootCLASS()
{
    if (!Copy(fntCopy))
        AssertFailed("Copy(fntCopy)", __FILE__, __LINE__);
}

FontCLASS& FontCLASS::operator=(const FontCLASS& fntCopy)
{
    if (this != &fntCopy && !Copy(fntCopy))
        AssertFailed("Copy(fntCopy)", __FILE__, __LINE__);
    return *this;
}

FontCLASS::~FontCLASS()
{
    m_Release();
    m_Empty();
}

void FontCLASS::m_Release()
{
    // A handle that is not owned is only dropped, never deleted, because its owner still uses it.
    if (m_hFont != 0 && m_bOwned && !DcCLASS::DeleteObject(m_hFont))
        AssertFailed("DcCLASS::DeleteObject((HGDIOBJ)m_hFont)", __FILE__, __LINE__);
    m_hFont = 0;
}

// Resets the fields without deleting anything, so m_Release must run first or an owned handle is
// lost. Ownership returns to TRUE because the next font is normally one that Load creates itself.
void FontCLASS::m_Empty()
{
    m_hFont = 0;
    m_bOwned = TRUE;
    m_scFontName = "";
    m_ulFontHeight = 0;
    m_bitStyle.ClearAll();
    m_eiCharSet = FontCharSet_ASCII;
    m_usQtFontNumber = usNO_QT_FONT;
}

void FontCLASS::Unload()
{
    m_Release();
    m_Empty();
}

// The metrics and face of the held font (read on a screen context), or of
// the picture-text font number (the face of that name at the height). FALSE
// with neither.
Boolean FontCLASS::m_ReadMetrics(TEXTMETRIC& tm, StrCLASS* pscFace) const
{
    if (m_hFont != 0) {
        ScreenDcCLASS dc;
        if (!dc.IsLoaded())
            return FALSE;
        // Metrics can only be read from the font selected in a context, so the font is selected
        // for the reading and the previous one put back before the context goes away.
        const HGDIOBJ hOld = dc.SelectObject(m_hFont);
        // Confirms that the selection took effect; otherwise the metrics read would be those of
        // some other font.
        if (dc.GetCurrentObject(host::raster::OBJ_FONT) != m_hFont)
            return FALSE;
        const Boolean bRead = dc.GetTextMetrics(tm);
        if (bRead && pscFace)
            *pscFace = dc.GetTextFace();
        dc.SelectObject(hOld);
        return bRead;
    }
    // Without a handle, this number tells whether the object describes a font at all. If it does,
    // a temporary font is built from the stored name, height and style just to measure it.
    if (m_usQtFontNumber == usNO_QT_FONT)
        return FALSE;
    host::text::LogFont request;
    request.faceName = qfToStd(m_scFontName);
    request.height = -static_cast<std::int32_t>(std::min<ULONG>(m_ulFontHeight, 0x7FFF));
    request.weight = IsBold() ? 700 : 400;
    request.italic = IsItalic() != 0;
    auto font = host::text::Font::Create(request);
    if (!font)
        return FALSE;
    const host::text::TextMetrics& m = font->Metrics();
    const std::int32_t             leading = m.externalLeading;
    tm = TEXTMETRIC{};
    tm.tmHeight = m.ascent + m.descent + leading;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmExternalLeading = leading;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = IsBold() ? 700 : 400;
    tm.tmItalic = IsItalic() ? 1 : 0;
    tm.tmDefaultChar = ' ';
    tm.tmBreakChar = ' ';
    tm.tmCharSet = 255;
    if (pscFace)
        *pscFace = GetFontName(m_usQtFontNumber);
    return TRUE;
}

Boolean FontCLASS::m_TakeMetrics()
{
    TEXTMETRIC tm;
    StrCLASS   scFace;
    if (!m_ReadMetrics(tm, &scFace))
        return FALSE;
    // Cell height less internal leading is the character height, the same measure Load requests
    // with its negative lfHeight. A cell of 60 with 8 of internal leading gives 52. Keeping this
    // value lets a reload ask for the same size again.
    m_ulFontHeight = static_cast<ULONG>(std::max(0, tm.tmHeight - tm.tmInternalLeading));
    m_bitStyle.ClearAll();
    // Style bit 0 means bold and bit 1 italic; SetBold and SetItalic use the same numbers.
    if (tm.tmWeight >= 700)
        m_bitStyle.Set(0);
    if (tm.tmItalic)
        m_bitStyle.Set(1);
    // This is the face actually selected, which can differ from the name asked for when that font
    // is not available.
    m_scFontName = scFace;
    m_usQtFontNumber = 0;
    return TRUE;
}

Boolean FontCLASS::Load(const StrCLASS& scFontName, ULONG ulFontHeight, Boolean bBold, Boolean bItalic,
                        ULONG eiCharSet)
{
    host::raster::LOGFONT logFont;
    // A negative height asks GDI for a character height rather than a cell height, so 52 becomes
    // -52. The limit keeps the value within a signed 32-bit integer before it is negated.
    logFont.lfHeight = -static_cast<std::int32_t>(std::min<ULONG>(ulFontHeight, 0x7FFFFFFF));
    logFont.lfWeight = bBold ? 700 : 400;
    logFont.lfItalic = bItalic ? 1 : 0;
    logFont.lfCharSet = eiCharSet == FontCharSet_ShiftJIS ? host::raster::SHIFTJIS_CHARSET : host::raster::ANSI_CHARSET;
    // Cut one short of the array size to leave room for the terminator, which memcpy does not
    // write.
    const std::string face = qfToStd(scFontName).substr(0, host::raster::LF_FACESIZE - 1);
    std::memcpy(logFont.lfFaceName, face.data(), face.size());
    // The request is complete before the old font goes, because m_Empty clears the very fields a
    // caller may have taken it from. The old font is released before the new one is created, so a
    // failed load leaves the object without a font.
    m_Release();
    m_Empty();
    m_hFont = host::raster::CreateFontIndirect(logFont);
    if (m_hFont != 0)
        m_TakeMetrics();
    // Set last, because m_Empty has put it back to ASCII and m_TakeMetrics leaves it alone.
    m_eiCharSet = eiCharSet;
    return IsLoaded();
}

Boolean FontCLASS::Load(ULONG eiStdFont, ULONG ulFontHeight, Boolean bBold, Boolean bItalic, ULONG eiCharSet)
{
    // The two system fonts are stock objects of fixed size and style, so height, bold, italic and
    // character set are ignored for them.
    if (eiStdFont == Font_System)
        return LoadSystem();
    if (eiStdFont == Font_SystemFixed)
        return LoadSystemFixed();
    return Load(StrCLASS(StdFaceName(eiStdFont)), ulFontHeight, bBold, bItalic, eiCharSet);
}

Boolean FontCLASS::LoadSystem()
{
    return m_LoadStock(host::raster::SYSTEM_FONT);
}

Boolean FontCLASS::LoadSystemFixed()
{
    return m_LoadStock(host::raster::SYSTEM_FIXED_FONT);
}

// Takes one of the stock fonts by its index.
Boolean FontCLASS::m_LoadStock(int iStockObject)
{
    m_Release();
    m_Empty();
    // The stock fonts must exist before one can be fetched by its index.
    host::raster::EnsureStockFonts(host::raster::GetGdi());
    m_hFont = host::raster::GetGdi().GetStockObject(iStockObject);
    return m_hFont != 0 && m_TakeMetrics();
}

Boolean FontCLASS::Copy(const FontCLASS& fntCopy)
{
    if (this == &fntCopy)
        return TRUE;
    // A handle is never shared. The copy loads its own font from the source's description, so each
    // object can release its handle independently, even when the source did not own its own.
    if (fntCopy.m_hFont != 0)
        return Load(fntCopy.m_scFontName, fntCopy.m_ulFontHeight, fntCopy.IsBold(), fntCopy.IsItalic(),
                    fntCopy.m_eiCharSet);
    m_Release();
    m_Empty();
    // With neither handle nor description in the source, the copy is simply an empty object, which
    // counts as success.
    if (fntCopy.m_usQtFontNumber == usNO_QT_FONT)
        return TRUE;
    m_usQtFontNumber = fntCopy.m_usQtFontNumber;
    m_scFontName = fntCopy.m_scFontName;
    m_ulFontHeight = fntCopy.m_ulFontHeight;
    m_bitStyle = fntCopy.m_bitStyle;
    m_eiCharSet = fntCopy.m_eiCharSet;
    return TRUE;
}

// Rounds, whereas PixelsToPoints cuts off: at 96 pixels per inch, 14 pixels are 10.5 points,
// giving 11 here and 10 there. Adding half the divisor before dividing does the rounding, and the
// 64-bit product cannot overflow.
ULONG FontCLASS::GetPointSize() const
{
    const ULONG ulPpi = GetPixelsPerInch();
    if (ulPpi == 0)
        return 0;
    // Rounded to the nearest, halves away from zero.
    return static_cast<ULONG>((static_cast<std::uint64_t>(m_ulFontHeight) * 72 + ulPpi / 2) / ulPpi);
}

// A sum of fields of the font's metrics; 0 when they cannot be read.
ULONG FontCLASS::m_Metric(std::int32_t TEXTMETRIC::*pFirst, std::int32_t TEXTMETRIC::*pSecond) const
{
    // Nothing is cached: each call measures the font again. A null second member means that the
    // first field is returned alone, and 0 can therefore mean either a zero metric or a failed
    // reading.
    TEXTMETRIC tm;
    if (!m_ReadMetrics(tm, nullptr))
        return 0;
    return static_cast<ULONG>(tm.*pFirst + (pSecond ? tm.*pSecond : 0));
}

ULONG FontCLASS::GetTextHeight() const
{
    return m_Metric(&TEXTMETRIC::tmHeight);
}

ULONG FontCLASS::GetAscent() const
{
    return m_Metric(&TEXTMETRIC::tmAscent);
}

ULONG FontCLASS::GetDescent() const
{
    return m_Metric(&TEXTMETRIC::tmDescent);
}

ULONG FontCLASS::GetInternalLeading() const
{
    return m_Metric(&TEXTMETRIC::tmInternalLeading);
}

ULONG FontCLASS::GetExternalLeading() const
{
    return m_Metric(&TEXTMETRIC::tmExternalLeading);
}

ULONG FontCLASS::GetLeading() const
{
    return m_Metric(&TEXTMETRIC::tmInternalLeading, &TEXTMETRIC::tmExternalLeading);
}

ULONG FontCLASS::GetLineHeight() const
{
    return m_Metric(&TEXTMETRIC::tmHeight, &TEXTMETRIC::tmExternalLeading);
}

ULONG FontCLASS::GetMaxCharWidth() const
{
    return m_Metric(&TEXTMETRIC::tmMaxCharWidth);
}

void FontCLASS::SetName(const StrCLASS& scFontName)
{
    if (scFontName == m_scFontName)
        return;
    // Without a handle the change is only noted. The number is set as well, since m_ReadMetrics
    // and Copy look at it to see whether a description exists.
    if (m_hFont == 0) {
        m_scFontName = scFontName;
        m_usQtFontNumber = 0;
        return;
    }
    if (!Load(scFontName, m_ulFontHeight, IsBold(), IsItalic(), m_eiCharSet))
        AssertFailed("Load(scFontName,m_ulFontHeight,IsBold(),IsItalic(),m_eiCharSet)", __FILE__, __LINE__);
}

void FontCLASS::SetHeight(ULONG ulFontHeight)
{
    if (ulFontHeight == m_ulFontHeight)
        return;
    if (m_hFont == 0) {
        m_ulFontHeight = ulFontHeight;
        return;
    }
    // Passes a copy of the name because Load takes a reference and clears m_scFontName on its way.
    if (!Load(StrCLASS(m_scFontName), ulFontHeight, IsBold(), IsItalic(), m_eiCharSet))
        AssertFailed("Load(m_scFontName,ulFontHeight,IsBold(),IsItalic(),m_eiCharSet)", __FILE__, __LINE__);
}

void FontCLASS::SetPointSize(ULONG ulPoints)
{
    SetHeight(PointsToPixels(ulPoints));
}

void FontCLASS::SetLineHeight(ULONG ulLineHeight)
{
    // The leading is that of the current font, not of the one about to be loaded. For a line
    // height of 60 with leadings of 8 and 2, a height of 50 is requested; the new font has its own
    // leading, so its line height may not be exactly 60. A line height no larger than the leading
    // gives 0 instead of wrapping round.
    const ULONG ulLeading = GetInternalLeading() + GetExternalLeading();
    SetHeight(ulLineHeight > ulLeading ? ulLineHeight - ulLeading : 0);
}

void FontCLASS::SetBold(Boolean bSet)
{
    // Negating both sides compares truth values, so any nonzero Boolean counts as the same setting
    // and causes no reload.
    if (!bSet == !IsBold())
        return;
    if (m_hFont == 0) {
        bSet ? m_bitStyle.Set(0) : m_bitStyle.Clear(0);
        return;
    }
    if (!Load(StrCLASS(m_scFontName), m_ulFontHeight, bSet, IsItalic(), m_eiCharSet))
        AssertFailed("Load(m_scFontName,m_ulFontHeight,bSet,IsItalic(),m_eiCharSet)", __FILE__, __LINE__);
}

void FontCLASS::SetItalic(Boolean bSet)
{
    if (!bSet == !IsItalic())
        return;
    if (m_hFont == 0) {
        bSet ? m_bitStyle.Set(1) : m_bitStyle.Clear(1);
        return;
    }
    if (!Load(StrCLASS(m_scFontName), m_ulFontHeight, IsBold(), bSet, m_eiCharSet))
        AssertFailed("Load(m_scFontName,m_ulFontHeight,IsBold(),bSet,m_eiCharSet)", __FILE__, __LINE__);
}

// A negative answer becomes 0, and callers that divide by this value must check for it first.
ULONG FontCLASS::GetPixelsPerInch()
{
    return static_cast<ULONG>(std::max(0, DcCLASS::GetScreenDeviceCaps(host::raster::LOGPIXELSY)));
}

ULONG FontCLASS::PointsToPixels(ULONG ulPoints)
{
    // Cuts off fractions: 11 points at 96 pixels per inch are 14.67 pixels and give 14, which
    // GetPointSize rounds back to 11.
    return static_cast<ULONG>(static_cast<std::uint64_t>(ulPoints) * GetPixelsPerInch() / 72);
}

ULONG FontCLASS::PixelsToPoints(ULONG ulPixels)
{
    const ULONG ulPpi = GetPixelsPerInch();
    return ulPpi ? static_cast<ULONG>(static_cast<std::uint64_t>(ulPixels) * 72 / ulPpi) : 0;
}

StrCLASS FontCLASS::GetFontName(USHORT)
{
    // No picture-text fonts are numbered on this system.
    return StrCLASS("");
}

ULONG FontCLASS::GetFontFileType(const FileSpecCLASS& fsFont, FileSpecCLASS& fsCompanion)
{
    std::string extension = qfToStd(fsFont.GetExtension());
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The index found here is returned as the type, so the order must match the FontFile_ values.
    // An unknown or missing extension keeps the initial value and is treated as a TTF file.
    static constexpr const char* kTypes[] = {"TTF", "TTR", "FON", "FNT", "FOT", "FOR"};
    ULONG                        eType = FontFile_TTF;
    for (ULONG i = 0; i < 6; ++i)
        if (extension == kTypes[i])
            eType = i;
    // Types without a companion return with it cleared. A TTF file gets a .FOT in the system
    // directory, a TTR file a .FOR beside itself: C:\FONTS\Hcd.ttr yields Hcd.FOR in C:\FONTS.
    fsCompanion.Clear();
    if (eType == FontFile_TTF) {
        const FileSpecCLASS fsSystem = FileSpecCLASS::GetSystemDir();
        fsCompanion.Set(fsSystem.GetVolume(), fsSystem.GetDirectory(), fsFont.GetPrefix(), StrCLASS(".FOT"));
    } else if (eType == FontFile_TTR) {
        StrCLASS scVolume = fsFont.GetVolume();
        StrCLASS scDirectory = fsFont.GetDirectory();
        // A bare file name takes the current directory, so the companion still has a definite
        // place.
        if (scDirectory.IsEmpty()) {
            const FileSpecCLASS fsCurrent = FileSpecCLASS::GetCurrentDir();
            scVolume = fsCurrent.GetVolume();
            scDirectory = fsCurrent.GetDirectory();
        }
        fsCompanion.Set(scVolume, scDirectory, fsFont.GetPrefix(), StrCLASS(".FOR"));
    }
    return eType;
}

Boolean FontCLASS::Install(const FileSpecCLASS& fsFont)
{
    return Install(fsFont, StrCLASS());
}

Boolean FontCLASS::Uninstall(const FileSpecCLASS& fsFont)
{
    return Uninstall(fsFont, StrCLASS());
}

// The companion is written and registered for removal before the font is added, so a failure at
// any later step still has a record of the file to clean up.
Boolean FontCLASS::Install(const FileSpecCLASS& fsFont, const StrCLASS& scCompanionFolder)
{
    FileSpecCLASS fsCompanion;
    const ULONG   eType = CompanionOf(fsFont, scCompanionFolder, fsCompanion);
    const Boolean bCompanion = eType == FontFile_TTF || eType == FontFile_TTR;
    if (bCompanion) {
        // Made anew, never through a link at its name; it must not outlast
        // the run, however the run ends.
        if (!CreateScalableFontResource(eType == FontFile_TTR, fsCompanion, fsFont)) {
            (void)FileCLASS::Delete(fsCompanion);
            return FALSE;
        }
        if (const std::string companion = HostPathOf(fsCompanion); !companion.empty())
            host::AddRunFile(companion);
    }
    const std::string hostPath = HostPathOf(fsFont);
    // A path that lies on no drive counts as no fonts added and takes the same way out as a font
    // file that was refused.
    const int         iAdded = hostPath.empty() ? 0 : host::text::AddFontResource(hostPath);
    if (iAdded <= 0) {
        // A font that cannot be used leaves nothing behind.
        if (bCompanion)
            RemoveCompanion(fsCompanion);
        return FALSE;
    }
    // A hidden font is added silently; other types are announced so that programs can refresh
    // their font lists.
    if (eType != FontFile_TTR)
        BroadcastFontChange();
    return TRUE;
}

Boolean FontCLASS::Uninstall(const FileSpecCLASS& fsFont, const StrCLASS& scCompanionFolder)
{
    FileSpecCLASS fsCompanion;
    const ULONG   eType = CompanionOf(fsFont, scCompanionFolder, fsCompanion);
    // The companion goes first. If it cannot be deleted, the call ends here and the font itself
    // stays registered.
    if ((eType == FontFile_TTF || eType == FontFile_TTR) && !RemoveCompanion(fsCompanion))
        return FALSE;
    const std::string hostPath = HostPathOf(fsFont);
    const bool        bRemoved = !hostPath.empty() && host::text::RemoveFontResource(hostPath);
    if (bRemoved && eType != FontFile_TTR)
        BroadcastFontChange();
    return bRemoved;
}

Boolean FontCLASS::Test()
{
    SelfCheckCLASS check;
    FontCLASS      fntEmpty;
    check(!fntEmpty.IsLoaded(), "a new font is not loaded");
    FontCLASS fntArial;
    check(fntArial.Load(Font_Helvetica, 52, FALSE, TRUE, FontCharSet_ASCII), "Arial loads");
    // Getting 52 back shows that the height requested in Load and the one computed in
    // m_TakeMetrics are the same measure.
    check(fntArial.GetHeight() == 52 && fntArial.IsItalic() && !fntArial.IsBold(), "Arial is 52 pixels and italic");
    // The font holds a handle, so this replaces it with a newly loaded one; italic and height
    // survive only because they are passed on.
    fntArial.SetBold(TRUE);
    check(fntArial.IsBold() && fntArial.IsItalic() && fntArial.GetHeight() == 52, "SetBold keeps the rest");
    FileSpecCLASS fsCompanion;
    check(GetFontFileType(FileSpecCLASS("C:\\FONTS\\Hcd.ttr"), fsCompanion) == FontFile_TTR,
          "a .ttr file is a hidden TrueType font");
    return check.Ok();
}
