#pragma once

#include "lib/core/Types.h"

class EngineControllerCLASS;

// The application's two passes over the live play assets (kind 27), each
// over a copy of their list. Main thread only.
//
// The play assets whose start waits for the end of a message pass start,
// in list order, and then every playing medium gets its idle step.
void qfStartPendingPlayAssets(EngineControllerCLASS& controller);
// Gives every playing play-asset medium its idle step; with bAll FALSE only
// media without a picture.
void qfTaskPlayingMovies(EngineControllerCLASS& controller, Boolean bAll);
