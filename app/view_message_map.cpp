// The view's commands and update handlers. Each part of the game adds its commands here, in
// the order of the menu.
#include "app/command_ids.h"
#include "app/view.h"

void CSumrekaiView::BuildMessageMap() {}
