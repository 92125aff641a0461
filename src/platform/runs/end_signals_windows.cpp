#include "platform/runs/end_signals.h"

namespace platform {

// SDL turns no signal into a quit event on Windows: a quit there always
// comes from the window, and an ending from outside ends the process.
void NoteEndSignalsBeforeSdl() {}

bool EndedFromOutside() { return false; }

}  // namespace platform
