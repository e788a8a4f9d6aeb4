#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <initializer_list>
#include <memory>
#include <span>

#include "lib/core/BlobDataLinkCLASS.h"
#include "lib/core/LongLongCLASS.h"
#include "lib/core/PersistFieldCLASS.h"
#include "lib/core/StrFormatArgCLASS.h"
#include "lib/core/ULongLongCLASS.h"
#include "lib/core/qfStr.h"

// Numeric kinds a text can be tested against (IsConvertableTo).
enum NumType : INT {
    NumType_Short = 0,
    NumType_UShort = 1,
    NumType_Int = 2,
    NumType_UInt = 3,
    NumType_Long = 4,
    NumType_ULong = 5,
    NumType_LLong = 6,
    NumType_ULLong = 7,
    NumType_Double = 8,
};

// The system's 8-bit character string. A string is either null (no buffer)
// or a text (a buffer holding zero or more characters and a terminator);
// every reading operation treats null as the empty text. Each string owns its
// buffer outright (no sharing), grown in steps of 8 bytes. As a database
// field it stores its text as a blob of the object database. A string is
// used by one thread at a time.
class StrCLASS : public PersistFieldCLASS {
public:
    // --- construction -------------------------------------------------------------
    StrCLASS();
    StrCLASS(const CHAR* psz);
    StrCLASS(const StrCLASS& str);
    // At most ulLength characters of the text in a buffer made for
    // ulCapacity + 1 bytes.
    StrCLASS(const CHAR* psz, ULONG ulLength, ULONG ulCapacity);
    StrCLASS(const StrCLASS& str, ULONG ulLength, ULONG ulCapacity);
    // The first ulCount characters.
    StrCLASS(const StrCLASS& str, ULONG ulCount);
    StrCLASS(const CHAR* psz, ULONG ulCount);
    // ulCount copies of the character; a zero character gives "".
    StrCLASS(CHAR ch, ULONG ulCount);
    // Decimal texts of numbers.
    explicit StrCLASS(SHORT sValue);
    explicit StrCLASS(USHORT usValue);
    explicit StrCLASS(INT iValue);
    explicit StrCLASS(ULONG ulValue);
    explicit StrCLASS(LLONG llValue);
    explicit StrCLASS(ULLONG ullValue);
    explicit StrCLASS(const LongLongCLASS& llValue);
    explicit StrCLASS(const ULongLongCLASS& ullValue);
    // The value with ulDecimals digits after the point; null when out of memory.
    StrCLASS(DOUBLE dValue, ULONG ulDecimals);

    // --- virtual operations, in slot order -----------------------------------
    Boolean Test() override;
    ~StrCLASS() override;

    void    WriteField(CQuorStream* pStream, ULONG ulTag) override;
    void    ReadField(CQuorStream* pStream, ULONG ulTag, CQuorDatabase* pDatabase) override;
    Boolean RelocateField(ULONG ulReserved, Boolean fLoad, Boolean fMove) override;
    void    PrepareField(CQuorDatabase* pDatabase) override;
    void    FreeField() override;
    ULONG   GetFieldFileLength(CQuorStream* pStream) override;

    // Whole-text copies. A null text makes the string null; the string's own
    // buffer is refused (FALSE, nothing changed). A start of ulSTR_ALL_CHRS
    // means 0; a start beyond the text's end answers FALSE.
    virtual Boolean CopyFrom(const CHAR* psz);
    virtual Boolean CopyFrom(const StrCLASS& str);
    // Exactly ulCount bytes, without looking for the text's end.
    virtual Boolean CopyBytesFrom(const CHAR* psz, ULONG ulCount);
    // Wide text through the 8-bit code page (code page 1252; others become '?').
    virtual Boolean CopyFromUnicode(const WCHAR* pwsz);
    virtual Boolean CopyFrom(const CHAR* psz, ULONG ulStart, ULONG ulCount);
    virtual Boolean CopyFrom(const StrCLASS& str, ULONG ulStart, ULONG ulCount);
    virtual Boolean CopyChrsFrom(CHAR ch, ULONG ulCount);
    virtual Boolean CopyChrsFrom(const CHAR* psz, ULONG ulCount);
    virtual Boolean CopyChrsFrom(const StrCLASS& str, ULONG ulCount);

