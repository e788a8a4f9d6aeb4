// Formatting, numbered string resources and message boxes of StrCLASS.

#include "lib/core/StrCLASS.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "host/Host.h"
#include "lib/core/AppLinkCLASS.h"

namespace {

// The work buffer of a format: at most 1023 characters and a terminator.
constexpr ULONG ulFORMAT_BUFFER = 1024;
// Longest numbered string resource copied into a string.
constexpr ULONG ulRESOURCE_CHRS = 255;

// The Yes/No buttons belong to m_AskQuestion, which tests the answer for IDYES.
constexpr DWORD dwQUESTION_STYLE = host::Box::YESNO | host::Box::ICONQUESTION;
constexpr DWORD dwTASK_QUESTION_STYLE = dwQUESTION_STYLE | host::Box::TASKMODAL;
constexpr DWORD dwLAST_ERROR_STYLE = host::Box::OK | host::Box::ICONINFORMATION;

// Bounded output of a format.
class FormatWriter {
public:
    void Put(CHAR ch)
    {
        // One place is held back for the terminator; characters beyond that are dropped without an
        // error.
        if (m_ulLen < ulFORMAT_BUFFER - 1)
            m_szText[m_ulLen++] = ch;
    }
    void Put(CHAR ch, ULONG ulCount)
    {
        // Stops as soon as the buffer is full, so a very large pad count costs no extra turns.
        for (ULONG i = 0; i < ulCount && m_ulLen < ulFORMAT_BUFFER - 1; ++i)
            Put(ch);
    }
    void Put(const CHAR* p, ULONG ulCount)
    {
        // With a count of 0 the pointer is not read and may be null, which an empty %c field
        // relies on.
        for (ULONG i = 0; i < ulCount; ++i)
            Put(p[i]);
    }
    const CHAR* Text()
    {
        // m_ulLen is at most 1023, so the terminator fits. The returned pointer is good only as
        // long as the writer lives.
        m_szText[m_ulLen] = '\0';
        return m_szText;
    }

private:
    CHAR  m_szText[ulFORMAT_BUFFER] = {};
    ULONG m_ulLen = 0;
};

// One conversion of the pattern: %[flags][width][.precision][h|l]type.
struct Conversion {
    Boolean fLeft = FALSE;    // '-'
    Boolean fZero = FALSE;    // '0'
    Boolean fPrefix = FALSE;  // '#'
    ULONG   ulWidth = 0;
    // Kept apart from the value, because a precision of 0 differs from none: "%.0s" writes no
    // text, "%s" writes all of it.
    Boolean fPrecision = FALSE;
    ULONG   ulPrecision = 0;
    CHAR    chType = '\0';
};

// Moves the caller's pointer past the digits and returns 0 if there are none. Once the value
// reaches 1024, further digits are skipped but not added, so it cannot overflow: "99999" reads as
// 9999.
ULONG ReadCount(const CHAR*& p)
{
    ULONG ulValue = 0;
    while (qfIsDigit(*p)) {
        // Larger widths than the output holds make no difference.
        if (ulValue < ulFORMAT_BUFFER)
            ulValue = ulValue * 10 + static_cast<ULONG>(*p - '0');
        ++p;
    }
    return ulValue;
}

// Writes a field of ulLen characters, padded to the width.
void PutField(FormatWriter& out, const Conversion& conv, const CHAR* pszSign, const CHAR* pBody, ULONG ulLen)
{
    const ULONG ulSign = qfStrLen(pszSign);
    const ULONG ulUsed = ulSign + ulLen;
    // A field longer than its width is written in full; the test keeps the unsigned difference
    // from wrapping.
    const ULONG ulPad = conv.ulWidth > ulUsed ? conv.ulWidth - ulUsed : 0;
    if (conv.fLeft) {
        out.Put(pszSign, ulSign);
        out.Put(pBody, ulLen);
        out.Put(' ', ulPad);
    } else if (conv.fZero) {
        // Zeros go between the sign or prefix and the digits: -42 with "%05d" gives "-0042".
        // Blanks, in the last branch, go before the sign.
        out.Put(pszSign, ulSign);
        out.Put('0', ulPad);
        out.Put(pBody, ulLen);
    } else {
        out.Put(' ', ulPad);
        out.Put(pszSign, ulSign);
        out.Put(pBody, ulLen);
    }
}

void PutNumber(FormatWriter& out, const Conversion& conv, const StrFormatArgCLASS* pArg)
{
    // A missing argument formats as 0.
    const ULONG ulWord = pArg != nullptr ? pArg->GetWord() : 0;
    CHAR        szDigits[16];
    ULONG       ulLen = 0;
    const CHAR* pszSign = "";
    ULONG       ulMagnitude = ulWord;
    ULONG       ulBase = 10;
    const CHAR* pszDIGITS = "0123456789abcdef";
    switch (conv.chType) {
    case 'd':
    case 'i':
        if (static_cast<LONG>(ulWord) < 0) {
            pszSign = "-";
            // Negating in unsigned arithmetic is also defined for the smallest LONG, whose
            // magnitude does not fit a LONG.
            ulMagnitude = 0u - ulWord;
        }
        break;
    case 'x':
        ulBase = 16;
        // As in C, zero gets no prefix.
        if (conv.fPrefix && ulWord != 0)
            pszSign = "0x";
        break;
    case 'X':
        ulBase = 16;
        pszDIGITS = "0123456789ABCDEF";
        if (conv.fPrefix && ulWord != 0)
            pszSign = "0X";
        break;
    default:
        break;
    }
    // Digits come out lowest first. The loop runs at least once, so zero yields one "0".
    do {
        szDigits[ulLen++] = pszDIGITS[ulMagnitude % ulBase];
        ulMagnitude /= ulBase;
    } while (ulMagnitude != 0);
    // At least the precision's count of digits.
    while (conv.fPrecision && ulLen < conv.ulPrecision && ulLen < sizeof(szDigits))
        szDigits[ulLen++] = '0';
    CHAR szBody[16];
    for (ULONG i = 0; i < ulLen; ++i)
        szBody[i] = szDigits[ulLen - 1 - i];
    PutField(out, conv, pszSign, szBody, ulLen);
}

}  // namespace

