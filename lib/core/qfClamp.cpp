/*
 * Limits a media time to two bounds, testing the low one first.
 */
#include "lib/core/qfClamp.h"

MediaTimeCLASS qfClamp(MediaTimeCLASS mtValue, MediaTimeCLASS mtLow, MediaTimeCLASS mtHigh)
{
    if (mtValue < mtLow)
        return mtLow;
    if (mtValue > mtHigh)
        return mtHigh;
    return mtValue;
}
