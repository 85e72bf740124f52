#pragma once
// The headless front-end: the keyboard types a key script, nothing is shown.
// When the program ends, whatever ends it (the script used up, a normal end,
// a fatal QUIT), the snapshots asked for are written (the text snapshot to
// screen_path, the picture to png_path; an empty path asks for none),
// showing the screen as it was when the program asked for its last key.
// When the script is used up and the program asks for another key (waiting
// or polling), the program ends with exit status 3.
#include <memory>
#include <string>

#include "platform/machine/frontend.h"

// Parses script_utf8 (key_script.h). On a bad script: null, and `error` says
// what is wrong (the program then ends with exit status 2). The caller installs
// the result with set_frontend and keeps it alive while it is installed.
std::unique_ptr<Frontend> make_headless_frontend(std::string script_utf8, std::string screen_path,
                                                 std::string png_path, std::string& error);

// Writes the snapshots of the screen as it is now. A snapshot that cannot be
// written is reported on standard error.
void write_headless_snapshots(const std::string& screen_path, const std::string& png_path);
