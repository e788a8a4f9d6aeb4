/*
 * Gives a string that holds an empty text where StrCLASS would be null. Each constructor, copy and
 * assignment here lets StrCLASS do the work and then calls m_MakeNotNull, which replaces a null
 * state by "". The copies save the base result first and return it unchanged, so callers still
 * learn whether the copy was refused. An operation added here that can leave the base null needs
 * the same last step.
 */
#include "lib/core/StrNullCLASS.h"

// The call names StrCLASS::CopyFrom on purpose. The override in this class calls m_MakeNotNull
// again, so if the string stayed null the two would call each other without end.
void StrNullCLASS::m_MakeNotNull()
{
    if (IsNull())
        StrCLASS::CopyFrom("");
}

// The base part is complete when a constructor body runs, so a null left by the base constructor
// can be replaced here.
StrNullCLASS::StrNullCLASS() { m_MakeNotNull(); }
StrNullCLASS::StrNullCLASS(const CHAR* psz) : StrCLASS(psz) { m_MakeNotNull(); }
StrNullCLASS::StrNullCLASS(const StrNullCLASS& str) : StrCLASS(str) { m_MakeNotNull(); }
StrNullCLASS::StrNullCLASS(const StrCLASS& str) : StrCLASS(str) { m_MakeNotNull(); }
StrNullCLASS::StrNullCLASS(const StrCLASS& str, ULONG ulCount) : StrCLASS(str, ulCount) { m_MakeNotNull(); }
StrNullCLASS::StrNullCLASS(const CHAR* psz, ULONG ulCount) : StrCLASS(psz, ulCount) { m_MakeNotNull(); }

StrNullCLASS::StrNullCLASS(const StrCLASS& str, ULONG ulLength, ULONG ulCapacity)
    : StrCLASS(str, ulLength, ulCapacity)
{
    m_MakeNotNull();
}

StrNullCLASS::StrNullCLASS(const CHAR* psz, ULONG ulLength, ULONG ulCapacity)
    : StrCLASS(psz, ulLength, ulCapacity)
{
    m_MakeNotNull();
}

StrNullCLASS::StrNullCLASS(CHAR ch, ULONG ulCount) : StrCLASS(ch, ulCount) { m_MakeNotNull(); }

StrNullCLASS::~StrNullCLASS() = default;

// A field that reads as null becomes an empty text.
void StrNullCLASS::ReadField(CQuorStream* pStream, ULONG ulTag, CQuorDatabase* pDatabase)
{
    StrCLASS::ReadField(pStream, ulTag, pDatabase);
    m_MakeNotNull();
}

// A null pointer counts as a successful copy in StrCLASS, so the result is TRUE and the text is
// empty.
Boolean StrNullCLASS::CopyFrom(const CHAR* psz)
{
    const Boolean fResult = StrCLASS::CopyFrom(psz);
    m_MakeNotNull();
    return fResult;
}

Boolean StrNullCLASS::CopyFrom(const StrCLASS& str)
{
    const Boolean fResult = StrCLASS::CopyFrom(str);
    m_MakeNotNull();
    return fResult;
}

Boolean StrNullCLASS::CopyBytesFrom(const CHAR* psz, ULONG ulCount)
{
    const Boolean fResult = StrCLASS::CopyBytesFrom(psz, ulCount);
    m_MakeNotNull();
    return fResult;
}

Boolean StrNullCLASS::CopyFromUnicode(const WCHAR* pwsz)
{
    const Boolean fResult = StrCLASS::CopyFromUnicode(pwsz);
    m_MakeNotNull();
    return fResult;
}

Boolean StrNullCLASS::CopyFrom(const CHAR* psz, ULONG ulStart, ULONG ulCount)
{
    const Boolean fResult = StrCLASS::CopyFrom(psz, ulStart, ulCount);
    m_MakeNotNull();
    return fResult;
}

Boolean StrNullCLASS::CopyFrom(const StrCLASS& str, ULONG ulStart, ULONG ulCount)
{
    const Boolean fResult = StrCLASS::CopyFrom(str, ulStart, ulCount);
    m_MakeNotNull();
    return fResult;
}

Boolean StrNullCLASS::CopyChrsFrom(CHAR ch, ULONG ulCount)
{
    const Boolean fResult = StrCLASS::CopyChrsFrom(ch, ulCount);
    m_MakeNotNull();
    return fResult;
}

Boolean StrNullCLASS::CopyChrsFrom(const CHAR* psz, ULONG ulCount)
{
    const Boolean fResult = StrCLASS::CopyChrsFrom(psz, ulCount);
    m_MakeNotNull();
    return fResult;
}

Boolean StrNullCLASS::CopyChrsFrom(const StrCLASS& str, ULONG ulCount)
{
    const Boolean fResult = StrCLASS::CopyChrsFrom(str, ulCount);
    m_MakeNotNull();
    return fResult;
}

// Returns *this, not the base result, so that the type stays StrNullCLASS.
StrNullCLASS& StrNullCLASS::operator=(const StrNullCLASS& str)
{
    StrCLASS::operator=(str);
    m_MakeNotNull();
    return *this;
}

StrNullCLASS& StrNullCLASS::operator=(const StrCLASS& str)
{
    StrCLASS::operator=(str);
    m_MakeNotNull();
    return *this;
}

StrNullCLASS& StrNullCLASS::operator=(const CHAR* psz)
{
    StrCLASS::operator=(psz);
    m_MakeNotNull();
    return *this;
}

StrNullCLASS& StrNullCLASS::operator=(CHAR ch)
{
    StrCLASS::operator=(ch);
    m_MakeNotNull();
    return *this;
}

Boolean StrNullCLASS::CopyFromPString(const BYTE* pbPString)
{
    const Boolean fResult = StrCLASS::CopyFromPString(pbPString);
    m_MakeNotNull();
    return fResult;
}

// The old text is given up as in StrCLASS, but the string ends up empty, so IsNull is not TRUE
// afterwards.
void StrNullCLASS::MakeNull()
{
    StrCLASS::MakeNull();
    m_MakeNotNull();
}

// Works on the string passed in, which may be null and then gives four blanks.
DWORD StrNullCLASS::ToFourCC(const StrCLASS& str) { return str.ToFourCC(); }
