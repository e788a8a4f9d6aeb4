// Numbers as decimal text and back, numeric tests and four-character codes of
// StrCLASS. Every conversion here is independent of the process locale.

#include "lib/core/StrCLASS.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>

namespace {

// Largest text of each numeric kind, indexed by NumType; the double has none.
constexpr std::array<const CHAR*, 9> apszLARGEST = {
    "32767",                 // NumType_Short
    "65535",                 // NumType_UShort
    "2147483647",            // NumType_Int
    "4294967295",            // NumType_UInt
    "2147483647",            // NumType_Long
    "4294967295",            // NumType_ULong
    "9223372036854775807",   // NumType_LLong
    "18446744073709551615",  // NumType_ULLong
    nullptr,                 // NumType_Double
};

// Integer texts have at most this many significant characters.
constexpr ULONG ulMAX_INTEGER_CHRS = 20;

// Holds the text of one integer inside the object, so nothing is allocated. The longest cases,
// "-9223372036854775808" and "18446744073709551615", have 20 characters and fit the 24 bytes with
// their terminator, so to_chars has no failure to test for.
template <typename T>
struct DecimalText {
    std::array<CHAR, 24> szText{};
    explicit DecimalText(T value)
    {
        // The last byte is held back from to_chars to leave a place for the terminator.
        auto result = std::to_chars(szText.data(), szText.data() + szText.size() - 1, value);
        *result.ptr = '\0';
    }
};

// Reads the whole text as a decimal of type T; FALSE when it is not one.
template <typename T>
Boolean ParseDecimal(const CHAR* psz, T& value)
{
    // Set first because from_chars leaves the value untouched when it fails or overflows. The
    // callers below ignore the result and then go on with 0.
    value = 0;
    if (psz == nullptr)
        return FALSE;
    const std::string_view sv(psz);
    auto                   result = std::from_chars(sv.data(), sv.data() + sv.size(), value);
    return result.ec == std::errc{};
}

}  // namespace

// --- numbers to text ------------------------------------------------------------------

void StrCLASS::m_FromLongLong(LLONG llValue)
{
    const DecimalText<LLONG> text(llValue);
    m_SetDecimalText(text.szText.data());
}

void StrCLASS::m_FromULongLong(ULLONG ullValue)
{
    const DecimalText<ULLONG> text(ullValue);
    m_SetDecimalText(text.szText.data());
}

// Replaces the text through the virtual whole-text copy.
Boolean StrCLASS::m_SetDecimalText(const CHAR* psz) { return CopyFrom(psz); }

StrCLASS::StrCLASS(SHORT sValue) : StrCLASS(LLONG{sValue}) {}
StrCLASS::StrCLASS(USHORT usValue) : StrCLASS(ULLONG{usValue}) {}
StrCLASS::StrCLASS(INT iValue) : StrCLASS(LLONG{iValue}) {}
StrCLASS::StrCLASS(ULONG ulValue) : StrCLASS(ULLONG{ulValue}) {}

// Uses m_Assign, because a virtual CopyFrom called while the base part is being built would not
// reach the override of a derived class.
StrCLASS::StrCLASS(LLONG llValue)
{
    const DecimalText<LLONG> text(llValue);
    const ULONG              ulLen = qfStrLen(text.szText.data());
    m_Assign(text.szText.data(), ulLen, ulLen + 1);
}

StrCLASS::StrCLASS(ULLONG ullValue)
{
    const DecimalText<ULLONG> text(ullValue);
    const ULONG               ulLen = qfStrLen(text.szText.data());
    m_Assign(text.szText.data(), ulLen, ulLen + 1);
}

StrCLASS::StrCLASS(const LongLongCLASS& llValue) : StrCLASS(llValue.GetInt64()) {}
StrCLASS::StrCLASS(const ULongLongCLASS& ullValue) : StrCLASS(ullValue.GetUInt64()) {}

// Assignment ends in the virtual CopyFrom, so for a StrNullCLASS object its override runs.
StrCLASS& StrCLASS::operator=(const LongLongCLASS& llValue)
{
    m_FromLongLong(llValue.GetInt64());
    return *this;
}

StrCLASS& StrCLASS::operator=(const ULongLongCLASS& ullValue)
{
    m_FromULongLong(ullValue.GetUInt64());
    return *this;
}

StrCLASS& StrCLASS::operator=(SHORT sValue)
{
    m_FromLongLong(sValue);
    return *this;
}

StrCLASS& StrCLASS::operator=(USHORT usValue)
{
    m_FromULongLong(usValue);
    return *this;
}

StrCLASS& StrCLASS::operator=(INT iValue)
{
    m_FromLongLong(iValue);
    return *this;
}

