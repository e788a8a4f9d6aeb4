#pragma once

#include "lib/core/Types.h"

// 32-bit integer arithmetic that wraps modulo 2^32, as the value classes
// require, without signed overflow.

constexpr LONG qfWrapAdd(LONG a, LONG b)
{
    return static_cast<LONG>(static_cast<ULONG>(a) + static_cast<ULONG>(b));
}

constexpr LONG qfWrapSub(LONG a, LONG b)
{
    return static_cast<LONG>(static_cast<ULONG>(a) - static_cast<ULONG>(b));
}

constexpr LONG qfWrapMul(LONG a, LONG b)
{
    return static_cast<LONG>(static_cast<ULONG>(a) * static_cast<ULONG>(b));
}

constexpr LONG qfWrapNeg(LONG a)
{
    return static_cast<LONG>(0u - static_cast<ULONG>(a));
}

// Signed division truncating toward zero. The one quotient that has no
// 32-bit form, -2^31 / -1, wraps to -2^31. The divisor must not be 0.
constexpr LONG qfWrapDiv(LONG a, LONG b)
{
    return b == -1 ? qfWrapNeg(a) : a / b;
}

// Remainder with the sign of the dividend; x % -1 is 0 for every x.
// The divisor must not be 0.
constexpr LONG qfWrapRem(LONG a, LONG b)
{
    return b == -1 ? 0 : a % b;
}

// |a| as an unsigned number; exact also for -2^31.
constexpr ULONG qfMagnitude(LONG a)
{
    return a < 0 ? 0u - static_cast<ULONG>(a) : static_cast<ULONG>(a);
}
