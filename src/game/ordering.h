#pragma once
// Ordering of records by two settable callbacks, the games' date order, and
// the calendar.
#include <cstdint>

#include "game/date_stamp.h"

struct GameList;

// Compare (i, j): nonzero when item i belongs before item j.
// Move (i, j), j < i: item i goes to position j, items j..i-1 one place up.
using SortCompare = int (*)(int i, int j);
using SortMove = void (*)(int i, int j);

// The two slots; a caller stores its pair before each sort.
extern SortCompare sort_compare;
extern SortMove sort_move;
void set_sort_callbacks(SortCompare compare, SortMove move);

// Sorts items 0..n-1 with the callbacks in the slots, as an insertion sort
// does: each item i in turn moves in front of the first earlier j for which
// compare (i, j) holds. With compare_by_date and move_record the games are
// ordered in the same order without the insertion sort's quadratic cost.
void sort_records(int n);
// The insertion sort itself, whatever the slots hold.
void sort_records_insertion(int n);

// The games in date order: a stable sort by date_key, games of one date
// kept in their order, as sort_records with compare_by_date gives it.
void sort_by_date(GameList& games);

// The callbacks for the current player's games.
// Nonzero when game i's date key is below game j's.
int compare_by_date(int i, int j);
// Game i's content to slot j, games j..i-1 one slot later (content copies).
void move_record(int i, int j);

// (year - 1970) * 372 + month * 31 + day. Every valid date of 1882..2057
// gives the same value as a 16-bit key would; beyond those years the key
// keeps counting instead of wrapping, so every year orders by its number.
std::int32_t date_key(const DateStamp& date);

// Entries 1..12 of table: the days of each month of year (Gregorian leap years).
void month_lengths(int year, std::int16_t table[13]);
// Days of month 1..12 of year; 0 for a month outside 1..12.
std::int16_t days_in_month(int year, int month);
