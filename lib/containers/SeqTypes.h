#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "lib/core/Types.h"

// Names shared by every sequence of the system.

// Opaque position of one item in one sequence: a node address for lists, an
// index for arrays. Pointer-sized so that a node address fits.
using SeqPos = std::uintptr_t;

// The data word a list node keeps per item: the item itself (word storage) or
// the address of the list's own copy (copy storage). Declared may_alias because
// word-storage items are read in place through their own type.
typedef std::uintptr_t SeqWord __attribute__((may_alias));

inline constexpr ULONG  ulITEM_NOT_FOUND = 0xFFFFFFFFu;  // index of no item
inline constexpr SeqPos ARRAY_NULL_POS = ~SeqPos{0};     // null position of arrays
inline constexpr ULONG  ulDEFAULT_GROW = 0xFFFFFFFFu;    // growth step: count/8 held in 4..1024

// Sort orders; any order other than 0 sorts descending.
inline constexpr ULONG Sort_OrderAscending = 0;
inline constexpr ULONG Sort_OrderDescending = 1;

// What an element type brings to a sequence: whether a list keeps it in the
// node's data word, and its default equality and order. Integers compare with
// their own sign, pointers as unsigned addresses, class types through their
// own == and > (a type without > has no order). An element type of a later
// folder specialises this where its order differs.
template <typename T>
struct tSeqItem {
    // Word storage: small plain values and pointers live in the data word.
    static constexpr bool bWORD_STORAGE =
        (std::is_integral_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)&&sizeof(T) <=  // NOLINT(bugprone-sizeof-expression)
        sizeof(SeqWord);

    static Boolean IsEqual(const T& a, const T& b) { return a == b; }

    static Boolean IsGreater(const T& a, const T& b)
    {
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<std::uintptr_t>(a) > reinterpret_cast<std::uintptr_t>(b);
        else if constexpr (requires { { a > b } -> std::convertible_to<bool>; })
            return a > b;
        else
            return FALSE;
    }
};

// Rectangles in a sequence: equal when all four coordinates are; ordered by
// the left coordinate alone, signed (the rectangle lists' sweep relies on it).
class RectCLASS;
template <>
struct tSeqItem<RectCLASS> {
    static constexpr bool bWORD_STORAGE = false;
    static Boolean        IsEqual(const RectCLASS& a, const RectCLASS& b);
    static Boolean        IsGreater(const RectCLASS& a, const RectCLASS& b);
};
