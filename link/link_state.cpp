/*
 * Defines the shared receive state, starting empty with no modem wait.
 */
#include "link/link_state.h"

uint8_t LinkLine[kLinkLineSize] = {};
int32_t LinkLineCount = 0;
std::string ChatText;
int32_t ModemWaiting = 0;
