#include "config/first_run.h"

#include "config/config_screen.h"
#include "config/data_directory.h"
#include "state/settings.h"
#include "config/settings_file.h"
#include "files/player_name.h"
#include "platform/dos/environment.h"
#include "messages/messages.h"
#include "tui/draw.h"
#include "tui/keys.h"
#include "tui/screen.h"

namespace {

struct WelcomeLine {
    int col, row;
    const char* text;  // English, shown in the chosen language
};

constexpr WelcomeLine kWelcome[] = {
    {10, 5, N_("Thank you very much for using KWZ.  m(__)m")},
    {10, 7, N_("Before you start entering your scores, name on the next")},
    {10, 8, N_("screen the KWZ directory that is to hold the data files.")},
    {10, 9, N_("By default it is the directory that holds KWZ.EXE.")},
    {40, 14, N_("Press any key.")},
};

void show_welcome() {
    draw_raised_box(72, 64, 560, 256);
    for (const WelcomeLine& line : kWelcome) print_at(line.col, line.row, 1, "%s", tr(line.text));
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
    // The configuration screen is drawn over the screen before it, which
    // here is the first run's own: the work area is cleared for the next.
    fill_box(0, 16, 640, 368, settings.clr_bg);
    clear_area(0, 1, 80, 23);
}
