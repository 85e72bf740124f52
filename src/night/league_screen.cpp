/*
 * Shows a league's rules beside its teams and bowlers and edits them from the keyboard, one value
 * at a time. One cursor number runs through both lists, the rules first and then the team rows,
 * which are rebuilt from the league when needed. A loop takes a key, moves the cursor or asks for
 * a value, and passes the change as a function to the saving code, which may run it on the file's
 * league too. After an edit the cursor and scroll position are fitted to the rows again. The text
 * readers at the end leave the old value alone when the text is wrong.
 */
#include "night/league_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/league_file.h"
#include "game/ordering.h"
#include "league/week_change.h"
#include "night/league_edit.h"
#include "night/night_text.h"
#include "platform/dos/sjis.h"
#include "state/settings.h"
#include "text/field_text.h"
#include "tui/dialogs.h"
#include "tui/draw.h"
#include "tui/fkeys.h"
#include "tui/keys.h"
#include "tui/line_edit.h"
#include "tui/screen.h"

namespace {

// The left column is packed by row: nine rules on 3 to 11, team size on 13, the week count on 14,
// the season on 15 to 20 and the F6 prompt on 21. Another rule would push the rows below it into
// the season's.
constexpr int kRuleRow = 3;       // the first rule's row
constexpr int kValueCol = 24;     // the rules' values
constexpr int kTeamsCol = 40;     // the teams' column
constexpr int kTeamsTop = 2;      // the teams' first row
constexpr int kTeamRows = 21;     // rows 2..22
constexpr int kBookCol = 71;      // a bowler's book average
constexpr int kTeamNameCol = 43;  // a team's name
constexpr const char* kHint = "UP DOWN choose  RETURN change  TAB rules/teams  ESC leave";
constexpr int kSeasonRow = 15;      // the season's rows, with a season
constexpr int kWeekPromptRow = 21;  // F6's prompts
constexpr const char* kWeekHint = "CANCEL, POSITION, RESTORE, or the date it is bowled on (YYYY-MM-DD)";

// The order is shared by the cursor, the screen rows and `kRuleLabel`, and numbers are cast
// straight to this type. A new rule needs its label at the same place and `kRules` raised.
enum class Rule { Handicap, Cap, Absent, Vacancy, Points, Ties, MatchPoints, Games, Establish };
constexpr int kRules = 9;
constexpr const char* kRuleLabel[kRules] = {"Handicap",     "Handicap cap",       "Absent: average -",
                                            "Vacancy score", "Points game:series", "Ties",
                                            "Match points", "Games a night",      "Establish after"};

// One row of the teams: a team's, or one of its bowlers'.
struct TeamRow {
    // The number and name, not a pointer or an index, so the row can still be looked up after a
    // save has replaced the league.
    int team = 0;        // the team's number
    std::string bowler;  // empty: the team's own row
};

// The league and its stamp are the caller's own objects, so what a save changes here is what the
// caller holds when the screen closes.
struct Screen {
    League& league;
    std::string path;
    DosFileStamp& known;
    int cursor = 0;  // 0..kRules-1 a rule, then the rows of the teams
    int top = 0;     // the first row of the teams shown
    bool leave = false;
};

// Flattens the league to a team's row followed by its bowlers' rows, in league order. Two teams of
// three bowlers give 8 rows, the second team's own row at index 4.
std::vector<TeamRow> team_rows(const League& league) {
    std::vector<TeamRow> rows;
    for (const LeagueTeam& t : league.teams) {
        rows.push_back({t.number, {}});
        for (const LeagueBowler& b : t.bowlers) rows.push_back({t.number, b.name});
    }
    return rows;
}

int items(const Screen& s) { return kRules + static_cast<int>(team_rows(s.league).size()); }

// Gives a pointer for writing into the league passed in, null when no team has the number. It
// points into the team list, so it is for use at once and not across a save.
LeagueTeam* team_numbered(League& league, int number) {
    for (LeagueTeam& t : league.teams)
        if (t.number == number) return &t;
    return nullptr;
}

LeagueBowler* bowler_named(League& league, int team, const std::string& name) {
    LeagueTeam* t = team_numbered(league, team);
    if (!t) return nullptr;
    for (LeagueBowler& b : t->bowlers)
        if (b.name == name) return &b;
    return nullptr;
}

// For the rules typed as a line, the text shown here is in the form their readers accept, so what
// is on the screen can be typed back.
std::string rule_value(const LeagueRules& r, Rule rule) {
    switch (rule) {
    case Rule::Handicap: return handicap_text(r.handicap);
    case Rule::Cap: return cap_text(r.handicap);
    case Rule::Absent: return std::to_string(r.absent_minus);
    case Rule::Vacancy: return std::to_string(r.vacancy_score);
    case Rule::Points: return points_rule_text(r.team_points);
    case Rule::Ties: return r.ties == TieRule::Split ? "SPLIT" : "NONE";
    case Rule::MatchPoints: return match_points_text(r.match_points);
    case Rule::Games: return std::to_string(r.games);
    case Rule::Establish: return std::to_string(r.establish);
    }
    return {};
}

// The item must be a team row inside the window. With `top` 5, item 16 is row 7 of the list, two
// below the top, and lands on screen row 4.
int team_row_on_screen(const Screen& s, int item) { return kTeamsTop + (item - kRules - s.top); }

// ---- drawing ----

// Week numbers as "3 9 12", cut to the value's 16 cells ("3 9 12 .." when more).
std::string weeks_text(const std::vector<int>& weeks) {
    std::string out;
    for (int w : weeks) {
        const std::string next = (out.empty() ? "" : " ") + std::to_string(w);
        // 13 cells of weeks leave room for the 3 of " ..". Weeks 3 9 12 15 18 21 reach 12 cells at
        // 18; " 21" would make 15, so the text ends as "3 9 12 15 18 ..".
        if (out.size() + next.size() > 13) return out + " ..";
        out += next;
    }
    return out.empty() ? "-" : out;
}

void draw_season(const LeagueSeason& season) {
    if (season.weeks <= 0) return;
    std::vector<int> moved;
    for (const MovedWeek& m : season.moved) moved.push_back(m.week);
    char first[16];
    std::snprintf(first, sizeof first, "%04d-%02d-%02d", season.year, season.month, season.day);
    const std::string values[] = {std::to_string(season.weeks), first, std::to_string(season.gap_days),
                                  weeks_text(season.cancelled), weeks_text(moved), weeks_text(season.position)};
    // Paired with `values` by position; both must keep six entries in the same order for the loop
    // below.
    const char* labels[] = {"Season weeks", "First week", "Days between", "Cancelled", "Moved", "Position rounds"};
    for (int k = 0; k < 6; ++k) {
        print_at(1, kSeasonRow + k, settings.clr_fg, "%s", labels[k]);
        print_at(kValueCol, kSeasonRow + k, settings.clr_fg, "%s", values[k].c_str());
    }
}

void draw_rules(const Screen& s) {
    clear_area(0, 1, kTeamsCol, 23);
    print_at(0, 1, settings.clr_fg, "League %s", cut_cells(s.league.name, 32).c_str());
    for (int k = 0; k < kRules; ++k) {
        print_at(1, kRuleRow + k, settings.clr_fg, "%s", kRuleLabel[k]);
        print_at(kValueCol, kRuleRow + k, settings.clr_fg, "%s", rule_value(s.league.rules, static_cast<Rule>(k)).c_str());
    }
    print_at(1, kRuleRow + kRules + 1, settings.clr_fg, "Team size");
    print_at(kValueCol, kRuleRow + kRules + 1, settings.clr_fg, "%d", s.league.rules.team_size);
    print_at(1, kRuleRow + kRules + 2, settings.clr_fg, "Weeks");
    print_at(kValueCol, kRuleRow + kRules + 2, settings.clr_fg, "%d", static_cast<int>(s.league.weeks.size()));
    draw_season(s.league.season);
}

void draw_team_row(const Screen& s, const TeamRow& r, int row) {
    const LeagueTeam* t = find_team(s.league, r.team);
    if (!t) return;
    if (r.bowler.empty()) {
        print_at(kTeamsCol, row, settings.clr_fg, "%2d %s", t->number, cut_cells(t->name, 24).c_str());
        return;
    }
    const LeagueBowler* b = find_bowler(*t, r.bowler);
    if (!b) return;
    // Three cells wide like the "%3d" that replaces it, so a bowler without a book average keeps
    // the column straight.
    char book[8] = "  -";
    if (b->book) std::snprintf(book, sizeof book, "%3d", *b->book);
    char name[32];
    std::snprintf(name, sizeof name, "%-16s", cut_cells(b->name, 16).c_str());
    print_at(kTeamsCol + 3, row, settings.clr_fg, "%d %s %-8.8s %s", b->place, name,
             b->player.empty() ? "-" : b->player.c_str(), book);
}

void draw_teams(const Screen& s) {
    clear_area(kTeamsCol, 1, 80, 23);
    print_at(kTeamsCol, 1, settings.clr_fg, "No Team / Bowler");
    print_at(kTeamsCol + 22, 1, settings.clr_fg, "Player");
    print_at(kBookCol, 1, settings.clr_fg, "Book");
    // Only the window from `top` is drawn, and the loop also stops at the end of the list, which
    // leaves the cleared rows below a short list blank.
    const std::vector<TeamRow> rows = team_rows(s.league);
    for (int k = 0; k < kTeamRows && s.top + k < static_cast<int>(rows.size()); ++k)
        draw_team_row(s, rows[static_cast<std::size_t>(s.top + k)], kTeamsTop + k);
}

// Places the highlight from the present cursor and `top`, so it must be turned off before either
// changes, or the old row would stay lit.
void draw_cursor(const Screen& s, int on) {
    if (s.cursor < kRules) highlight_area(0, kRuleRow + s.cursor, kTeamsCol - 1, 1, on);
    else highlight_area(kTeamsCol, team_row_on_screen(s, s.cursor), 40, 1, on);
}

void draw_screen(const Screen& s) {
    draw_rules(s);
    draw_teams(s);
    draw_cursor(s, 1);
}

void set_league_keys(const League& league) {
    for (int k = 1; k <= 10; ++k) set_fkey_label(k, nullptr);
    set_fkey_label(5, "5 Change");
    // The label appears only with a season; `change_week` makes the same test, so the unlabelled
    // key does nothing.
    if (league.season.weeks > 0) set_fkey_label(6, "6 Week  ");
    set_fkey_label(10, "10 Quit ");
}

// ---- changing ----

// Makes the change and saves it; the screen then shows the league as saved.
void save(Screen& s, const std::function<bool(League&)>& change) {
    // `change` can run twice, on this league and on the one on disk. The callers therefore capture
    // plain values and look up teams and bowlers inside the function, as pointers into one league
    // would miss the other.
    std::string failure;
    if (change_league(s.path.c_str(), s.league, s.known, change, failure)) show_message("saved");
    else show_message("not saved : %s (%s)", s.path.c_str(), utf8_to_sjis(failure).c_str());
}

// A number rule with the number prompt at its value.
void change_number(Screen& s, Rule rule, int& (*field)(LeagueRules&), int lowest, int highest) {
    const int row = kRuleRow + static_cast<int>(rule);
    std::int16_t value = static_cast<std::int16_t>(field(s.league.rules));
    clear_area(kValueCol, row, kValueCol + 8, row + 1);
    ask_short(kValueCol, row, 3, value, static_cast<std::int16_t>(lowest), static_cast<std::int16_t>(highest));
    // ESC returns before anything is saved; the caller's redraw then puts the old value back over
    // the prompt.
    if (last_key() == kKeyEsc) return;
    const int v = value;
    // Games already bowled set a floor: with a score in game 4, a limit of 3 is refused here with
    // a message that names the 4.
    if (rule == Rule::Games) {
        const int used = games_in_use(s.league);
        if (v < used) {
            show_message("games up to %d are in : %d games a night at least", used, used);
            return;
        }
        save(s, [v](League& l) {
            // Tested again on the league being changed, since the one on disk may hold later games
            // than this screen has seen.
            if (v < games_in_use(l)) return false;
            l.rules.games = v;
            return true;
        });
        return;
    }
    save(s, [v, field](League& l) {
        field(l.rules) = v;
        return true;
    });
}

// A rule typed as a line at its value (upper case or lower); `read` takes
// the text into the rules.
void change_line(Screen& s, Rule rule, bool (*read)(const std::string&, LeagueRules&), const char* hint) {
    const int row = kRuleRow + static_cast<int>(rule);
    // The field starts blank: the rule is typed anew (ESC keeps it).
    char text[16] = {};
    pad_field(text, 8);
    show_message("%s", hint);
    edit_field(kValueCol, row, text);
    if (last_key() == kKeyEsc) return;
    std::string typed = trim_right(text);
    // The readers compare with upper-case words, so "scratch" has to become "SCRATCH" first.
    for (char& c : typed) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // Read into a copy first, so that a mistyped rule is reported with its hint and never reaches
    // the save.
    LeagueRules probe = s.league.rules;
    if (!read(typed, probe)) {
        show_message("not a rule : %s (%s)", typed.c_str(), hint);
        return;
    }
    save(s, [read, typed](League& l) { return read(typed, l.rules); });
}

void change_rule(Screen& s) {
    // Valid only while the cursor is below `kRules`, which `command` checks before calling.
    const Rule rule = static_cast<Rule>(s.cursor);
    switch (rule) {
    case Rule::Handicap:
        change_line(s, rule, [](const std::string& t, LeagueRules& r) { return read_handicap_text(t, r.handicap); },
                    "SCRATCH or BASIS:PERCENT (0 to 300, 0 to 100)");
        break;
    case Rule::Cap:
        change_line(s, rule, [](const std::string& t, LeagueRules& r) { return read_cap_text(t, r.handicap); },
                    "NONE or the most handicap a game (0 to 300)");
        break;
    case Rule::Points:
        change_line(s, rule, [](const std::string& t, LeagueRules& r) { return read_points_rule_text(t, r.team_points); },
                    "GAME:SERIES (0 to 99 each)");
        break;
    case Rule::MatchPoints:
        change_line(s, rule, [](const std::string& t, LeagueRules& r) { return read_match_points_text(t, r.match_points); },
                    "NONE or GAME:SERIES (0 to 99 each)");
        break;
    case Rule::Ties: {
        // The new value is settled before the save. Flipping inside the function would turn the
        // disk's league back if another program had already made the same change.
        const TieRule next = s.league.rules.ties == TieRule::Split ? TieRule::None : TieRule::Split;
        save(s, [next](League& l) {
            l.rules.ties = next;
            return true;
        });
        break;
    }
    case Rule::Absent: change_number(s, rule, [](LeagueRules& r) -> int& { return r.absent_minus; }, 0, kMaxScore); break;
    case Rule::Vacancy: change_number(s, rule, [](LeagueRules& r) -> int& { return r.vacancy_score; }, 0, kMaxScore); break;
    case Rule::Games: change_number(s, rule, [](LeagueRules& r) -> int& { return r.games; }, 1, kMaxNightGames); break;
    case Rule::Establish: change_number(s, rule, [](LeagueRules& r) -> int& { return r.establish; }, 1, 99); break;
    }
}

void change_team_row(Screen& s) {
    const std::vector<TeamRow> rows = team_rows(s.league);
    // A copy, with its number and name, which stays good after the save changes the league that
    // the rows were built from.
    const TeamRow r = rows[static_cast<std::size_t>(s.cursor - kRules)];
    const int row = team_row_on_screen(s, s.cursor);
    if (r.bowler.empty()) {
        // Found without a null test because the row was just built from this same league.
        const LeagueTeam* t = find_team(s.league, r.team);
        char name[kMaxTeamNameBytes + 1] = {};
        std::snprintf(name, sizeof name, "%s", utf8_to_sjis(t->name).c_str());
        pad_field(name, kMaxTeamNameBytes);
        clear_area(kTeamNameCol, row, 80, row + 1);
        edit_field(kTeamNameCol, row, name);
        if (last_key() == kKeyEsc) return;
        // Names are held as UTF-8 but edited as Shift-JIS, so the text is converted both ways, and
        // the length is checked on the UTF-8 form that will be stored.
        const std::string utf8 = sjis_to_utf8(trim_right(name));
        if (!league_name_fits(utf8, kMaxTeamNameBytes)) {
            show_message("Illegal name");
            return;
        }
        const int number = r.team;
        save(s, [number, utf8](League& l) {
            LeagueTeam* team = team_numbered(l, number);
            // The league on disk may no longer have this team; refusing here makes the save report
            // a failure instead of writing to nothing.
            if (!team) return false;
            team->name = utf8;
            return true;
        });
        return;
    }
    const LeagueBowler* b = bowler_named(s.league, r.team, r.bowler);
    // A bowler without a book average is offered 150 as a starting value. Accepting the prompt
    // stores it, while ESC leaves the average unset.
    std::int16_t book = static_cast<std::int16_t>(b->book.value_or(150));
    show_message("Book average :");
    ask_short(kBookCol, row, 3, book, 0, kMaxScore);
    if (last_key() == kKeyEsc) return;
    const int v = book, team = r.team;
    const std::string name = r.bowler;
    save(s, [v, team, name](League& l) {
        LeagueBowler* bowler = bowler_named(l, team, name);
        if (!bowler) return false;
        bowler->book = v;
        return true;
    });
}

// What a week's change is typed as: CANCEL, POSITION, RESTORE (or their
// first letters), or the date the week moves to.
bool read_week_change(const std::string& typed, WeekChangeAsk& ask) {
    // The words are matched in upper case only, so the caller raises the letters first.
    if (typed == "CANCEL" || typed == "C") ask.change = WeekChange::Cancel;
    else if (typed == "POSITION" || typed == "P") ask.change = WeekChange::Position;
    else if (typed == "RESTORE" || typed == "R") ask.change = WeekChange::Restore;
    else {
        // The length, the dashes and `n` at 10 make the date fill the whole text, and the day is
        // checked against its month, so 2023-02-29 is refused.
        int y = 0, m = 0, d = 0, n = 0;
        if (typed.size() != 10 || typed[4] != '-' || typed[7] != '-' ||
            std::sscanf(typed.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &n) != 3 || n != 10 || y < 1980 || y > 2099 || m < 1 ||
            m > 12 || d < 1 || d > days_in_month(y, m))
            return false;
        // `sscanf` takes blanks and signs as part of a number: "2024-+5-01" passes the tests above
        // with month 5 and is stopped here by its plus sign.
        for (char c : typed)
            if (c != '-' && (c < '0' || c > '9')) return false;
        ask.change = WeekChange::Move;
        ask.year = y;
        ask.month = m;
        ask.day = d;
    }
    return true;
}

// F6: a week of the season cancelled, moved, made a position round or
// restored, asked on the prompt row and saved at once.
void change_week(Screen& s) {
    const LeagueSeason& season = s.league.season;
    if (season.weeks <= 0) return;
    clear_area(0, kWeekPromptRow, kTeamsCol, kWeekPromptRow + 1);
    print_at(1, kWeekPromptRow, settings.clr_fg, "Change week");
    // Offers the week after the last one held, kept inside the season: with week 7 held of 30 it
    // is 8, with week 30 held it stays 30, and with none held it is 1.
    const int next = s.league.weeks.empty() ? 1 : s.league.weeks.back().number + 1;
    std::int16_t week = static_cast<std::int16_t>(std::clamp(next, 1, season.weeks));
    show_message("Week of the season (1 to %d) :", season.weeks);
    ask_short(kValueCol - 4, kWeekPromptRow, 3, week, 1, static_cast<std::int16_t>(season.weeks));
    if (last_key() == kKeyEsc) return;
    char text[16] = {};
    pad_field(text, 10);
    show_message("%s", kWeekHint);
    edit_field(kValueCol, kWeekPromptRow, text);
    if (last_key() == kKeyEsc) return;
    std::string typed = trim_right(text);
    for (char& c : typed) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    WeekChangeAsk ask;
    ask.week = week;
    if (!read_week_change(typed, ask)) {
        show_message("not a change : %s (CANCEL, POSITION, RESTORE or YYYY-MM-DD)", typed.c_str());
        return;
    }
    // A trial on a copy gives the reason for a refusal before the file is touched, and its `done`
    // text is the one shown after the save.
    League probe = s.league;
    std::string done, why;
    if (!change_season_week(probe, ask, done, why)) {
        show_message("%s", why.c_str());
        return;
    }
    // Filled when the change is refused during the save, as by a league another program has
    // altered since. That reason is shown ahead of the general failure text. Capturing it by
    // reference works because the function is called only inside `change_league`.
    std::string late_why, failure;
    const auto change = [ask, &late_why](League& l) {
        std::string ignored;
        return change_season_week(l, ask, ignored, late_why);
    };
    if (change_league(s.path.c_str(), s.league, s.known, change, failure)) show_message("saved : %s", done.c_str());
    else if (!late_why.empty()) show_message("not saved : %s", late_why.c_str());
    else show_message("not saved : %s (%s)", s.path.c_str(), utf8_to_sjis(failure).c_str());
}

// ---- the cursor ----

void move_to(Screen& s, int item) {
    // Out-of-range targets are pulled to the first or last item, so the key handling can add or
    // subtract without checking.
    item = std::clamp(item, 0, items(s) - 1);
    draw_cursor(s, 0);
    s.cursor = item;
    if (item >= kRules) {
        const int k = item - kRules;
        // Scrolls by the least that brings row `k` into the window of 21. From `top` 0, row 21
        // gives 1; from `top` 10, row 3 gives 3. A row already in view leaves it alone.
        const int top = std::clamp(s.top, k - kTeamRows + 1, k);
        if (top != s.top) {
            s.top = top;
            draw_teams(s);
        }
    }
}

void command(Screen& s) {
    draw_cursor(s, 1);
    const KeyCode key = wait_key();
    // The hint replaces the last message only once a key has come, so a result such as "saved"
    // stays readable until then.
    show_message("%s", kHint);
    switch (key) {
    case kKeyUp: move_to(s, s.cursor - 1); break;
    case kKeyDown: move_to(s, s.cursor + 1); break;
    case kKeyRollUp: if (s.cursor >= kRules) move_to(s, s.cursor + kTeamRows); break;
    // Paging back stops at the first team row instead of running on into the rules; paging forward
    // is stopped at the last row by `move_to`.
    case kKeyRollDown: if (s.cursor >= kRules) move_to(s, std::max(kRules, s.cursor - kTeamRows)); break;
    // Going to the rules leaves `top` as it was, so TAB returns to the first team row in view.
    // With no teams the target is clamped to the last rule.
    case kKeyTab: move_to(s, s.cursor < kRules ? kRules + s.top : 0); break;
    case kKeyReturn: case key_fn(5):
        draw_cursor(s, 0);
        if (s.cursor < kRules) change_rule(s);
        else change_team_row(s);
        // (a save may have read the league again: the rows may be others now)
        s.top = std::clamp(s.top, 0, std::max(0, items(s) - kRules - 1));
        // The cursor and `top` are both held to the same last row, so the cursor stays inside the
        // window when the list has shrunk; with no rows left it falls on the last rule.
        s.cursor = std::min(s.cursor, items(s) - 1);
        draw_screen(s);
        break;
    case key_fn(6):
        draw_cursor(s, 0);
        change_week(s);
        // A week change can also bring in the league as another program saved it, with fewer teams
        // or bowlers, so the same fitting is needed here.
        s.top = std::clamp(s.top, 0, std::max(0, items(s) - kRules - 1));
        s.cursor = std::min(s.cursor, items(s) - 1);
        draw_screen(s);
        break;
    case kKeyEsc: case key_fn(10): case 'q': case 'Q': s.leave = true; break;
    default: break;
    }
}

// "A:B" of two whole numbers in their bounds.
bool read_pair(const std::string& text, int high_a, int high_b, int& a, int& b) {
    const std::size_t colon = text.find(':');
    // Each side must have one to three digits, which also keeps the sums far from overflow.
    // "220:90" has its colon at 3 and passes; "80:" and "1000:5" do not.
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() || colon > 3 || text.size() - colon > 4)
        return false;
    int v[2] = {0, 0};
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (k == colon) continue;
        if (text[k] < '0' || text[k] > '9') return false;
        // The comparison gives 0 before the colon and 1 after it, choosing which number the digit
        // joins. A second colon is not skipped and fails the digit test.
        int& n = v[k > colon];
        n = 10 * n + (text[k] - '0');
    }
    if (v[0] > high_a || v[1] > high_b) return false;
    // Written only after both numbers pass, so callers can hand in live fields and keep them on a
    // failure.
    a = v[0];
    b = v[1];
    return true;
}

