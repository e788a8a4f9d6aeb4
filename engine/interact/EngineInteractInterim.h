#pragma once

class EngineContextCLASS;

// TODO(53): goes once the script functions and the hint state are handed
// the context.
// The context for what makes an element of this folder without being handed
// one: the running application's, else one over the kernel host and action
// services installed now (kept for the run, one per pair).
EngineContextCLASS& InteractInterimContext();
