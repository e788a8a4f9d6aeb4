#include "engine/screens/EngineIFaceNotepad.h"

void EngineIFaceNotepad::EnableNote(QuorID /*idNote*/) {}
