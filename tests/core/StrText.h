#pragma once

#include <string>

#include "lib/core/StrCLASS.h"

// A string's text, "<null>" for the null string, so that a comparison
// tells the two apart.
inline std::string Text(const StrCLASS& str)
{
    return str.IsNull() ? std::string("<null>") : std::string(str);
}