    // --- assignment ------------------------------------------------------------
    StrCLASS& operator=(const StrCLASS& str);
    StrCLASS& operator=(const CHAR* psz);
    StrCLASS& operator=(CHAR ch);  // one-character text; zero gives ""
    StrCLASS& operator=(SHORT sValue);
    StrCLASS& operator=(USHORT usValue);
    StrCLASS& operator=(INT iValue);
    StrCLASS& operator=(ULONG ulValue);
    StrCLASS& operator=(LLONG llValue);
    StrCLASS& operator=(ULLONG ullValue);
    StrCLASS& operator=(const LongLongCLASS& llValue);
    StrCLASS& operator=(const ULongLongCLASS& ullValue);
    // The assignment form of the double constructor; out of memory leaves "".
    Boolean FromDouble(DOUBLE dValue, ULONG ulDecimals);

    // Length-prefixed text: as many characters as the length byte says (fewer
    // when a zero comes first). A null argument does nothing.
    Boolean CopyFromPString(const BYTE* pbPString);
    // Empties the text, frees the buffer and drops the blob holder.
    void MakeNull();

    // --- copying out -------------------------------------------------------------
    // TRUE when at least one character was copied; FALSE for a null source.
    Boolean CopyTo(StrCLASS& str) const;
    Boolean CopyChrsTo(StrCLASS& str, ULONG ulCount) const;
    // min(ulCount, length) characters and a terminator into pBuffer, which
    // holds ulCount + 1 bytes. FALSE for a null string or buffer, or when
    // nothing was copied (the terminator is still written).
    Boolean CopyChrsTo(CHAR* pBuffer, ULONG ulCount) const;
    Boolean CopyTo(CHAR* pBuffer, ULONG ulCount) const;
    // One length byte and at most 255 characters (256 bytes at most).
    Boolean ToPString(BYTE* pbBuffer) const;
    // At most ulCount characters and a terminator (ulCount + 1 wide characters).
    Boolean CopyToUnicode(WCHAR* pwBuffer, ULONG ulCount) const;

    // --- appending and prepending ------------------------------------------------
    // Appending a null or empty text answers FALSE and changes nothing.
    Boolean   Append(const CHAR* psz);
    Boolean   Append(const CHAR* psz, ULONG ulCount);
    Boolean   Append(const StrCLASS& str);
    Boolean   Append(const StrCLASS& str, ULONG ulCount);
    Boolean   Append(CHAR ch);
    Boolean   Append(CHAR ch, ULONG ulCount);
    Boolean   AppendBlanks(ULONG ulCount);
    StrCLASS& operator+=(const StrCLASS& str);
    StrCLASS& operator+=(const CHAR* psz);
    StrCLASS& operator+=(CHAR ch);

    Boolean Prepend(const CHAR* psz);
    Boolean Prepend(const CHAR* psz, ULONG ulCount);
    Boolean Prepend(const StrCLASS& str);
    Boolean Prepend(const StrCLASS& str, ULONG ulCount);
    Boolean Prepend(CHAR ch);
    Boolean Prepend(CHAR ch, ULONG ulCount);
    Boolean PrependBlanks(ULONG ulCount);

    friend StrCLASS operator+(const StrCLASS& strLeft, const StrCLASS& strRight);
    friend StrCLASS operator+(const StrCLASS& strLeft, const CHAR* pszRight);
    friend StrCLASS operator+(const CHAR* pszLeft, const StrCLASS& strRight);
    friend StrCLASS operator+(const StrCLASS& strLeft, CHAR chRight);
    friend StrCLASS operator+(CHAR chLeft, const StrCLASS& strRight);

