#include "app/link_hooks.h"

void (*LinkViewDestroyHook)() = nullptr;