bool read_whole(const std::string& text, int high, int& value) {
    // Three digits at most, so the value cannot pass 999 before it is compared with `high`.
    if (text.empty() || text.size() > 3) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = 10 * v + (c - '0');
    }
    if (v > high) return false;
    value = v;
    return true;
}

}  // namespace

std::string handicap_text(const LeagueHandicap& h) {
    return h.on ? std::to_string(h.basis) + ":" + std::to_string(h.percent) : "SCRATCH";
}

bool read_handicap_text(const std::string& text, LeagueHandicap& h) {
    // Only the switch is cleared; the basis, percent and cap keep their values while the handicap
    // is off.
    if (text == "SCRATCH") {
        h.on = false;
        return true;
    }
    int basis = 0, percent = 0;
    if (!read_pair(text, kMaxScore, 100, basis, percent)) return false;
    h.on = true;
    h.basis = basis;
    h.percent = percent;
    return true;
}

std::string cap_text(const LeagueHandicap& h) { return h.cap ? std::to_string(*h.cap) : "NONE"; }

// "NONE" removes the cap, while "0" sets a cap of zero; the two are kept apart by whether the
// optional holds a value.
bool read_cap_text(const std::string& text, LeagueHandicap& h) {
    if (text == "NONE") {
        h.cap.reset();
        return true;
    }
    int cap = 0;
    if (!read_whole(text, kMaxScore, cap)) return false;
    h.cap = cap;
    return true;
}

std::string points_rule_text(const PointsRule& p) { return std::to_string(p.game) + ":" + std::to_string(p.series); }

bool read_points_rule_text(const std::string& text, PointsRule& p) { return read_pair(text, 99, 99, p.game, p.series); }

std::string match_points_text(const std::optional<PointsRule>& p) { return p ? points_rule_text(*p) : "NONE"; }

bool read_match_points_text(const std::string& text, std::optional<PointsRule>& p) {
    if (text == "NONE") {
        p.reset();
        return true;
    }
    // Read into a local pair first, so a bad text neither creates match points where there were
    // none nor alters those in force.
    PointsRule r;
    if (!read_points_rule_text(text, r)) return false;
    p = r;
    return true;
}

void league_screen(League& league, const std::string& path, DosFileStamp& known) {
    // Edits are saved as they are made, so leaving the loop has nothing to write; only the key
    // labels are cleared.
    Screen s{league, path, known};
    set_league_keys(league);
    fill_box(0, 16, 640, 368, settings.clr_bg);
    clear_area(0, 1, 80, 23);
    draw_screen(s);
    show_message("%s", kHint);
    while (!s.leave) command(s);
    for (int k = 1; k <= 10; ++k) set_fkey_label(k, nullptr);
}