    // --- lengths and raw access ------------------------------------------------
    ULONG   GetLength() const;
    ULONG   GetByteLength() const;
    ULONG   GetMaxLength() const;  // characters that fit without growing
    Boolean IsNull() const { return m_pszBuffer == nullptr; }
    Boolean IsEmpty() const { return m_pszBuffer == nullptr || m_pszBuffer[0] == '\0'; }
            operator const CHAR*() const { return m_pszBuffer.get(); }
    // Writable buffer (null for a null string); keep the terminator inside it.
    CHAR*   GetBufferPtr() { return m_pszBuffer.get(); }
    Boolean SetMaxLength(ULONG ulLength);

    // Index past the buffer (or negative) answers the shared scratch byte,
    // reading 0; writes there change no string.
    template <std::integral T>
    CHAR& operator[](T index)
    {
        if constexpr (std::is_signed_v<T>) {
            if (index < 0)
                return m_Scratch();
        }
        return m_IndexRef(static_cast<ULLONG>(index));
    }
    template <std::integral T>
    CHAR operator[](T index) const
    {
        return const_cast<StrCLASS&>(*this)[index];
    }
    // Writes the character when the index is inside the text's room.
    Boolean SetChr(ULONG ulIndex, CHAR ch);

    // --- comparison, search and editing ------------------------------------------
    StrCompareType Compare(const CHAR* psz, Boolean fCase = TRUE) const;
    StrCompareType Compare(const StrCLASS& str) const;
    StrCompareType CompareNoCase(const CHAR* psz) const;
    StrCompareType CompareNoCase(const StrCLASS& str) const;
    // How far the text agrees with the given one, character by character
    // (case counts; null reads as ""): from the left, the index of the last
    // agreeing character; from the right, that character's distance from
    // the end (0 for the last). -1 when the first (last) characters already
    // differ or either text is empty; the shorter length - 1 when one text
    // is the start (end) of the other.
    LONG CompareLeft(const CHAR* psz) const;
    LONG CompareRight(const CHAR* psz) const;

    // Byte order, case counts; null equals "" and a null text.
    friend bool                 operator==(const StrCLASS& strLeft, const StrCLASS& strRight);
    friend bool                 operator==(const StrCLASS& strLeft, const CHAR* pszRight);
    friend std::strong_ordering operator<=>(const StrCLASS& strLeft, const StrCLASS& strRight);
    friend std::strong_ordering operator<=>(const StrCLASS& strLeft, const CHAR* pszRight);

    void    ToUpper();
    void    ToLower();
    Boolean IsUpper() const;
    Boolean IsLower() const;

    // Searches answer an index or ulSTR_NOT_FOUND.
    ULONG FindFirst(CHAR ch) const;
    ULONG FindFirst(const CHAR* psz) const;
    ULONG FindFirst(const StrCLASS& str) const;
    ULONG FindNext(CHAR ch, ULONG ulStart) const;
    ULONG FindNext(const CHAR* psz, ULONG ulStart) const;
    ULONG FindNext(const StrCLASS& str, ULONG ulStart) const;
    ULONG FindLast(CHAR ch) const;
    ULONG FindLast(const CHAR* psz) const;
    ULONG FindLast(const StrCLASS& str) const;
    // The index just after the first occurrence at or after ulStart.
    ULONG   FindNot(CHAR ch, ULONG ulStart) const;
    ULONG   FindNot(const CHAR* psz, ULONG ulStart) const;
    ULONG   FindNot(const StrCLASS& str, ULONG ulStart) const;
    ULONG   FindFirstOf(const CHAR* pszSet) const;
    Boolean Contains(const CHAR* psz) const;
    Boolean Contains(const StrCLASS& str) const;
    ULONG   CountChrs(CHAR ch) const;

    StrCLASS Mid(ULONG ulStart, ULONG ulCount) const;
    StrCLASS Left(ULONG ulCount) const;
    StrCLASS Right(ULONG ulCount) const;

