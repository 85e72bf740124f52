#pragma once
// The current player's games, the one PlayerGames the screens show and
// change, and the operations on them by game index (0..count-1) and frame
// number that the screens and the entry read by: thin wrappers over the
// value. Code that works on other players' games takes a PlayerGames or a
// GameRecord instead.
#include <cstdint>
#include <memory>

#include "game/game_list.h"
#include "game/player_games.h"

// Never destroyed: its records are plain data, and freeing thousands of
// them one by one as the program ends is work for nothing.
extern PlayerGames& current_player_games;
inline PlayerGames& current_games() { return current_player_games; }

inline GameList& current_game_list() { return current_games().games; }
inline int game_count() { return current_games().games.count; }

// The record of game index. Callers keep index within 0..count-1 (or the
// slot of a game being entered) and frames within 0..12 (0..10 for scores).
inline GameRecord& game_record(int index) { return *current_games().games.slot[index]; }

// The record in slot `index` becomes a blank game (see game_init_blank).
void game_init_blank(int index);
// Scores game index (see score_record).
void score_game(int index);
// Scores every game and recomputes the statistics (see compute_statistics).
void compute_statistics();

inline const DateStamp& game_set_date(int index, const DateStamp& stamp) { return game_set_date(game_record(index), stamp); }
inline void game_date(int index, DateStamp& stamp) { game_date(game_record(index), stamp); }
inline void set_game_comment(int index, const char* text) { set_game_comment(game_record(index), text); }
inline void blank_game_comment(int index) { blank_game_comment(game_record(index)); }

inline std::int16_t first_ball(int index, int frame) { return game_record(index).ball[frame].first_ball; }
inline std::int16_t set_first_ball(int index, int frame, std::int16_t pins) { return game_record(index).ball[frame].first_ball = pins; }
inline std::int16_t second_ball(int index, int frame) { return game_record(index).ball[frame].second_ball; }
inline std::int16_t set_second_ball(int index, int frame, std::int16_t pins) { return game_record(index).ball[frame].second_ball = pins; }
inline std::int16_t split_flag(int index, int frame) { return game_record(index).split[frame]; }
inline std::int16_t set_split_flag(int index, int frame, std::int16_t flag) { return game_record(index).split[frame] = flag; }
inline std::int16_t frame_score(int index, int frame) { return game_record(index).score[frame]; }
inline std::int16_t set_frame_score(int index, int frame, std::int16_t value) { return game_record(index).score[frame] = value; }
inline std::int16_t add_frame_score(int index, int frame, std::int16_t delta) {
    std::int16_t& s = game_record(index).score[frame];
    s = static_cast<std::int16_t>(s + delta);
    return s;
}
inline std::int16_t game_average(int index) { return game_record(index).average; }
inline std::int32_t game_total(int index) { return game_record(index).total; }
inline const char* game_comment(int index) { return game_record(index).comment; }

inline std::int32_t frame_pins(int index, int frame) { return frame_pins(game_record(index), frame); }
inline bool is_strike(int index, int frame) { return is_strike(game_record(index), frame); }
inline bool is_spare(int index, int frame) { return is_spare(game_record(index), frame); }
inline bool is_gutter(int index, int frame) { return is_gutter(game_record(index), frame); }
