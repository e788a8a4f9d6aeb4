#pragma once

#include "lib/core/StrCLASS.h"

// Opens the string's protected operations to the tests.
class StrPeer : public StrCLASS {
public:
    using StrCLASS::StrCLASS;
    using StrCLASS::operator=;

    using StrCLASS::m_CalcBufferSize;
    using StrCLASS::m_ChrAt;
    using StrCLASS::m_CopyChrsTo;
    using StrCLASS::m_CountChrs;
    using StrCLASS::m_Find;
    using StrCLASS::m_GetBufferSize;
    using StrCLASS::m_GetWithoutLeadingZeros;
    using StrCLASS::m_IsLongText;
    using StrCLASS::m_IsNonZeroDouble;
    using StrCLASS::m_SetBufferSize;
    using StrCLASS::m_ToFourCC;
};