// --- format arguments ------------------------------------------------------------------

StrFormatArgCLASS::StrFormatArgCLASS(const StrCLASS& str) : m_kind(Kind::Text), m_pszValue(str) {}

// Reduces an argument to the one word that the numeric and character conversions use. Wider values
// lose their high bits, and a text gives 0 rather than its address.
ULONG StrFormatArgCLASS::GetWord() const
{
    switch (m_kind) {
    case Kind::Signed:
        return static_cast<ULONG>(m_llValue);
    case Kind::Unsigned:
        return static_cast<ULONG>(m_ullValue);
    case Kind::Character:
        // Going through BYTE keeps a character above 127 from being sign-extended.
        return static_cast<BYTE>(m_chValue);
    case Kind::Text:
        break;
    }
    return 0;
}

// --- formatting --------------------------------------------------------------------------

// A pattern may come from game data, so nothing in it can read past the
// arguments given: a missing argument formats as 0 or the empty text, and a
// text conversion of a number as the empty text.
Boolean StrCLASS::m_Format(const CHAR* pszPattern, std::span<const StrFormatArgCLASS> args)
{
    if (pszPattern == nullptr)
        return FALSE;
    // The result is built apart from the string and copied at the end, so the pattern or an
    // argument may point into this string's own text.
    FormatWriter out;
    std::size_t  ulNextArg = 0;
    for (const CHAR* p = pszPattern; *p != '\0';) {
        if (*p != '%') {
            out.Put(*p++);
            continue;
        }
        ++p;
        if (*p == '%') {
            out.Put(*p++);
            continue;
        }
        Conversion conv;
        // Flags may come in any order and repeat. A leading 0 is taken here as a flag, so "%08d"
        // is the zero flag with width 8.
        for (;; ++p) {
            if (*p == '-')
                conv.fLeft = TRUE;
            else if (*p == '0')
                conv.fZero = TRUE;
            else if (*p == '#')
                conv.fPrefix = TRUE;
            else
                break;
        }
        conv.ulWidth = ReadCount(p);
        if (*p == '.') {
            ++p;
            conv.fPrecision = TRUE;
            // A point without digits behind it gives a precision of 0.
            conv.ulPrecision = ReadCount(p);
        }
        // One size letter is skipped without effect, since each argument carries its own kind.
        if (*p == 'l' || *p == 'h')
            ++p;
        conv.chType = *p;
        // The pattern ended inside a conversion: the unfinished part is dropped and the text
        // before it is kept.
        if (conv.chType == '\0')
            break;
        ++p;

        const StrFormatArgCLASS* pArg = nullptr;
        switch (conv.chType) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'c':
        case 's':
            if (ulNextArg < args.size())
                pArg = &args[ulNextArg];
            // The index also advances when the argument is missing, so later conversions find none
            // either.
            ++ulNextArg;
            break;
        default:
            // Not a conversion of this dialect: the character itself.
            out.Put(conv.chType);
            // Continues the loop over the pattern. No argument is used up, and the flags and width
            // read so far are dropped.
            continue;
        }

        if (conv.chType == 's') {
            const CHAR* pszText = "";
            // The kind is tested before the pointer is used, so a number is not taken for an
            // address. A text argument holding null shows as "(null)".
            if (pArg != nullptr && pArg->GetKind() == StrFormatArgCLASS::Kind::Text)
                pszText = pArg->GetText() != nullptr ? pArg->GetText() : "(null)";
            ULONG ulLen = qfStrLen(pszText);
            // The precision shortens a text: "%.2s" of "abc" writes "ab".
            if (conv.fPrecision && conv.ulPrecision < ulLen)
                ulLen = conv.ulPrecision;
            Conversion convText = conv;
            convText.fZero = FALSE;
            PutField(out, convText, "", pszText, ulLen);
        } else if (conv.chType == 'c') {
            const CHAR ch = static_cast<CHAR>(pArg != nullptr ? pArg->GetWord() : 0);
            Conversion convChr = conv;
            convChr.fZero = FALSE;
            // A zero character would end the result early when it is copied as a terminated text,
            // so only the padding is written.
            if (ch != '\0')
                PutField(out, convChr, "", &ch, 1);
            else
                PutField(out, convChr, "", nullptr, 0);
        } else {
            // As in C, a precision or '-' overrides the zero flag: 7 with "%05.3d" gives two
            // blanks and "007".
            if (conv.fPrecision || conv.fLeft)
                conv.fZero = FALSE;
            PutNumber(out, conv, pArg);
        }
    }
    return CopyFrom(out.Text());
}

