/*
 * Answers TRUE to each capability question, so a derived kind need only supply the behaviour.
 */
#include "lib/display/TimedMediaCLASS.h"

Boolean TimedMediaCLASS::Test()
{
    return TRUE;
}

// The destructor is pure virtual, yet derived destructors call it, so it needs a body.
TimedMediaCLASS::~TimedMediaCLASS() = default;

Boolean TimedMediaCLASS::SupportsPlay()
{
    return TRUE;
}

Boolean TimedMediaCLASS::SupportsTime()
{
    return TRUE;
}

Boolean TimedMediaCLASS::SupportsLoop()
{
    return TRUE;
}

Boolean TimedMediaCLASS::SupportsDirection()
{
    return TRUE;
}

Boolean TimedMediaCLASS::SupportsVolume()
{
    return TRUE;
}

Boolean TimedMediaCLASS::SupportsRate()
{
    return TRUE;
}
