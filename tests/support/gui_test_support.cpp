/*
 * Holds the one message-box script that the whole test program shares, built on first use.
 */
#include "tests/support/gui_test_support.h"

namespace testenv {

plat::ScriptedMessageBoxes& Boxes() {
    static plat::ScriptedMessageBoxes boxes;
    return boxes;
}

}  // namespace testenv