// --- resources ------------------------------------------------------------------------------

Boolean StrCLASS::LoadString(ULONG ulID)
{
    const AppLinkCLASS* pApp = AppLinkCLASS::Get();
    const HandleValue   hInstance = pApp != nullptr ? pApp->GetInstanceHandle() : 0;
    std::string         strText;
    if (!host::GetStringResources().LoadText(hInstance, ulID, strText))
        return FALSE;
    // The text is copied up to its first zero, so it is cut there before the length and emptiness
    // tests, which then judge what is really copied.
    const std::size_t ulEnd = strText.find('\0');
    if (ulEnd != std::string::npos)
        strText.resize(ulEnd);
    if (strText.size() > ulRESOURCE_CHRS)
        strText.resize(ulRESOURCE_CHRS);
    // An empty resource counts as a failure, and the string keeps its old text.
    if (strText.empty())
        return FALSE;
    return CopyFrom(strText.c_str());
}

// --- message boxes ------------------------------------------------------------------------

namespace {

// Returns "" when there is no application object or it has no name, so callers can build a caption
// without a test.
const CHAR* AppName()
{
    const AppLinkCLASS* pApp = AppLinkCLASS::Get();
    const CHAR*         pszName = pApp != nullptr ? pApp->GetAppNameText() : nullptr;
    return pszName != nullptr ? pszName : "";
}

}  // namespace

