#pragma once
// The columns of the games' CSV and the keys of their JSON: the names the
// export writes and the import reads back, given once for both directions.
#include <string>

// The columns of a game's row; a game of the JSON has the keys of the same
// names (its frames in place of the ball and standing columns).
inline constexpr char kGameColumn[] = "game";
inline constexpr char kDateColumn[] = "date";
inline constexpr char kScoreColumn[] = "score";
inline constexpr char kCommentColumn[] = "comment";
inline constexpr char kSplitsColumn[] = "splits";
inline constexpr char kNotationColumn[] = "notation";
inline constexpr char kCommentBytesColumn[] = "comment_sjis";

// The ball columns "f1_1" .. "f9_2", "f10_1" .. "f10_3", and beside them the
// pins standing after each ball, "s1_1" .. "s10_3".
constexpr int kBallColumns = 21;
extern const char* const kBallColumnNames[kBallColumns];
extern const char* const kStandingColumnNames[kBallColumns];

// The ball column a header's name is, or -1.
int ball_column(const std::string& name);
// The standing column a header's name is, or -1.
int standing_column(const std::string& name);

// The JSON's keys beside the columns': the document's player and games, a
// game's frames, a frame's balls and standing pins (a frame's splits and
// score are kSplitsColumn and kScoreColumn).
inline constexpr char kPlayerKey[] = "player";
inline constexpr char kGamesKey[] = "games";
inline constexpr char kFramesKey[] = "frames";
inline constexpr char kBallsKey[] = "balls";
inline constexpr char kStandingKey[] = "standing";
