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
// The balls fouled, by ball column name ("f3_1 f10_2"), and whether the
// game is a practice game ("true", or empty): only in the export of a
// player who has such games. A JSON game has "practice": true, and a
// frame with a foul "fouls": [true or false a ball].
inline constexpr char kFoulColumn[] = "foul";
inline constexpr char kPracticeColumn[] = "practice";
inline constexpr char kFoulsKey[] = "fouls";

// The ball columns "f1_1" .. "f9_2", "f10_1" .. "f10_3", and beside them the
// pins standing after each ball, "s1_1" .. "s10_3".
constexpr int kBallColumns = 21;
extern const char* const kBallColumnNames[kBallColumns];
extern const char* const kStandingColumnNames[kBallColumns];

// The ball column a header's name is, or -1.
int ball_column(const std::string& name);
// The standing column a header's name is, or -1.
int standing_column(const std::string& name);

// The ball a ball column (0..20) names, in the stored form of a game whose
// first balls of the tenth frame are b1 and b2 (f10_2 is entry 11's first
// ball after a strike, f10_3 entry 12's first ball after two): its entry
// (1..12) and ball (0 first, 1 second). entry is 0 for f10_3 of an open
// tenth frame.
struct BallOfColumn {
    int entry;
    int ball;
};
BallOfColumn ball_of_column(int column, int b1, int b2);

// The JSON's keys beside the columns': the document's player and games, a
// game's frames, a frame's balls and standing pins (a frame's splits and
// score are kSplitsColumn and kScoreColumn).
inline constexpr char kPlayerKey[] = "player";
inline constexpr char kGamesKey[] = "games";
inline constexpr char kFramesKey[] = "frames";
inline constexpr char kBallsKey[] = "balls";
inline constexpr char kStandingKey[] = "standing";
