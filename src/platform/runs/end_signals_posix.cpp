#include "platform/runs/end_signals.h"

#include <signal.h>

#include <csignal>
#include <utility>

namespace platform {
namespace {

// SDL turns a termination signal into the same quit event as closing the
// window; the run must tell them apart, as only the user's close may be
// kept open. Our handler notes the signal and hands it on to SDL's.
volatile std::sig_atomic_t endedFromOutside = 0;
struct sigaction sdlTermination {}, sdlInterrupt {};

void NoteEndSignal(int signal) {
  endedFromOutside = 1;
  struct sigaction& sdl = signal == SIGTERM ? sdlTermination : sdlInterrupt;
  struct sigaction ours {};
  ::sigaction(signal, nullptr, &ours);
  sdl.sa_handler(signal);
  // SDL's handler puts itself back in place; ours goes before it again.
  ::sigaction(signal, &ours, nullptr);
}

}  // namespace

void NoteEndSignalsBeforeSdl() {
  for (auto [signal, sdl] : {std::pair{SIGTERM, &sdlTermination}, std::pair{SIGINT, &sdlInterrupt}}) {
    ::sigaction(signal, nullptr, sdl);
    if (sdl->sa_handler == SIG_DFL || sdl->sa_handler == SIG_IGN) continue;  // SDL left this one alone
    struct sigaction ours {};
    ours.sa_handler = NoteEndSignal;
    sigemptyset(&ours.sa_mask);
    ::sigaction(signal, &ours, nullptr);
  }
}

bool EndedFromOutside() { return endedFromOutside != 0; }

}  // namespace platform
