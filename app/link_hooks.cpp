#include "app/link_hooks.h"

void (*LinkViewDestroyHook)() = nullptr;
void (*LinkViewCommandsHook)(CSumrekaiView&, CommandMap&) = nullptr;
