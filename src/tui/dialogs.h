#pragma once
#include <string>
// Prompts and dialogs on the message line, and the fatal message.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "platform/dos/dos_files.h"

std::int32_t ask_number(int x, int y, int w, std::int32_t& value, std::int32_t lowest, std::int32_t highest);
std::int16_t ask_short(int x, int y, int w, std::int16_t& value, std::int16_t lowest, std::int16_t highest);
void ask_text(const char* prompt, char* text);
int show_notice(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int ask_yes_no(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Shows the message with QUIT and CONT; returns only on CONT. QUIT or ESC end
// the program with exit status 1 after the exit hooks. Without a screen the
// message goes to standard error and the program ends with status 1.
void fatal_message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A new value-initialised T, or null after "can't allocate memory" and CONT.
template <class T>
std::unique_ptr<T> alloc_or_fatal() {
    std::unique_ptr<T> p(new (std::nothrow) T{});
    if (!p) fatal_message("can't allocate memory");
    return p;
}

// Opens a DOS stream; null after "can't open : %s" and CONT.
DosFile open_or_fatal(const char* path, const char* mode);

// The fatal message "WHAT : PATH: REASON" of a failed file operation, with
// the system's reason of the last DOS file failure, on the screen as on
// standard error without one: "can't open : C:\P1.kwz: Permission denied".
// A path on a drive that is not mapped is told instead, once a run for
// each such drive (see unmapped_drive_text); a later failure on that drive
// returns as after CONT.
void file_fatal(const char* what, const char* path);
// The same with the system's reason given (taken when the failure happened).
void file_fatal(const char* what, const char* path, const std::string& reason);

// "drive A: is not mapped: set KEGWISE_DRIVE_A to its directory" when the
// drive of `path` is not mapped; empty when it is.
std::string unmapped_drive_text(const char* path);
// A refused file operation that is no fatal matter ("read-only", "can't
// read"): "WHAT : PATH: REASON" on the message line, or on standard error
// without a screen.
void file_refusal(const char* what, const char* path);
void file_refusal(const char* what, const char* path, const std::string& reason);
// "WHAT : PATH: REASON" (the reason made Shift-JIS), or without ": REASON"
// when it is empty: a failed file operation as standard error tells it.
std::string file_failure_text(const char* what, const char* path, const std::string& reason);