    Boolean SetLength(ULONG ulLength, CHAR chPad = ' ');
    Boolean Truncate(ULONG ulLength);
    Boolean SetEmpty();

    Boolean InsertChrs(ULONG ulPos, CHAR ch, ULONG ulCount);
    Boolean InsertChrs(ULONG ulPos, const CHAR* psz);
    Boolean RemoveChrs(ULONG ulPos, ULONG ulCount);
    Boolean Replace(CHAR chOld, CHAR chNew);
    Boolean Replace(CHAR ch, ULONG ulPos);
    Boolean Replace(CHAR ch, INT iPos) { return iPos < 0 ? FALSE : Replace(ch, static_cast<ULONG>(iPos)); }
    Boolean Replace(const CHAR* psz, ULONG ulPos);
    Boolean Replace(const StrCLASS& strOld, const StrCLASS& strNew, ULONG ulStart = 0);
    // TRUE when characters were removed.
    Boolean RemoveLeadingBlanks();
    Boolean RemoveTrailingBlanks();
    Boolean RemoveLeadingChrs(CHAR ch);

    // --- numbers, formatting and messages --------------------------------------
    // 0 for a null, empty or not convertible text.
    SHORT  ToShort() const;
    USHORT ToUShort() const;
    INT    ToInt() const;
    UINT   ToUInt() const;
    LONG   ToLong() const;
    ULONG  ToULong() const;
    LLONG  ToLLong() const;
    ULLONG ToULLong() const;
    DOUBLE ToDouble() const;

    Boolean        IsNumeric(Boolean fDecimals = TRUE) const;
    Boolean        IsConvertableTo(NumType type) const;
    static Boolean IsUnsignedType(NumType type);
    // 0, 2, 4 or 8.
    ULONG GetNumericStorageBytes() const;

    // The first four characters, low byte first, blank-padded.
    DWORD ToFourCC() const;

    // Replaces the text by the pattern formatted with the arguments (%d %i %u
    // %x %X %c %s with an optional l or h, flags '-' '0' '#', width and
    // precision; %% for '%'). At most 1023 characters. A null pattern leaves
    // the string unchanged and answers FALSE.
    template <typename... Args>
    Boolean Format(const CHAR* pszPattern, const Args&... args)
    {
        const std::array<StrFormatArgCLASS, sizeof...(Args)> aArgs{StrFormatArgCLASS(args)...};
        return m_Format(pszPattern, std::span<const StrFormatArgCLASS>(aArgs));
    }

    // The numbered text of the application's module (at most 255 characters).
    // FALSE when it is missing or empty (nothing changed).
    Boolean LoadString(ULONG ulID);

    // Message boxes showing the text; the owner is a window handle (0: the
    // application's main window, or none). Answer the button pressed, 0 when
    // no box could be shown.
    INT MessageBox(DWORD dwStyle, HandleValue hwndOwner = 0) const;
    // TRUE only when Yes is pressed; the text is shown with "?" appended.
    Boolean AskQuestion(HandleValue hwndOwner = 0) const;
    Boolean AskQuestion(const StrCLASS& strCaption, HandleValue hwndOwner = 0) const;
    Boolean AskTaskQuestion(HandleValue hwndOwner = 0) const;
    Boolean AskTaskQuestion(const StrCLASS& strCaption, HandleValue hwndOwner = 0) const;

protected:
    // Buffer size for n bytes of content: the next multiple of 8 above n.
    static ULONG m_CalcBufferSize(ULONG ulBytes);
    void         m_Assign(const CHAR* psz, ULONG ulLength, ULONG ulSize);
    void         m_AssignChrs(CHAR ch, ULONG ulCount, ULONG ulSize);
    Boolean      m_SetBufferSize(ULONG ulSize);
    ULONG        m_GetBufferSize() const { return m_ulBufferSize; }
    Boolean      m_Append(const CHAR* psz, ULONG ulCount);
    Boolean      m_Append(CHAR ch, ULONG ulCount);
    Boolean      m_Prepend(const CHAR* psz, ULONG ulCount);
    Boolean      m_Prepend(CHAR ch, ULONG ulCount);
    Boolean      m_CopyChrsTo(StrCLASS& str, ULONG ulCount) const;
    // Bounded: pBuffer holds ulCount + 1 bytes.
    Boolean m_CopyChrsTo(CHAR* pBuffer, ULONG ulCount) const;
    CHAR&   m_ChrAt(ULONG ulIndex);
    ULONG   m_Find(const CHAR* psz, ULONG ulStart) const;
    ULONG   m_CountChrs(ULONG ulStart, ULONG ulMaximum) const;

