/*
 * Passes the command line on and returns setup's exit code.
 */
#include "install/setup/main_form.h"

int main(int argc, char** argv) {
    return setup::SetupMain(argc, argv);
}
