#pragma once

#include "lib/core/Types.h"

// Switches the running timed texts (head credits, subliminal texts) on or
// off: the viewing tools and the camera keep them off while in hand.
// Nothing without a running application. Main thread only.
void qfTimedTextsOn(Boolean bOn);
