/*
 * Hands control to the uninstall program and returns its exit code.
 */
#include "install/uninstall/main_form.h"

int main(int argc, char** argv) {
    return vosclean::UninstallMain(argc, argv);
}
