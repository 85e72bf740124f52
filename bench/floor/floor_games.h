/* What both floor programs share: the file read in one piece, a line's 39
 * numbers and the comment, and the frame scoring. Kept as plain as a
 * hand-written C reader would be, so that the floor is not flattered. */
#ifndef FLOOR_GAMES_H
#define FLOOR_GAMES_H

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

struct floor_file {
    char *bytes;
    size_t size;
};

struct floor_game {
    int year, month, day;
    int first[13], second[13], split[13];
    int score[11];
    const char *comment;
    size_t comment_length;
};

/* The whole file in one read (0), or -1 with errno set; a line feed is put
 * after its bytes. */
static inline int floor_read(const char *path, struct floor_file *file) {
    int fd = open(path, O_RDONLY);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return -1;
    }
    file->bytes = malloc((size_t)st.st_size + 1);
    ssize_t got = file->bytes ? read(fd, file->bytes, (size_t)st.st_size) : -1;
    close(fd);
    if (got < 0) return -1;
    file->size = (size_t)got;
    file->bytes[got] = '\n';
    return 0;
}

/* A signed decimal field up to its comma; *p is left after the comma. The
 * file's bytes end with a line feed put after them (floor_read), so a digit
 * run always ends inside the buffer. */
static inline int floor_number(const char **p) {
    const char *s = *p;
    const unsigned first = (unsigned)(s[0] - '0');
    if (first < 10 && s[1] == ',') {  /* most fields: one digit */
        *p = s + 2;
        return (int)first;
    }
    const int negative = *s == '-';
    s += negative;
    unsigned value = 0, digit;
    while ((digit = (unsigned)(*s - '0')) < 10) {
        value = value * 10 + digit;
        s++;
    }
    *p = s + (*s == ',');
    return negative ? -(int)value : (int)value;
}

/* The game of the line at p: its numbers and its comment (up to the CR LF);
 * the start of the next line, or NULL at the end. */
static inline const char *floor_next_game(const char *p, const char *end, struct floor_game *game) {
    if (p >= end) return NULL;
    game->year = floor_number(&p);
    game->month = floor_number(&p);
    game->day = floor_number(&p);
    for (int f = 1; f <= 12; f++) {
        game->first[f] = floor_number(&p);
        game->second[f] = floor_number(&p);
        game->split[f] = floor_number(&p);
    }
    const char *line_end = memchr(p, '\n', (size_t)(end - p));
    if (line_end == NULL) line_end = end;
    game->comment = p;
    game->comment_length = (size_t)(line_end - p);
    if (game->comment_length > 0 && p[game->comment_length - 1] == '\r') game->comment_length--;
    return line_end < end ? line_end + 1 : end;
}

static inline int floor_strike(const struct floor_game *g, int f) { return g->first[f] == 10; }
static inline int floor_pins(const struct floor_game *g, int f) { return g->first[f] + g->second[f]; }
static inline int floor_spare(const struct floor_game *g, int f) { return !floor_strike(g, f) && floor_pins(g, f) == 10; }

/* The eleven cumulative scores: a strike 10 and the next two balls, a spare
 * 10 and the next ball, an open frame its pins; entry 10 the final score. */
static inline void floor_score(struct floor_game *g) {
    g->score[0] = 0;
    for (int f = 1; f <= 9; f++) {
        int s = g->score[f - 1];
        if (floor_strike(g, f)) {
            s += floor_pins(g, f + 1) + 10;
            if (floor_strike(g, f + 1)) s += g->first[f + 2];
        } else if (floor_spare(g, f)) {
            s += g->first[f + 1] + 10;
        } else {
            s += floor_pins(g, f);
        }
        g->score[f] = s;
    }
    g->score[10] = g->score[9] + floor_pins(g, 10) + floor_pins(g, 11) + floor_pins(g, 12);
}

#endif
