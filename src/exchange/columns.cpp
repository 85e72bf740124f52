/*
 * Translates header names to column numbers, and column numbers to stored balls. Columns 0 to 17
 * are two per frame; 18 to 20 belong to the tenth, where the entry depends on the balls before.
 */
#include "exchange/columns.h"

const char* const kBallColumnNames[kBallColumns] = {
    "f1_1", "f1_2", "f2_1", "f2_2", "f3_1", "f3_2", "f4_1", "f4_2", "f5_1", "f5_2", "f6_1",
    "f6_2", "f7_1", "f7_2", "f8_1", "f8_2", "f9_1", "f9_2", "f10_1", "f10_2", "f10_3",
};

const char* const kStandingColumnNames[kBallColumns] = {
    "s1_1", "s1_2", "s2_1", "s2_2", "s3_1", "s3_2", "s4_1", "s4_2", "s5_1", "s5_2", "s6_1",
    "s6_2", "s7_1", "s7_2", "s8_1", "s8_2", "s9_1", "s9_2", "s10_1", "s10_2", "s10_3",
};

int ball_column(const std::string& name) {
    // "f1_1" .. "f9_2", then "f10_1" .. "f10_3", read from the name itself.
    const std::size_t n = name.size();
    // Checking the length first keeps every index below inside the name.
    if ((n != 4 && n != 5) || name[0] != 'f' || name[n - 2] != '_') return -1;
    const int ball = name[n - 1] - '1';
    if (n == 4) {
        const int frame = name[1] - '1';
        // "f3_2" has frame 2 and ball 1 here, so it is column 5.
        return frame >= 0 && frame <= 8 && ball >= 0 && ball <= 1 ? frame * 2 + ball : -1;
    }
    return name[1] == '1' && name[2] == '0' && ball >= 0 && ball <= 2 ? 18 + ball : -1;
}

BallOfColumn ball_of_column(int column, int b1, int b2) {
    if (column < 18) return {column / 2 + 1, column % 2};
    if (column == 18) return {10, 0};
    if (column == 19) return b1 == 10 ? BallOfColumn{11, 0} : BallOfColumn{10, 1};
    // After 10 and 7 the third ball is entry 11's second; after 7 and 3 it is entry 11's first.
    if (b1 == 10) return b2 == 10 ? BallOfColumn{12, 0} : BallOfColumn{11, 1};
    return b1 + b2 == 10 ? BallOfColumn{11, 0} : BallOfColumn{0, 0};
}

int standing_column(const std::string& name) {
    for (int k = 0; k < kBallColumns; ++k)
        if (name == kStandingColumnNames[k]) return k;
    return -1;
}