StrCLASS& StrCLASS::operator=(ULONG ulValue)
{
    m_FromULongLong(ulValue);
    return *this;
}

StrCLASS& StrCLASS::operator=(LLONG llValue)
{
    m_FromLongLong(llValue);
    return *this;
}

StrCLASS& StrCLASS::operator=(ULLONG ullValue)
{
    m_FromULongLong(ullValue);
    return *this;
}

// Fixed-point text: "-" for a negative value, the whole digits (or "0"), ".",
// then ulDecimals digits (or "0" when there are none).
void StrCLASS::m_MakeDoubleText(DOUBLE dValue, ULONG ulDecimals, Boolean fConstructing)
{
    // The comparison is false for -0.0 and for not-a-number, so neither gets a sign. A small
    // negative value keeps its sign after rounding: -0.001 with 2 decimals gives "-0.00".
    const Boolean fNegative = dValue < 0;
    const DOUBLE  dMagnitude = std::fabs(dValue);
    // Whole digits of the largest double, sign, point, decimals, terminator.
    const ULLONG            ullRoom = 320 + ULLONG{ulDecimals} + 4;
    std::unique_ptr<CHAR[]> pText;
    // The sum is made in 64 bits, so a huge ulDecimals cannot wrap it to a small size. A sum above
    // the limit leaves pText null and takes the same path as a failed allocation.
    if (ullRoom <= 0x7FFFFFF0u)
        pText.reset(new (std::nothrow) CHAR[static_cast<std::size_t>(ullRoom)]);
    if (!pText) {
        if (fConstructing)
            MakeNull();
        else
            CopyFrom("");
        return;
    }
    CHAR* p = pText.get();
    CHAR* pEnd = p + ullRoom - 1;
    if (fNegative)
        *p++ = '-';
    if (!std::isfinite(dValue)) {
        // No digits for infinity or not-a-number: their usual short names.
        auto result = std::to_chars(p, pEnd, dMagnitude);
        *result.ptr = '\0';
    } else {
        auto  result = std::to_chars(p, pEnd, dMagnitude, std::chars_format::fixed, static_cast<int>(std::min<ULONG>(ulDecimals, 0x7FFFFFFF)));
        CHAR* pStop = result.ptr;
        // With precision 0 to_chars writes no point, so ".0" is added here: 12.7 gives "13" and
        // then "13.0".
        if (ulDecimals == 0) {
            *pStop++ = '.';
            *pStop++ = '0';
        }
        *pStop = '\0';
    }
    if (fConstructing) {
        const ULONG ulLen = qfStrLen(pText.get());
        m_Assign(pText.get(), ulLen, ulLen + 1);
    } else {
        CopyFrom(pText.get());
    }
}

StrCLASS::StrCLASS(DOUBLE dValue, ULONG ulDecimals)
{
    m_MakeDoubleText(dValue, ulDecimals, TRUE);
}

Boolean StrCLASS::FromDouble(DOUBLE dValue, ULONG ulDecimals)
{
    m_MakeDoubleText(dValue, ulDecimals, FALSE);
    return !IsNull();
}

// --- numeric tests ----------------------------------------------------------------------

StrCLASS StrCLASS::m_GetWithoutLeadingZeros() const
{
    // Past this test the text holds at least one '0', so it has a buffer whose first character can
    // be read.
    if (FindFirst('0') == ulSTR_NOT_FOUND)
        return StrCLASS(*this);
    StrCLASS strCopy(*this);
    // The sign comes off first, since it stands in front of the zeros, and is put back afterwards:
    // "-0000089" becomes "89" and then "-89".
    if (strCopy.m_pszBuffer[0] == '-') {
        strCopy.RemoveLeadingChrs('-');
        strCopy.RemoveLeadingChrs('0');
        strCopy.Prepend('-');
    } else {
        strCopy.RemoveLeadingChrs('0');
    }
    // Stripping uses up a text of zeros and leaves "" or "-". Both give "0", so "-0" loses its
    // sign.
    if (strCopy.IsEmpty() || strCopy == "-")
        return StrCLASS("0");
    return strCopy;
}

// Tests the text without leading zeros, so padding does not count towards the limit of 20
// characters. A sign does count, and a text with a point has no limit.
Boolean StrCLASS::IsNumeric(Boolean fDecimals) const
{
    const ULONG ulPoints = CountChrs('.');
    if (ulPoints > 1 || (ulPoints == 1 && !fDecimals))
        return FALSE;
    const StrCLASS strDigits = m_GetWithoutLeadingZeros();
    const ULONG    ulLen = strDigits.GetLength();
    if (ulLen == 0)
        return FALSE;
    if (ulLen > ulMAX_INTEGER_CHRS && ulPoints == 0)
        return FALSE;
    const CHAR* p = strDigits.m_pszBuffer.get();
    if (*p == '-')
        ++p;
    for (; *p != '\0'; ++p) {
        if (!qfIsDigit(*p) && *p != '.')
            return FALSE;
    }
    return TRUE;
}

