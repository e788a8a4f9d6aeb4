// A library that passes for the media utility library by its version
// function alone, for the loader's tests: built once of the major version
// the headers describe and once of the one before.
extern "C" {
#include <libavutil/version.h>
}

extern "C" __attribute__((visibility("default"))) unsigned avutil_version()
{
    return AV_VERSION_INT(LIBAVUTIL_VERSION_MAJOR + SKYLOOM_FAKE_MAJOR_STEP, 1, 100);
}
