// The game's globals as the command rules (app/core/command_rules.h) read them.
#pragma once
#include "app/core/command_rules.h"

CommandState CurrentCommandState();
