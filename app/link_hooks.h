// Steps of link play inside the application's own code. Link play sets them when it is part of
// the program (InstallLinkPlay); each is null while it is not.
#pragma once

class CommandMap;
class CSumrekaiView;

// The view's destruction: "%CHUDAN" to the partner and the port closed, when the port is open.
extern void (*LinkViewDestroyHook)();

// Adds link play's commands and their update handlers to the view's map, as the view is made.
extern void (*LinkViewCommandsHook)(CSumrekaiView& view, CommandMap& map);

// The start of every run of the view's timer: waiting serial bytes read, a finished chat text
// handed to the chat window (made when there is none).
extern void (*LinkTimerReceiveHook)(CSumrekaiView& view);
