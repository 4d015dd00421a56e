#include "app/mouse_hooks.h"

void (*RegisterFormationMoveHook)(const Move* m) = nullptr;
int (*ShowFormationsLeftHook)() = nullptr;
void (*EnterBookEditMoveHook)(CSumrekaiView& view, const Move* m) = nullptr;
void (*BookStepBackHook)(CSumrekaiView& view) = nullptr;
void (*BookStepForwardHook)(CSumrekaiView& view) = nullptr;
