#pragma once

#include <concepts>
#include <cstddef>
#include <ranges>
#include <span>
#include <type_traits>

namespace host {

// A contiguous, writable run of one-byte elements: std::byte, char or
// unsigned char, in an array, a span, a vector or a string.
template <class R>
concept WritableBytes = std::ranges::contiguous_range<R> && std::ranges::sized_range<R> &&
                            sizeof(std::ranges::range_value_t<R>) == 1 &&
                        !std::is_const_v<std::remove_reference_t<std::ranges::range_reference_t<R>>>;

// The writers beside ByteReader: a value of type T stored in sizeof(T)
// bytes at an offset, least significant byte first (LE) or last (BE).
// Writers size their buffers before they fill them; a store that does not
// fit answers false and writes nothing.
template <std::unsigned_integral T, WritableBytes R>
bool PutLE(R&& out, std::size_t at, T value)
{
    const std::span<std::byte> bytes = std::as_writable_bytes(std::span(out));
    if (at > bytes.size() || bytes.size() - at < sizeof(T))
        return false;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[at + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFFu);
    return true;
}

template <std::unsigned_integral T, WritableBytes R>
bool PutBE(R&& out, std::size_t at, T value)
{
    const std::span<std::byte> bytes = std::as_writable_bytes(std::span(out));
    if (at > bytes.size() || bytes.size() - at < sizeof(T))
        return false;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[at + sizeof(T) - 1 - i] = static_cast<std::byte>((value >> (8 * i)) & 0xFFu);
    return true;
}

// The same stores at the end of a growing vector or string.
template <std::unsigned_integral T, class Bytes>
void AppendLE(Bytes& out, T value)
{
    out.resize(out.size() + sizeof(T));
    PutLE(out, out.size() - sizeof(T), value);
}

template <std::unsigned_integral T, class Bytes>
void AppendBE(Bytes& out, T value)
{
    out.resize(out.size() + sizeof(T));
    PutBE(out, out.size() - sizeof(T), value);
}

}  // namespace host
