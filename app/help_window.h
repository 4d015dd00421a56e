// The game's help: its manual, an HTML document beside the program, shown at its contents in a
// help window of its own (the window is kept and brought forward on the next request).
#pragma once
#include <string>

class QWidget;
class QTextBrowser;

// False when the document cannot be read (the caller reports it); true once it is shown.
bool ShowHelpContents(const std::string& helpFile, QWidget* owner);

// The help window while it exists, or null.
QTextBrowser* HelpWindow();
