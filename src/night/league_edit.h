#pragma once
// One change made on the league screen, saved at once: the change is made
// to the league as this screen holds it and, when another program saved the
// file meanwhile (a night's games, another screen's change), to the league
// as that program left it, which is then written by the league file's
// whole-file replace under the save lock. A league file that does not read
// is never replaced.
#include <functional>
#include <string>

#include "league/league.h"
#include "platform/dos/dos_files.h"

// Makes `change` to `league` (read from `path`, on disk then as `known`)
// and saves it. `change` returns false when it cannot be made to that
// league (then nothing is changed there); it must find what it changes by
// number and name, for it may run on the league on disk too. True when the
// file was written: `league` is then the league as written and `known` the
// file. False with the reason in `failure` when nothing was written (the
// change refused, the lock busy, the file refused or unreadable, the write
// failed): `league` is then as it was; or when the league another program
// saved does not take the change: `league` is then that league.
bool change_league(const char* path, League& league, DosFileStamp& known, const std::function<bool(League&)>& change,
                   std::string& failure);

// The number of games a night the league's weeks use: one past the last
// game with a score or a ball in at any place; 0 when none has.
int games_in_use(const League& league);
