/*
 * Translates a volume level to and from three outside scales: a movie scale where 100 becomes 256,
 * a scale of ten steps per level, and a device setting with 16 bits for each of two channels. The
 * setters convert first and then hand the result to Set, whose answer they return.
 */
#include "lib/core/VolumeCLASS.h"

#include "host/AudioGain.h"
#include "lib/core/AssertFailed.h"
#include "lib/core/MathCLASS.h"
#include "lib/core/Wrap32.h"
#include "lib/core/qfClamp.h"

namespace {

constexpr ULONG ulCHANNEL_FULL = 0xFFFF;    // one channel of a device setting
constexpr ULONG ulBOTH_CHANNELS = 0x10001;  // a level into both words

}  // namespace

// The rounded product is narrowed to 16 bits before it is held in range,
// as the movie layer's volume is a SHORT.
SHORT VolumeCLASS::QtGet() const
{
    const auto nQt = static_cast<SHORT>(MathCLASS::Round(Get() * 256.0 * 0.01));
    return static_cast<SHORT>(qfClamp(LONG{nQt}, LONG{nMIN_QT_VOL}, LONG{nMAX_QT_VOL}));
}

LONG VolumeCLASS::QtSet(SHORT nQtVolume)
{
    // The factor 0.00390625 is 1/256, so 71 gives 27.73 and is rounded to 28.
    return Set(MathCLASS::Round(nQtVolume * 100.0 * 0.00390625));
}

ULONG VolumeCLASS::AviGet() const
{
    return static_cast<ULONG>(qfWrapMul(Get(), 10));
}

LONG VolumeCLASS::AviSet(ULONG ulAviVolume)
{
    // Whole-number division drops the last digit, so 257, when within the limit, reaches Set as
    // 25.
    return Set(static_cast<LONG>(qfClamp(ulAviVolume, 0U, ulMAX_AVI_VOL) / 10));
}

VolumeCLASS VolumeCLASS::GetSystemVolume()
{
    // Only the upper word is read; the lower channel has no effect on the answer.
    const ULONG ulRight = host::GetAudioOutputGain() >> 16;
    return VolumeCLASS(static_cast<LONG>(ulRight * 100 / ulCHANNEL_FULL));
}

void qfSetWaveOutVolume(VolumeCLASS vol)
{
    // The fraction is cut off: 50 gives 32,767, and the multiplication then makes 0x7FFF7FFF. The
    // level must fit 16 bits, or it would spill into the upper word.
    const auto ulLevel = static_cast<ULONG>(vol.Get() * 0.01 * 65535.0);
    host::SetAudioOutputGain(ulLevel * ulBOTH_CHANNELS);
}

Boolean VolumeCLASS::Test()
{
    VolumeCLASS volDefault;
    SL_ASSERT(volDefault.Get() == 0);
    VolumeCLASS vol(72);
    SL_ASSERT(vol.Get() == 72);
    VolumeCLASS volCopy(vol);
    SL_ASSERT(volCopy == vol);
    volCopy = volDefault;
    SL_ASSERT(volCopy != vol && volCopy < vol && volCopy <= vol && vol > volCopy && vol >= volCopy);

    VolumeCLASS volStep(50);
    ++volStep;
    SL_ASSERT(volStep.Get() == 51);
    SL_ASSERT((volStep++).Get() == 51 && volStep.Get() == 52);
    --volStep;
    SL_ASSERT((volStep--).Get() == 51 && volStep.Get() == 50);

    SL_ASSERT(VolumeCLASS(0).QtGet() == 0);
    SL_ASSERT(VolumeCLASS(100).QtGet() == 256);
    VolumeCLASS volQt;
    SL_ASSERT(volQt.QtSet(0) == 0);
    SL_ASSERT(volQt.QtSet(256) == 100);
    // Rounding both ways can shift a setting: 71 is kept as 28, and 28 * 2.56 = 71.68 reads back
    // as 72.
    SL_ASSERT(volQt.QtSet(71) == 28 && volQt.QtGet() == 72);
    return TRUE;
}
