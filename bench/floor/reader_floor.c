/* The floor of a reader of game files: the least a program that shows
 * anything of a player's games must do. It reads the whole game file with
 * one read, takes the 39 numbers of every line (date, then first ball,
 * second ball and split flag of frames 1 to 12), scores each game and
 * prints the number of games, the average and the high game.
 * bench/whole_process.py builds it and sets Kegwise's commands beside it.
 *
 *     reader_floor FILE
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "floor_games.h"

int main(int argc, char **argv) {
    if (argc != 2) {
        fputs("usage: reader_floor FILE\n", stderr);
        return 2;
    }
    struct floor_file file;
    if (floor_read(argv[1], &file) != 0) {
        perror(argv[1]);
        return 1;
    }
    long games = 0, total = 0, high = 0;
    const char *p = file.bytes, *end = file.bytes + file.size;
    struct floor_game game;
    while ((p = floor_next_game(p, end, &game)) != NULL) {
        floor_score(&game);
        games++;
        total += game.score[10];
        if (game.score[10] > high) high = game.score[10];
    }
    printf("%ld games, average %ld, high %ld\n", games, games ? total / games : 0, high);
    return 0;
}
