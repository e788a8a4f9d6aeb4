#pragma once

#include "lib/core/StrCLASS.h"

// A string that is never null: wherever StrCLASS would be left without a
// buffer, this one holds the empty text instead. Game-data accessors hand out
// names and texts as these, so callers never meet a null string.
class StrNullCLASS : public StrCLASS {
public:
    StrNullCLASS();
    StrNullCLASS(const CHAR* psz);
    StrNullCLASS(const StrNullCLASS& str);
    StrNullCLASS(const StrCLASS& str);
    StrNullCLASS(const StrCLASS& str, ULONG ulCount);
    StrNullCLASS(const CHAR* psz, ULONG ulCount);
    StrNullCLASS(const StrCLASS& str, ULONG ulLength, ULONG ulCapacity);
    StrNullCLASS(const CHAR* psz, ULONG ulLength, ULONG ulCapacity);
    StrNullCLASS(CHAR ch, ULONG ulCount);

    Boolean Test() override;
    ~StrNullCLASS() override;

    void ReadField(CQuorStream* pStream, ULONG ulTag, CQuorDatabase* pDatabase) override;

    Boolean CopyFrom(const CHAR* psz) override;
    Boolean CopyFrom(const StrCLASS& str) override;
    Boolean CopyBytesFrom(const CHAR* psz, ULONG ulCount) override;
    Boolean CopyFromUnicode(const WCHAR* pwsz) override;
    Boolean CopyFrom(const CHAR* psz, ULONG ulStart, ULONG ulCount) override;
    Boolean CopyFrom(const StrCLASS& str, ULONG ulStart, ULONG ulCount) override;
    Boolean CopyChrsFrom(CHAR ch, ULONG ulCount) override;
    Boolean CopyChrsFrom(const CHAR* psz, ULONG ulCount) override;
    Boolean CopyChrsFrom(const StrCLASS& str, ULONG ulCount) override;

    using StrCLASS::operator=;  // the number assignments
    StrNullCLASS&   operator=(const StrNullCLASS& str);
    StrNullCLASS&   operator=(const StrCLASS& str);
    StrNullCLASS&   operator=(const CHAR* psz);
    StrNullCLASS&   operator=(CHAR ch);
    Boolean         CopyFromPString(const BYTE* pbPString);
    // Drops the text and the blob holder, leaving the empty text.
    void MakeNull();

    // The four-character code of a string's text.
    using StrCLASS::ToFourCC;
    static DWORD ToFourCC(const StrCLASS& str);

private:
    // When the buffer is null, assigns the empty text.
    void m_MakeNotNull();
};