INT StrCLASS::m_MessageBox(const StrCLASS& strCaption, DWORD dwStyle, HandleValue hwndOwner) const
{
    // Without an owner from the caller, the application's main window takes that part. If there is
    // none either, the box is made system modal.
    if (hwndOwner == 0) {
        const AppLinkCLASS* pApp = AppLinkCLASS::Get();
        hwndOwner = pApp != nullptr ? pApp->GetMainWindowHandle() : 0;
    }
    if (hwndOwner == 0)
        dwStyle |= host::Box::SYSTEMMODAL;
    host::MessageBoxRequest request;
    request.text = m_pszBuffer != nullptr ? m_pszBuffer.get() : "";
    request.caption = strCaption.IsNull() ? "" : static_cast<const CHAR*>(strCaption);
    request.style = dwStyle;
    request.owner = hwndOwner;
    return host::GetDialogs().ShowMessageBox(request);
}

INT StrCLASS::MessageBox(DWORD dwStyle, HandleValue hwndOwner) const
{
    return m_MessageBox(StrCLASS(AppName()), dwStyle, hwndOwner);
}

// The question mark is added to a copy, so callers pass the text without one: "Delete" is shown as
// "Delete?". Any answer other than Yes gives FALSE.
Boolean StrCLASS::m_AskQuestion(const StrCLASS& strCaption, DWORD dwStyle, HandleValue hwndOwner) const
{
    const StrCLASS strQuestion = *this + '?';
    return strQuestion.m_MessageBox(strCaption, dwStyle, hwndOwner) == host::Box::IDYES;
}

Boolean StrCLASS::AskQuestion(HandleValue hwndOwner) const
{
    return m_AskQuestion(StrCLASS(AppName()), dwQUESTION_STYLE, hwndOwner);
}

Boolean StrCLASS::AskQuestion(const StrCLASS& strCaption, HandleValue hwndOwner) const
{
    return m_AskQuestion(strCaption, dwQUESTION_STYLE, hwndOwner);
}

Boolean StrCLASS::AskTaskQuestion(HandleValue hwndOwner) const
{
    return m_AskQuestion(StrCLASS(AppName()), dwTASK_QUESTION_STYLE, hwndOwner);
}

Boolean StrCLASS::AskTaskQuestion(const StrCLASS& strCaption, HandleValue hwndOwner) const
{
    return m_AskQuestion(strCaption, dwTASK_QUESTION_STYLE, hwndOwner);
}

// Owner 0 leaves the choice of window to m_MessageBox.
INT qfMessageBox(const StrCLASS& strText, DWORD dwStyle) { return strText.MessageBox(dwStyle, 0); }

INT qfMessageBox(const StrCLASS& strText, const StrCLASS& strCaption, DWORD dwStyle)
{
    return strText.m_MessageBox(strCaption, dwStyle, 0);
}

Boolean qfAskQuestion(const StrCLASS& strText) { return strText.AskQuestion(0); }

Boolean qfAskQuestion(const StrCLASS& strText, const StrCLASS& strCaption) { return strText.AskQuestion(strCaption, 0); }

Boolean qfShowLastError()
{
    // errno is read before anything else, as later calls may change it.
    const int               iError = errno;
    const CHAR*             pszText = std::strerror(iError);
    host::MessageBoxRequest request;
    request.text = pszText != nullptr ? pszText : "";
    request.caption = "GetLastError";
    request.style = dwLAST_ERROR_STYLE;
    // The request goes straight to the dialogs, so the main window is not looked up as in
    // m_MessageBox.
    request.owner = 0;
    host::GetDialogs().ShowMessageBox(request);
    // Tells whether there was a message text, not which button was pressed; the box is shown in
    // either case.
    return pszText != nullptr && pszText[0] != '\0';
}
