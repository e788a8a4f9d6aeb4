#pragma once

#include <string>
#include <string_view>

#include "lib/core/StrCLASS.h"

// Conversions between the system's strings and the host services' standard
// strings; a null string reads as the empty text.
inline std::string qfToStd(const StrCLASS& str)
{
    const CHAR* psz = str;
    return psz ? std::string(psz, str.GetLength()) : std::string();
}

inline StrCLASS qfFromStd(std::string_view text)
{
    return StrCLASS(std::string(text).c_str());
}
