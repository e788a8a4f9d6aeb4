#pragma once

#include "lib/core/RootCLASS.h"

class PixelFormatCLASS;

// A colour depth in bits per pixel, with two symbolic depths resolved late:
// the screen's depth and the receiver's current depth. A value; any thread.
class BppCLASS : public RootCLASS {
public:
    enum Bits : ULONG {
        Bits_1 = 1,
        Bits_2 = 2,
        Bits_4 = 4,
        Bits_8 = 8,
        Bits_16 = 16,
        Bits_24 = 24,
        Bits_32 = 32,
        Bits_UseScreenDepth = 33,
        Bits_UseCurrentDepth = 34,
    };

    BppCLASS() = default;
    BppCLASS(ULONG ulBits) : m_ulBits(ulBits) {}  // NOLINT(google-explicit-constructor): depths pass as numbers
    BppCLASS(const BppCLASS&) = default;
    BppCLASS& operator=(const BppCLASS& bpp);
    BppCLASS& operator=(ULONG ulBits);

    Boolean Test() override;

    void     SetBits(ULONG ulBits) { m_ulBits = ulBits; }
    ULONG    GetBits() const { return m_ulBits; }
    explicit operator LONG() const { return static_cast<LONG>(m_ulBits); }
    explicit operator ULONG() const { return m_ulBits; }
    explicit operator Bits() const { return static_cast<Bits>(m_ulBits); }

    Boolean operator==(const BppCLASS& bpp) const { return Signed() == bpp.Signed(); }
    Boolean operator!=(const BppCLASS& bpp) const { return Signed() != bpp.Signed(); }
    Boolean operator<(const BppCLASS& bpp) const { return Signed() < bpp.Signed(); }
    Boolean operator>(const BppCLASS& bpp) const { return Signed() > bpp.Signed(); }
    Boolean operator<=(const BppCLASS& bpp) const { return Signed() <= bpp.Signed(); }
    Boolean operator>=(const BppCLASS& bpp) const { return Signed() >= bpp.Signed(); }

    // Entries of a colour table of this depth: 2 to the bit count; 0 for 32
    // bits or more, where the count does not fit.
    ULONG GetColorCount() const;
    // The layout the drawing interface uses for this depth.
    PixelFormatCLASS GetPixelFormat() const;
    // No symbolic value left: the screen's depth, or current.
    BppCLASS Resolve(const BppCLASS& bppCurrent) const;

    // Where the screen's depth comes from: the screen set-up installs its
    // query; without one the drawing interface's screen depth answers.
    using ScreenDepthFn = ULONG (*)();
    static void  SetScreenDepthQuery(ScreenDepthFn pfnQuery);
    static ULONG GetScreenDepth();

private:
    LONG Signed() const { return static_cast<LONG>(m_ulBits); }

    ULONG m_ulBits = 0;
};