Boolean StrCLASS::IsUnsignedType(NumType type)
{
    return type == NumType_UShort || type == NumType_UInt || type == NumType_ULong || type == NumType_ULLong;
}

// Compares texts, so a value too large for a type never has to be converted. Neither text has
// leading zeros, so a different length decides at once, and at equal length character order is
// numeric order. For NumType_Short, "40000" and "32767" both have 5 characters and '4' is above
// '3', so the answer is FALSE.
Boolean StrCLASS::IsConvertableTo(NumType type) const
{
    if (!IsNumeric(TRUE))
        return FALSE;
    if (type == NumType_Double)
        return TRUE;
    if (FindFirst('.') != ulSTR_NOT_FOUND)
        return FALSE;
    const StrCLASS strDigits = m_GetWithoutLeadingZeros();
    if (type < NumType_Short || type > NumType_ULLong)
        return FALSE;  // no largest text: every text is too long
    StrCLASS strLimit(apszLARGEST[static_cast<std::size_t>(type)]);
    if (m_pszBuffer[0] == '-') {
        if (IsUnsignedType(type))
            return FALSE;
        // The lower limit is the largest value with a sign, so "-32768" is refused for
        // NumType_Short although a SHORT can hold it.
        strLimit.Prepend('-');
    }
    const ULONG ulLen = strDigits.GetLength();
    const ULONG ulLimit = strLimit.GetLength();
    if (ulLen != ulLimit)
        return ulLen < ulLimit;
    return qfStrCmp(strDigits, strLimit) != Str_GreaterThan;
}

// Tries the types from the smallest up and takes the first that fits. The unsigned 16-bit and
// 32-bit types are not tried, so "65535" needs a LONG and "4294967295" a 64-bit value. 0 means not
// numeric or too large.
ULONG StrCLASS::GetNumericStorageBytes() const
{
    if (!IsNumeric(TRUE))
        return 0;
    if (FindFirst('.') != ulSTR_NOT_FOUND)
        return sizeof(DOUBLE);
    if (IsConvertableTo(NumType_Short))
        return sizeof(SHORT);
    if (IsConvertableTo(NumType_Long))
        return sizeof(LONG);
    if (IsConvertableTo(NumType_LLong))
        return LongLongCLASS::SizeOf();
    if (IsConvertableTo(NumType_ULLong))
        return ULongLongCLASS::SizeOf();
    return 0;
}

// Accepts leading space and a '+', unlike IsNumeric, and sets no limit on the digits, so TRUE does
// not mean that the value fits a LONG.
Boolean StrCLASS::m_IsLongText() const
{
    if (m_pszBuffer == nullptr)
        return FALSE;
    const CHAR* p = m_pszBuffer.get();
    while (qfIsSpace(*p))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    if (!qfIsDigit(*p))
        return FALSE;
    while (qfIsDigit(*p))
        ++p;
    return *p == '\0';
}

Boolean StrCLASS::m_IsNonZeroDouble() const
{
    if (m_pszBuffer == nullptr)
        return FALSE;
    const CHAR* p = m_pszBuffer.get();
    while (qfIsSpace(*p))
        ++p;
    // from_chars accepts neither leading space nor '+', so both are skipped by hand. The '+' stays
    // when a '-' follows, so that "+-5" is refused and not read as -5.
    if (*p == '+' && p[1] != '-')
        ++p;
    DOUBLE dValue = 0;
    auto   result = std::from_chars(p, p + std::strlen(p), dValue);
    if (result.ec != std::errc{})
        return FALSE;  // nothing read, or beyond the double's range
    return dValue != 0 && !std::isinf(dValue);
}

// --- text to numbers ------------------------------------------------------------------

namespace {

// The value read is accepted only when its decimal text is the text without
// leading zeros, so that "+5", " 5" and "5.0" give 0.
template <typename T>
Boolean SameText(T value, const StrCLASS& strDigits)
{
    const DecimalText<T> text(value);
    return qfStrCmp(text.szText.data(), strDigits) == Str_EqualTo;
}

}  // namespace

