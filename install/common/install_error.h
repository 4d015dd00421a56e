// The error of the install unit's file, registry and script steps. It ends the action that raised
// it; the program shows its message (UTF-8) in a box.
#pragma once
#include <stdexcept>
#include <string>

class InstallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