    void     m_FromLongLong(LLONG llValue);
    void     m_FromULongLong(ULLONG ullValue);
    StrCLASS m_GetWithoutLeadingZeros() const;
    Boolean  m_IsLongText() const;
    Boolean  m_IsNonZeroDouble() const;
    DWORD    m_ToFourCC() const;
    Boolean  m_Format(const CHAR* pszPattern, std::span<const StrFormatArgCLASS> args);
    INT      m_MessageBox(const StrCLASS& strCaption, DWORD dwStyle, HandleValue hwndOwner) const;

    // Replaces the text by the holder's bytes (bounded by its byte count).
    void m_CopyFromBlob();
    // Hands the text to the holder when it differs from the holder's bytes.
    void m_UpdateBlob();

    static CHAR& m_Scratch();

    friend INT qfMessageBox(const StrCLASS& strText, const StrCLASS& strCaption, DWORD dwStyle);

private:
    // One run of a text being built: ulCount bytes from pSource, or ulCount
    // copies of chFill when pSource is null.
    struct TextRun {
        const CHAR* pSource;
        CHAR        chFill;
        ULONG       ulCount;

        static TextRun Copy(const CHAR* psz, ULONG ulCount) { return {psz, '\0', ulCount}; }
        static TextRun Fill(CHAR ch, ULONG ulCount) { return {nullptr, ch, ulCount}; }
    };

    // Replaces the buffer by one made for ullNeeded bytes, holding the runs in
    // order (cut to the new buffer's room) and a terminator. The new buffer is
    // filled before the old one goes, so a run may come from the old one.
    // FALSE, with nothing changed, when the size is past the limit or memory
    // is short.
    Boolean m_Rebuild(ULLONG ullNeeded, std::initializer_list<TextRun> runs);
    // Grows the buffer, keeping the text, until it holds ullNeeded bytes.
    // FALSE, with nothing changed, when it cannot.
    Boolean m_Reserve(ULLONG ullNeeded);
    CHAR&   m_IndexRef(ULLONG ullIndex);
    Boolean m_SetDecimalText(const CHAR* psz);
    void    m_MakeDoubleText(DOUBLE dValue, ULONG ulDecimals, Boolean fConstructing);
    Boolean m_AskQuestion(const StrCLASS& strCaption, DWORD dwStyle, HandleValue hwndOwner) const;

    std::unique_ptr<CHAR[]>            m_pszBuffer;         // null for a null string
    ULONG                              m_ulBufferSize = 0;  // 0 exactly when null
    std::unique_ptr<BlobDataLinkCLASS> m_pBlobData;         // made on first database use
};

// Message boxes and questions without an owner window.
INT     qfMessageBox(const StrCLASS& strText, DWORD dwStyle);
INT     qfMessageBox(const StrCLASS& strText, const StrCLASS& strCaption, DWORD dwStyle);
Boolean qfAskQuestion(const StrCLASS& strText);
Boolean qfAskQuestion(const StrCLASS& strText, const StrCLASS& strCaption);
// Shows the text of the last system error (errno) captioned "GetLastError";
// TRUE when there was a text to show.
Boolean qfShowLastError();
