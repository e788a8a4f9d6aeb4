#pragma once

class EngineContextCLASS;

// TODO(53): goes once every kind is handed the context.
// The context an element of this folder made without one uses: the running
// application's, else one over the kernel host and action services
// installed now (kept for the run, one per pair).
EngineContextCLASS& EngineInterimContext();
