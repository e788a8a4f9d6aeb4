#pragma once

#include "lib/core/RootCLASS.h"

// A sound volume in per cent, 0 (silent) to 100 (full), with the conversions
// to the movie layer's 8.8 fixed-point volume and to the 0..1000 scale of the
// media-control devices. Every construction and assignment clamps into the
// range; only ++ and -- step past it (a copy clamps again). A plain value.
class VolumeCLASS : public RootCLASS {
public:
    static constexpr LONG  lMIN_VOLUME = 0;
    static constexpr LONG  lMAX_VOLUME = 100;
    static constexpr SHORT nMIN_QT_VOL = 0;
    static constexpr SHORT nMAX_QT_VOL = 256;  // 1.0 in 8.8
    static constexpr ULONG ulMAX_AVI_VOL = 1000;

    VolumeCLASS() = default;
    explicit VolumeCLASS(LONG lVolume);
    VolumeCLASS(const VolumeCLASS& vol);
    ~VolumeCLASS() = default;

    Boolean Test() override;

    VolumeCLASS& operator=(const VolumeCLASS& vol);

    LONG Get() const { return m_lVolume; }
    // Clamps, stores and answers the stored volume.
    LONG Set(LONG lVolume);

    static LONG GetMin() { return lMIN_VOLUME; }
    static LONG GetMax() { return lMAX_VOLUME; }

    Boolean operator==(const VolumeCLASS& vol) const { return m_lVolume == vol.m_lVolume; }
    Boolean operator!=(const VolumeCLASS& vol) const { return m_lVolume != vol.m_lVolume; }
    Boolean operator<(const VolumeCLASS& vol) const { return m_lVolume < vol.m_lVolume; }
    Boolean operator<=(const VolumeCLASS& vol) const { return m_lVolume <= vol.m_lVolume; }
    Boolean operator>(const VolumeCLASS& vol) const { return m_lVolume > vol.m_lVolume; }
    Boolean operator>=(const VolumeCLASS& vol) const { return m_lVolume >= vol.m_lVolume; }

    // One step without clamping (wrapping at the ends of the 32-bit range);
    // the postfix forms answer the value before the step.
    VolumeCLASS& operator++();
    VolumeCLASS& operator--();
    VolumeCLASS  operator++(int);
    VolumeCLASS  operator--(int);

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

private:
    LONG m_lVolume = 0;  // per cent
};

// Sets the program's own output gain, both channels, to the volume. The
// user's system mixer is left alone.
void qfSetWaveOutVolume(VolumeCLASS vol);
