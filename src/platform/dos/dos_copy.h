#pragma once
// Byte-exact copies of DOS files, beside the text streams: what a file holds
// is kept as it is, CR LF, Ctrl-Z and all.

// How a copy ended.
enum class DosCopy {
    Copied,    // the new file holds every byte of the old one, synced
    Exists,    // the target is there already: nothing was touched
    NoSource,    // no file to copy
    Unreadable,  // the file is there but could not be read whole (or is no regular file)
    Failed,    // the copy could not be written; nothing is left under the target's name
};

// Copies file `from` into a new file `to`, never over an existing one, with
// the permissions of `from`. A copy cut short never stands under the name `to`.
DosCopy dos_copy_new(const char* from, const char* to);

// Whether both files exist and hold the same bytes.
bool dos_same_bytes(const char* a, const char* b);
