/*
 * Holds the three hook pointers, each null until something assigns it.
 */
#include "app/link_hooks.h"

void (*LinkViewDestroyHook)() = nullptr;
void (*LinkViewCommandsHook)(CSumrekaiView&, CommandMap&) = nullptr;
void (*LinkTimerReceiveHook)(CSumrekaiView& view) = nullptr;
