// What the rules and the computer player reach of the program: the voice, the message boxes
// over the game window, the tick count, the message pump and the book's formation move.
// Installed while the view exists.
#pragma once

// Points TheRulesHost at the application's host (InstallRulesHost) or back at none.
void InstallRulesHost();
void RemoveRulesHost();
