#pragma once

#include "lib/core/tRangeValue.h"

// A sound volume in per cent, 0 (silent) to 100 (full), with the conversions
// to the movie layer's 8.8 fixed-point volume and to the 0..1000 scale of the
// media-control devices. Clamped as every range value is. A plain value.
class VolumeCLASS : public tRangeValue<VolumeCLASS, 0, 100, true> {
public:
    static constexpr LONG  lMIN_VOLUME = lMIN;
    static constexpr LONG  lMAX_VOLUME = lMAX;
    static constexpr SHORT nMIN_QT_VOL = 0;
    static constexpr SHORT nMAX_QT_VOL = 256;  // 1.0 in 8.8
    static constexpr ULONG ulMAX_AVI_VOL = 1000;

    VolumeCLASS() = default;
    explicit VolumeCLASS(LONG lVolume) : tRangeValue(lVolume) {}
    VolumeCLASS(const VolumeCLASS&) = default;
    VolumeCLASS& operator=(const VolumeCLASS&) = default;
    ~VolumeCLASS() = default;

    Boolean Test() override;

    // Clamps, stores and answers the stored volume.
    LONG Set(LONG lVolume) { return m_Store(lVolume); }

    // 8.8 fixed point: 100 gives 256, 28 gives 72. QtSet answers the stored
    // volume; a negative (silenced) value gives 0.
    SHORT QtGet() const;
    LONG  QtSet(SHORT nQtVolume);
    // Per mille of the media-control devices.
    ULONG AviGet() const;
    LONG  AviSet(ULONG ulAviVolume);

    // The volume the program's sound output is set to (the right channel of
    // its gain).
    static VolumeCLASS GetSystemVolume();
};

// Sets the program's own output gain, both channels, to the volume. The
// user's system mixer is left alone.
void qfSetWaveOutVolume(VolumeCLASS vol);
