#pragma once
// Whether the run was ended from outside (SIGTERM, SIGINT) rather than by
// the user closing the window: SDL reports both as the same quit event.
namespace platform {

// Call right after SDL_Init, once SDL has put its own handlers in place.
void NoteEndSignalsBeforeSdl();
bool EndedFromOutside();

}  // namespace platform
