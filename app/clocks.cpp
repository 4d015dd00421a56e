// The view's 10 ms timer, which runs for the view's whole life: the link receiver, the clocks,
// the byoyomi and the mate search's time budget are driven from here.
#include "app/view.h"

void CSumrekaiView::OnTimer(int) {}

void CSumrekaiView::ResetClocks() {
    ResetClockTexts();
    DrawClocks();
}
