/*
 * Answers a pixel lock's questions from the header copy taken at construction, while the pixel
 * address points into the bitmap itself, so later changes to the bitmap's header do not reach the
 * lock.
 */
#include "lib/imaging/DibLockCLASS.h"

#include "lib/imaging/DibBytes.h"
#include "lib/imaging/DibCLASS.h"

DibLockCLASS::DibLockCLASS(DibCLASS& dib) : m_dhdr(dib.GetHeader()), m_pBits(dib.GetBits()) {}

PixelFormatCLASS DibLockCLASS::GetPixelFormat()
{
    const auto info = m_dhdr.GetBitmapInfo();
    if (m_dhdr.GetMaskBytes() == 0)
        return qfDibPixelFormat(m_dhdr.GetBpp(), 0x7C00, 0x03E0, 0x001F);
    DWORD dwRed = 0;
    DWORD dwGreen = 0;
    DWORD dwBlue = 0;
    if (!qfGetLE32(info, 40, dwRed) || !qfGetLE32(info, 44, dwGreen) || !qfGetLE32(info, 48, dwBlue))
        return PixelFormatCLASS::Undefined;
    return qfDibPixelFormat(m_dhdr.GetBpp(), dwRed, dwGreen, dwBlue);
}

ULONG DibLockCLASS::GetWidth()
{
    return m_dhdr.GetWidth() > 0 ? static_cast<ULONG>(m_dhdr.GetWidth()) : 0;
}

ULONG DibLockCLASS::GetBytesPerPixel()
{
    // Depths below 8 bits also answer 1, though one byte then holds several pixels.
    switch (m_dhdr.GetBpp()) {
    case 1:
    case 2:
    case 4:
    case 8: return 1;
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
    }
}
