/* The floor of a score sheet: the reader floor's work (the whole game file
 * in one read, the 39 numbers of every line, each game scored) and the
 * sheet's bytes written to standard output in one write, as Kegwise's
 * --sheet prints them (the score sheet file's lines without their CRs).
 * bench/whole_process.py builds it and sets `--sheet` beside it.
 *
 *     sheet_floor FILE NAME
 */
#include <stdio.h>
#include <string.h>

#include "floor_games.h"

static const char ruler[] = "+----+----+-----+-----+-----+-----+-----+-----+-----+-----+-----+---------+\n";

static inline char *put_text(char *out, const char *text) {
    size_t n = strlen(text);
    memcpy(out, text, n);
    return out + n;
}

/* v right-aligned in width (at least its digits); zero-filled when asked. */
static char *put_any_number(char *out, int v, int width, char fill) {
    char digits[12];
    int n = 0, negative = v < 0;
    unsigned u = negative ? 0u - (unsigned)v : (unsigned)v;
    do {
        digits[n++] = (char)('0' + u % 10);
        u /= 10;
    } while (u);
    if (negative) digits[n++] = '-';
    for (int i = n; i < width; i++) *out++ = fill;
    while (n) *out++ = digits[--n];
    return out;
}

/* The same, with the forms of a sheet of sound games (a digit, a score of
 * up to three digits, a game number or year of up to four, a two-digit
 * month or day) written at once. */
static inline char *put_number(char *out, int v, int width, char fill) {
    if (v >= 0 && v < 10 && width <= 1) {
        *out++ = (char)('0' + v);
        return out;
    }
    if (v >= 0 && v < 1000 && width == 3) {
        out[0] = v >= 100 ? (char)('0' + v / 100) : ' ';
        out[1] = v >= 10 ? (char)('0' + v / 10 % 10) : ' ';
        out[2] = (char)('0' + v % 10);
        return out + 3;
    }
    if (v >= 0 && v < 10000 && width == 4 && fill == ' ') {
        out[0] = v >= 1000 ? (char)('0' + v / 1000) : ' ';
        out[1] = v >= 100 ? (char)('0' + v / 100 % 10) : ' ';
        out[2] = v >= 10 ? (char)('0' + v / 10 % 10) : ' ';
        out[3] = (char)('0' + v % 10);
        return out + 4;
    }
    if (v >= 0 && v < 100 && width == 2 && fill == '0') {
        out[0] = (char)('0' + v / 10);
        out[1] = (char)('0' + v % 10);
        return out + 2;
    }
    return put_any_number(out, v, width, fill);
}

static inline char *first_mark(char *out, const struct floor_game *g, int f) {
    if (floor_strike(g, f)) return put_text(out, " * ");
    *out++ = g->split[f] ? '(' : ' ';
    out = put_number(out, g->first[f], 1, ' ');
    *out++ = g->split[f] ? ')' : ' ';
    return out;
}

static inline char *second_mark(char *out, const struct floor_game *g, int f) {
    if (floor_strike(g, f)) return put_text(out, "  ");
    if (floor_spare(g, f)) return put_text(out, " /");
    *out++ = ' ';
    return put_number(out, g->second[f], 1, ' ');
}

static char *game_rows(char *out, const struct floor_game *g, int index) {
    out = put_text(out, ruler);
    *out++ = '|';
    out = put_number(out, index, 4, ' ');
    *out++ = '|';
    out = put_number(out, g->year, 4, ' ');
    for (int f = 1; f <= 9; f++) {
        *out++ = '|';
        out = first_mark(out, g, f);
        out = second_mark(out, g, f);
    }
    *out++ = '|';
    out = first_mark(out, g, 10);
    if (floor_spare(g, 10)) {
        out = second_mark(out, g, 10);
        *out++ = ' ';
        out = first_mark(out, g, 11);
        *out++ = '|';
    } else if (floor_strike(g, 10) && floor_strike(g, 11)) {
        out = first_mark(out, g, 11);
        out = first_mark(out, g, 12);
        *out++ = '|';
    } else if (floor_strike(g, 10)) {
        out = first_mark(out, g, 11);
        out = second_mark(out, g, 11);
        out = put_text(out, " |");
    } else {
        out = second_mark(out, g, 10);
        out = put_text(out, "    |");
    }
    out = put_text(out, "\n|    |");
    out = put_number(out, g->month, 2, '0');
    out = put_number(out, g->day, 2, '0');
    for (int f = 1; f <= 9; f++) {
        out = put_text(out, "|  ");
        out = put_number(out, g->score[f], 3, ' ');
    }
    out = put_text(out, "|     ");
    out = put_number(out, g->score[10], 3, ' ');
    return put_text(out, " |\n");
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fputs("usage: sheet_floor FILE NAME\n", stderr);
        return 2;
    }
    struct floor_file file;
    if (floor_read(argv[1], &file) != 0) {
        perror(argv[1]);
        return 1;
    }
    /* The header names the average and the high game: the games are scored
     * first, then written: three lines of 77 bytes a game (the ruler, the
     * marks, the scores) for one-digit balls, 320 leaves room for wider. */
    size_t lines = 0;
    for (size_t i = 0; i < file.size; i++) lines += file.bytes[i] == '\n';
    struct floor_game *games = malloc((lines + 1) * sizeof *games);
    char *sheet = malloc((lines + 1) * 320 + 4096);
    if (games == NULL || sheet == NULL) return 1;
    long count = 0, total = 0, high = 0;
    const char *p = file.bytes, *end = file.bytes + file.size;
    while (count <= (long)lines && (p = floor_next_game(p, end, &games[count])) != NULL) {
        floor_score(&games[count]);
        total += games[count].score[10];
        if (games[count].score[10] > high) high = games[count].score[10];
        count++;
    }
    char *out = sheet;
    out = put_text(out, "Player : ");
    out = put_text(out, argv[2]);
    out = put_text(out, "\nGames  : ");
    out = put_number(out, (int)count, 1, ' ');
    out = put_text(out, "\nAverage: ");
    out = put_number(out, count ? (int)(total / count) : 0, 1, ' ');
    out = put_text(out, "\nHigh   : ");
    out = put_number(out, (int)high, 1, ' ');
    *out++ = '\n';
    out = put_text(out, ruler);
    out = put_text(out, "|No. |DATE");
    for (int f = 1; f <= 10; f++) {
        out = put_text(out, "|  ");
        out = put_number(out, f, 2, ' ');
        *out++ = ' ';
    }
    out = put_text(out, "    |\n");
    for (long i = 0; i < count; i++) out = game_rows(out, &games[i], (int)i);
    out = put_text(out, ruler);
    for (const char *w = sheet; w < out;) {
        ssize_t n = write(1, w, (size_t)(out - w));
        if (n <= 0) return 1;
        w += n;
    }
    return 0;
}