// As in the other conversions below, 0 also stands for a text that was refused, so a caller who
// must tell the two apart has to ask IsConvertableTo.
SHORT StrCLASS::ToShort() const
{
    if (IsEmpty() || !IsConvertableTo(NumType_Int))
        return 0;
    LONG lValue = 0;
    ParseDecimal(m_pszBuffer.get(), lValue);
    // The check above is for the INT range, so this cast can wrap: "70000" becomes 4464, whose
    // text differs, and the result is 0.
    const SHORT sValue = static_cast<SHORT>(lValue);
    if (!SameText(sValue, m_GetWithoutLeadingZeros()))
        return 0;
    // -32768 passes the text comparison and is turned away here, which matches the lower limit in
    // IsConvertableTo.
    return (sValue < -32767) ? SHORT{0} : sValue;
}

USHORT StrCLASS::ToUShort() const
{
    if (IsEmpty())
        return 0;
    LONG lValue = 0;
    ParseDecimal(m_pszBuffer.get(), lValue);
    // The range is tested before the cast, so nothing wraps. SameText then refuses text that is
    // more than a number: "12x" is read as 12, and "12" is not "12x".
    if (lValue < 0 || lValue > 65535)
        return 0;
    const USHORT usValue = static_cast<USHORT>(lValue);
    return SameText(usValue, m_GetWithoutLeadingZeros()) ? usValue : USHORT{0};
}

INT StrCLASS::ToInt() const
{
    if (IsEmpty() || !IsConvertableTo(NumType_Int))
        return 0;
    INT iValue = 0;
    ParseDecimal(m_pszBuffer.get(), iValue);
    return SameText(iValue, m_GetWithoutLeadingZeros()) ? iValue : 0;
}

UINT StrCLASS::ToUInt() const
{
    if (IsEmpty() || !IsConvertableTo(NumType_ULong))
        return 0;
    UINT uValue = 0;
    ParseDecimal(m_pszBuffer.get(), uValue);
    return SameText(uValue, m_GetWithoutLeadingZeros()) ? uValue : 0;
}

LONG StrCLASS::ToLong() const
{
    if (IsEmpty() || !IsConvertableTo(NumType_Long))
        return 0;
    LONG lValue = 0;
    ParseDecimal(m_pszBuffer.get(), lValue);
    return SameText(lValue, m_GetWithoutLeadingZeros()) ? lValue : 0;
}

ULONG StrCLASS::ToULong() const
{
    if (IsEmpty() || !IsConvertableTo(NumType_ULong))
        return 0;
    ULONG ulValue = 0;
    ParseDecimal(m_pszBuffer.get(), ulValue);
    return SameText(ulValue, m_GetWithoutLeadingZeros()) ? ulValue : 0;
}

LLONG StrCLASS::ToLLong() const
{
    if (IsEmpty() || !IsConvertableTo(NumType_LLong))
        return 0;
    LLONG llValue = 0;
    ParseDecimal(m_pszBuffer.get(), llValue);
    return SameText(llValue, m_GetWithoutLeadingZeros()) ? llValue : 0;
}

ULLONG StrCLASS::ToULLong() const
{
    if (IsEmpty() || !IsConvertableTo(NumType_ULLong))
        return 0;
    ULLONG ullValue = 0;
    ParseDecimal(m_pszBuffer.get(), ullValue);
    return SameText(ullValue, m_GetWithoutLeadingZeros()) ? ullValue : 0;
}

DOUBLE StrCLASS::ToDouble() const
{
    // SameText would not work for a double, since "1.50" and "1.5" are the same value. Exponents
    // do not pass IsConvertableTo, so "1e5" gives 0.0.
    if (IsEmpty() || !IsConvertableTo(NumType_Double))
        return 0.0;
    DOUBLE      dValue = 0.0;
    const CHAR* p = m_pszBuffer.get();
    auto        result = std::from_chars(p, p + GetLength(), dValue);
    if (result.ec != std::errc{})
        return 0.0;
    return dValue;
}

// --- four-character codes ---------------------------------------------------------------

DWORD StrCLASS::m_ToFourCC() const
{
    DWORD       dwCode = 0;
    const CHAR* p = m_pszBuffer.get();
    // The first character goes into the lowest byte. p stops at the terminator, so a short or null
    // text is filled up with blanks: "ab" gives 0x20206261.
    for (ULONG i = 0; i < 4; ++i) {
        BYTE b = ' ';
        if (p != nullptr && *p != '\0')
            b = static_cast<BYTE>(*p++);
        // b is unsigned, so a character of 0x80 or above does not spread sign bits over the higher
        // bytes.
        dwCode |= DWORD{b} << (8 * i);
    }
    return dwCode;
}

DWORD StrCLASS::ToFourCC() const { return m_ToFourCC(); }
