#pragma once

#include <algorithm>
#include <cstdint>

// Integer helpers the drawing code shares.

namespace host {

// a / b rounded towards minus infinity (b != 0).
inline std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The value cut to the range of a 32-bit int.
inline std::int32_t Clamp32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace host
