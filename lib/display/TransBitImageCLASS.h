#pragma once

#include "lib/display/BitImageCLASS.h"

// A bit image that gives itself its load transparency again after every
// successful load, so that an automatic form is decided anew by each
// picture loaded into it. It carries a second bit image of its own, which
// copies and assignments take along; nothing here loads or draws that one.
// Main thread only.
class TransBitImageCLASS : public BitImageCLASS {
public:
    explicit TransBitImageCLASS(const TransparencyCLASS& tpLoad) : m_tpLoad(tpLoad) {}
    TransBitImageCLASS(const TransBitImageCLASS& tbimg) = default;
    TransBitImageCLASS& operator=(const TransBitImageCLASS& tbimg) = default;
    ~TransBitImageCLASS() override = default;

    Boolean Test() override { return TRUE; }
    // Each load as the bit image's; on success the answer of setting the
    // load transparency, else FALSE.
    Boolean Load(const FileSpecCLASS& fsFile) override;
    Boolean Load(FileCLASS& file, ULONG ulOffset, PixBufType eLoadMode) override;
    Boolean Load(const FileSpecCLASS& fsFile, PixBufType eLoadMode) override;
    Boolean Load(const BitSurfaceCLASS& bsrf) override;

    const TransparencyCLASS& GetLoadTransparency() const { return m_tpLoad; }
    BitImageCLASS&           GetSecondImage() { return m_bimgSecond; }
    const BitImageCLASS&     GetSecondImage() const { return m_bimgSecond; }

private:
    BitImageCLASS     m_bimgSecond;
    TransparencyCLASS m_tpLoad;
};
