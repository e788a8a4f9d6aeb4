#include "lib/core/AssertFailed.h"
#include "lib/media/QtCLASS.h"

// Starts the movie layer and checks what an object answers before and
// without a movie, and the error texts. The network and sample movies the
// full check would play are not part of an installation.
Boolean QtCLASS::Test()
{
    SelfCheckCLASS check;
    check(Initialize(BitCLASS<32>()) == 0, "Initialize(bitEmpty) == 0");
    QtCLASS qt;
    check(!qt.IsLoaded() && qt.IsDone() && !qt.IsPlaying(), "a new movie object is unloaded and done");
    check(qt.GetTimeScale() == ulDEFAULT_QT_SCALE, "GetTimeScale() == 600");
    check(qt.GetRect() == RectCLASS(), "GetRect() is empty");
    check(!qt.LoadURL(StrCLASS("file:///nothing.mov")), "a file address is refused");
    check(GetErrorText(404) == StrCLASS("QTS Error: Specified movie not found on the server"), "the text of 404");
    check(GetErrorText(-9999) == StrCLASS("QTS Error: -9999"), "the text of an unknown code");
    return check.Ok();
}
