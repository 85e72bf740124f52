#pragma once
// The night screen: one match of a league's week on the PC-98's 80 x 25
// cells, the lineups of both teams with each place's average and handicap,
// every bowler's frames entered ball by ball with the game screen's ball
// prompts, live totals and points, and each game saved the moment its last
// ball is in.
//
// Layout: row 1 the game shown and the frame numbers; from row 2 two rows a
// place (the mark row and the score row, as the game list's), team A's
// lineup then team B's; row 22 each team's scratch, handicap, total and
// series for the game and the points so far. Columns as the game list's:
// the name and average in 0..6, frame k's marks from 6k+1, the handicap,
// game with handicap and series in 70..79.
//
// Keys: the ball keys of the game screen at the cursor (with pin entry on,
// the deck's, for a game begun on the deck or not begun; the leaves go to
// the player's file with the game); after each frame
// the cursor goes to the same frame of the next bowler (team A's lineup,
// then team B's), then to the next frame of the first. UP, DOWN, LEFT and
// RIGHT choose another bowler's frame; ROLL UP and ROLL DOWN the next and
// the previous game; TAB leaves the balls for the commands: F1 the place's
// status (present, absent, vacancy, substitute) before its first ball, F2
// a game's score typed from a sheet, F3 the week's next match, RETURN back
// to the balls. ESC or F10
// leaves, asking first while a game is half entered (it stays in the
// league file, to be finished later).
#include <optional>
#include <string>

#include "league/league.h"
#include "platform/dos/dos_files.h"

// Runs the screen on week `week_index` of the league read from `path` (a
// DOS path, as it was on disk then: `known`), the first match with a game
// not in. The league file is written after every frame, status and score;
// when another program saved it meanwhile, the night's match goes into the
// league as that program left it. The screen must be up.
void night_screen(League& league, const std::string& path, const DosFileStamp& known, std::size_t week_index);

// The week a night opens: week number `week` when given (made as a new
// week after the last when the league has none of that number yet), else
// the last week while a game of it is not in, else a new week after the
// last. A new week of a league with a season is the schedule's: its date
// (a moved week's own), its matches and lane pairs; the next week skips
// the cancelled ones, and a cancelled week or one after the season is
// refused. Without a season a new week is dated today, its matches the
// teams in number order two by two. False with the reason in `why` when
// the week asked for cannot be.
bool open_night_week(League& league, std::optional<int> week, std::size_t& index, std::string& why);
