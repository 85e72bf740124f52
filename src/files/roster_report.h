#pragma once
// What one roster operation did to the roster file.
#include <string>
#include <vector>

#include "files/file_outcome.h"
#include "platform/dos/dos_lock.h"

constexpr int kMaxPlayers = 100;

// What happened to the roster file in one roster operation. files/ shows
// nothing: the screens put it in words (saving/file_words.h).
struct RosterReport {
    std::string stuck_leftover;              // a leftover of an interrupted save that stays (see remove_save_leftovers)
    DosLockState lock = DosLockState::Held;  // refused (save_lock_refuses): nothing was written
    bool rebuilt = false;                    // the file was missing and made anew from the game files
    std::vector<GameFileStop> unread;        // game files the rebuild could not read to their end
    int left_out = 0;                        // entries of the file past kMaxPlayers when it was read
    std::string not_listed;                  // a new player a full roster could not take
    FileOutcome kept;                        // the file as it was, kept before entries past the limit go
    FileOutcome file;                        // the roster file (the first failure when written twice)
};

// Told of each game file a rebuild reads, before (Reading) and after (Read),
// with the player's name, and once at the end (Finished, name empty).
enum class RebuildStep { Reading, Read, Finished };
using RebuildProgress = void (*)(RebuildStep step, const char* name);
