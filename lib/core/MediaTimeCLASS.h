#pragma once

#include "lib/core/MilliSecCLASS.h"
#include "lib/core/RootCLASS.h"

// A point or span of movie time: a count of units at a time scale (units per
// second, never 0). Conversions to and from milliseconds and between scales
// round to the nearest unit, halves away from zero, and stop at the largest
// ULONG. A plain value, copied freely, used by one thread at a time.
class MediaTimeCLASS final : public RootCLASS {
public:
    // The scale comes first; a scale of 0 is stored as 1.
    MediaTimeCLASS(ULONG ulScale, ULONG ulValue);
    MediaTimeCLASS(const MilliSecCLASS& ms, ULONG ulScale);
    MediaTimeCLASS(const MediaTimeCLASS&) = default;
    ~MediaTimeCLASS() = default;

    Boolean Test() override;

    ULONG GetValue() const { return m_ulValue; }
    ULONG GetScale() const { return m_ulScale; }

    void Set(ULONG ulScale, ULONG ulValue);
    void Set(ULONG ulScale, const MilliSecCLASS& ms);
    // The value stays, so the time it denotes changes.
    void SetScale(ULONG ulScale);

    // Both keep this scale and convert the other time into it.
    MediaTimeCLASS& operator=(const MediaTimeCLASS& mtOther);
    MediaTimeCLASS& operator=(const MilliSecCLASS& ms);
    void            ConvertFrom(const MediaTimeCLASS& mtOther);

    MilliSecCLASS GetMilliSeconds() const;
    DOUBLE        GetSeconds() const;

    // Across scales by the cross products; == and the inclusive forms allow
    // the tolerance of MathCLASS::Compare.
    Boolean operator==(const MediaTimeCLASS& mt) const;
    Boolean operator!=(const MediaTimeCLASS& mt) const;
    Boolean operator<(const MediaTimeCLASS& mt) const;
    Boolean operator<=(const MediaTimeCLASS& mt) const;
    Boolean operator>(const MediaTimeCLASS& mt) const;
    Boolean operator>=(const MediaTimeCLASS& mt) const;

    // Only on equal scales (and for -, only down to 0); otherwise the answer
    // is this time unchanged.
    MediaTimeCLASS  operator+(const MediaTimeCLASS& mt) const;
    MediaTimeCLASS  operator-(const MediaTimeCLASS& mt) const;
    MediaTimeCLASS& operator+=(const MediaTimeCLASS& mt);
    // One unit, wrapping at both ends.
    MediaTimeCLASS& operator++();
    MediaTimeCLASS  operator++(int);
    MediaTimeCLASS& operator--();
    MediaTimeCLASS  operator--(int);

private:
    ULONG m_ulValue = 0;  // time units
    ULONG m_ulScale = 1;  // units per second, never 0
};
