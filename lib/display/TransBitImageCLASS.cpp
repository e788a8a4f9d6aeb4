/*
 * Each load runs the bit image's own first and applies m_tpLoad only if that succeeds, so a failed
 * load never reaches SetTransparency and TRUE means that both steps worked.
 */
#include "lib/display/TransBitImageCLASS.h"

Boolean TransBitImageCLASS::Load(const FileSpecCLASS& fsFile)
{
    return BitImageCLASS::Load(fsFile) && SetTransparency(m_tpLoad);
}

Boolean TransBitImageCLASS::Load(FileCLASS& file, ULONG ulOffset, PixBufType eLoadMode)
{
    return BitImageCLASS::Load(file, ulOffset, eLoadMode) && SetTransparency(m_tpLoad);
}

Boolean TransBitImageCLASS::Load(const FileSpecCLASS& fsFile, PixBufType eLoadMode)
{
    return BitImageCLASS::Load(fsFile, eLoadMode) && SetTransparency(m_tpLoad);
}

Boolean TransBitImageCLASS::Load(const BitSurfaceCLASS& bsrf)
{
    return BitImageCLASS::Load(bsrf) && SetTransparency(m_tpLoad);
}
