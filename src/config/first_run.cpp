#include "config/first_run.h"

#include "config/config_screen.h"
#include "config/data_directory.h"
#include "state/settings.h"
#include "config/settings_file.h"
#include "files/player_name.h"
#include "platform/dos/environment.h"
#include "tui/draw.h"
#include "tui/keys.h"
#include "tui/screen.h"

namespace {

struct WelcomeLine {
    int col, row;
    const char* text;  // Shift-JIS
};

// Thanks for using the program; name on the next screen the directory that
// holds the data files; by default it is the program's directory; press any key.
constexpr WelcomeLine kWelcome[] = {
    {10, 5,
     "\x82j\x82v\x82y\x82\xf0\x82\xb2\x97\x98\x97p\x92\xb8\x82\xab\x81" "A\x82\xdc\x82\xb1\x82\xc6\x82\xc9\x82\xa0"
     "\x82\xe8\x82\xaa\x82\xc6\x82\xa4\x82\xb2\x82\xb4\x82\xa2\x82\xdc\x82\xb7m(__)m\x81" "B"},
    {10, 7,
     "\x8e\xc0\x8d\xdb\x82\xcc\x83X\x83R\x83" "A\x93\xfc\x97\xcd\x82\xf0\x8en\x82\xdf\x82\xe9\x91O\x82\xc9\x81" "A"
     "\x8e\x9f\x82\xcc\x89\xe6\x96\xca\x82\xc5\x83" "f\x81[\x83^\x83t\x83@\x83" "C\x83\x8b\x82\xf0\x92u\x82\xad"},
    {10, 8,
     " KWZ \x83" "f\x83" "B\x83\x8c\x83N\x83g\x83\x8a\x81[\x82\xf0\x8ew\x92\xe8\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3"
     "\x82\xa2\x81" "B"},
    {10, 9,
     "\x83" "f\x83t\x83H\x83\x8b\x83g\x82\xc5\x82\xcd\x81" "AKWZ.EXE \x82\xcc\x82\xa0\x82\xe9\x83" "f\x83" "B\x83\x8c"
     "\x83N\x83g\x83\x8a\x81[\x82\xc9\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81" "B"},
    {40, 14, "\x89\xbd\x82\xa9\x83L\x81[\x82\xf0\x89\x9f\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81" "B"},
};

void show_welcome() {
    draw_raised_box(72, 64, 560, 256);
    for (const WelcomeLine& line : kWelcome) print_at(line.col, line.row, 1, "%s", line.text);
    wait_key();
    fill_box(0, 16, 640, 368, settings.clr_bg);
    clear_area(0, 1, 80, 23);
}

}  // namespace

void run_first_run() {
    first_run_defaults(dos_program_path());
    if (!screen_is_up()) return;
    show_welcome();
    do {
        show_message("You must set DATADIR");
        config_screen();
    } while (is_empty_name(settings.datadir) || !data_directory_usable(settings.datadir));
}
