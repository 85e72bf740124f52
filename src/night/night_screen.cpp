#include "night/night_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "entry/ball_entry.h"
#include "entry/pin_entry.h"
#include "entry/tenth_frame.h"
#include "files/league_file.h"
#include "game/current_games.h"
#include "game/date_stamp.h"
#include "game/game_key.h"
#include "game/scoring.h"
#include "league/night_figures.h"
#include "league/night_order.h"
#include "league/season.h"
#include "league/week_change.h"
#include "night/night_post.h"
#include "night/night_text.h"
#include "pins/leaves.h"
#include "platform/dos/sjis.h"
#include "state/own_settings.h"
#include "state/settings.h"
#include "tui/dialogs.h"
#include "tui/draw.h"
#include "tui/fkeys.h"
#include "tui/keys.h"
#include "text/field_text.h"
#include "tui/line_edit.h"
#include "tui/screen.h"
#include "view/game_list.h"
#include "view/list_cursor.h"

namespace {

constexpr int kFirstRow = 2;
constexpr int kTotalsRow = 22;
constexpr const char* kBallsHint = "balls: as on the game screen  TAB commands  ROLL game  ESC leave";

struct Night {
    League& league;
    std::string path;
    DosFileStamp known;  // the league file as read or last written
    std::size_t week = 0;
    std::size_t match = 0;
    int game = 0;        // the game shown, 0..games-1
    int place = 0;       // the cursor's place, 0..2 x team_size - 1
    int frame = 1;       // the cursor's frame, 1..10
    bool balls = false;  // the ball prompts run (else the commands)
    bool leave = false;
};

LeagueWeek& week_of(Night& n) { return n.league.weeks[n.week]; }
const LeagueMatch& match_of(Night& n) { return week_of(n).matches[n.match]; }
int places_of(const Night& n) { return 2 * n.league.rules.team_size; }
NightPlace* place_at(Night& n, int k) { return match_place(n.league, week_of(n), match_of(n), k); }
int mark_row(int k) { return kFirstRow + 2 * k; }

// The records of the game shown into the current games (slot k: place k's).
void load_records(Night& n) {
    GameList& list = current_game_list();
    for (int k = 0; k < places_of(n); ++k) {
        GameRecord& r = *list.slot[k];
        const NightPlace* p = place_at(n, k);
        r = p && p->games[n.game].kind == NightGame::Kind::Balls ? p->games[n.game].balls : GameRecord{};
        score_record(r);
    }
}

// ---- drawing ----

void draw_frame_grid(int places) {
    fill_box(0, 16, 640, 368, settings.clr_bg);
    const int bottom = 32 + 32 * places;
    draw_raised_box(0, 16, 640, bottom);
    for (int j = 0; j < places; ++j) draw_groove(0, 32 * j + 31, 640, 32 * j + 31);
    draw_groove(0, 32 + 16 * places - 1, 640, 32 + 16 * places - 1);
    for (int i = 0; i < 10; ++i) draw_groove(56 + 48 * i, 16, 56 + 48 * i, bottom);
    draw_groove(560, 16, 560, bottom);
}

void draw_header(Night& n) {
    clear_area(0, 1, 80, 2);
    print_at(0, 1, settings.clr_fg, "Game%d", n.game + 1);
    for (int k = 1; k <= 10; ++k) print_at(6 * k + 3, 1, settings.clr_fg, "%2d", k);
    print_at(71, 1, settings.clr_fg, "Hdc Ser");
}

// The marks and running scores of place k's balls, as the game list draws a row.
void draw_balls(int k, int frames) {
    const int row = mark_row(k);
    score_game(k);
    const bool scores = frames > 9 || frames == 0 || (!is_strike(k, frames) && !is_spare(k, frames));
    for (int f = 1; f <= 9 && f <= frames + 1; ++f) {
        if (f > frames && first_ball(k, f) == 0 && second_ball(k, f) == 0) break;
        draw_ball_marks(k, f, 6 * f + 1, 2);
        if (f <= frames && scores) print_at(6 * f + 4, row + 1, settings.clr_fg, "%3d", frame_score(k, f));
    }
    if (frames >= 9) {
        draw_ball_marks(k, 10, 61, 2);
        if (is_spare(k, 10)) {
            draw_ball_marks(k, 11, 67, 1);
        } else if (is_strike(k, 10)) {
            if (is_strike(k, 11)) {
                draw_ball_marks(k, 11, 64, 1);
                draw_ball_marks(k, 12, 67, 1);
            } else {
                draw_ball_marks(k, 11, 64, 2);
            }
        }
        if (frames >= 10) print_at(64, row + 1, settings.clr_every_ave, "%3d", frame_score(k, 10));
    }
}

void draw_place(Night& n, const MatchFigures& m, int k) {
    const int row = mark_row(k);
    clear_area(0, row, 80, row + 2);
    const NightPlace* p = place_at(n, k);
    if (!p) return;
    const PlaceFigures& f = m.places[static_cast<std::size_t>(k)];
    const char* letters = "  a v s";  // present, absent, vacancy, sub
    const int status = static_cast<int>(p->status);
    print_at(0, row, settings.clr_fg, "%s", cut_cells(p->status == PlaceStatus::Vacancy ? "vacancy" : p->bowler, 7).c_str());
    char average[8] = "  -";
    if (f.average) std::snprintf(average, sizeof average, "%3d", *f.average);
    print_at(0, row + 1, settings.clr_fg, "%c%c%s", letters[2 * status], f.first_night ? 'n' : ' ', average);
    const NightGame& g = p->games[n.game];
    if (p->status == PlaceStatus::Absent || p->status == PlaceStatus::Vacancy) {
        if (p->status == PlaceStatus::Absent) print_at(8, row, settings.clr_fg, "absent: %d a game", f.scores[n.game]);
        else print_at(8, row, settings.clr_fg, "vacancy: %d a game", f.scores[n.game]);
        print_at(64, row + 1, settings.clr_every_ave, "%3d", f.scores[n.game]);
    } else if (g.kind == NightGame::Kind::Score) {
        print_at(8, row, settings.clr_fg, "score from the sheet");
        print_at(64, row + 1, settings.clr_every_ave, "%3d", g.score);
    } else if (g.kind == NightGame::Kind::Balls) {
        draw_balls(k, g.frames);
    }
    print_at(71, row, settings.clr_fg, "%3d %4d", f.handicap, f.scores[n.game] + f.handicap);
    std::int32_t series = 0;
    for (int game = 0; game < n.league.rules.games; ++game) series += f.scores[game];
    print_at(71, row + 1, settings.clr_fg, "%4d", static_cast<int>(series));
}

void draw_totals(Night& n, const MatchFigures& m) {
    clear_area(0, kTotalsRow, 80, kTotalsRow + 1);
    for (int side = 0; side < 2; ++side) {
        const TeamFigures& t = m.teams[side];
        const TeamGameFigures& g = t.games[n.game];
        char text[64];
        // The bye bowls nothing: its side shows the word, no totals.
        if (t.number == kByeTeam) std::snprintf(text, sizeof text, "%s", cut_cells(t.name, 6).c_str());
        else std::snprintf(text, sizeof text, "%-6s %3d+%3d=%4d S%5d P%s", cut_cells(t.name, 6).c_str(),
                      static_cast<int>(g.scratch), static_cast<int>(g.handicap), static_cast<int>(g.total),
                      static_cast<int>(t.series.total), utf8_to_sjis(points_text(t.won, false)).c_str());
        print_at(side * 40, kTotalsRow, settings.clr_fg, "%s", text);
        // The match's lane pair between the two teams' totals, where it fits.
        const LeagueMatch& match = match_of(n);
        if (side == 0 && match.lane_pair > 0) {
            char lanes[16];
            std::snprintf(lanes, sizeof lanes, "L%d-%d", 2 * match.lane_pair - 1, 2 * match.lane_pair);
            const int at = 39 - static_cast<int>(std::strlen(lanes));
            if (at > static_cast<int>(std::strlen(text))) print_at(at, kTotalsRow, settings.clr_fg, "%s", lanes);
        }
    }
}

void draw_cursor(Night& n, int on) { highlight_area(0, mark_row(n.place), 7, 1, on); }

void draw_night(Night& n) {
    const MatchFigures m = figure_match(n.league, n.week, match_of(n));
    load_records(n);
    draw_header(n);
    for (int k = 0; k < places_of(n); ++k) draw_place(n, m, k);
    draw_totals(n, m);
    draw_cursor(n, 1);
}

void set_night_keys() {
    for (int k = 1; k <= 10; ++k) set_fkey_label(k, nullptr);
    set_fkey_label(1, "1 Status");
    set_fkey_label(2, "2 Score ");
    set_fkey_label(3, "3 Match ");
    set_fkey_label(5, "5 Balls ");
    set_fkey_label(10, "10 Quit ");
}

// ---- saving ----

// This night's match of `mine` into the league another program saved
// meanwhile: the week (made when the file has none of its number), the
// match, and the places of its two teams; the rest as the file has it.
void merge_night(const Night& n, const League& mine, League& disk) {
    const LeagueWeek& w = mine.weeks[n.week];
    const LeagueMatch& m = w.matches[n.match];
    auto at = std::find_if(disk.weeks.begin(), disk.weeks.end(), [&w](const LeagueWeek& d) { return d.number >= w.number; });
    if (at == disk.weeks.end() || at->number != w.number) {
        disk.weeks.insert(at, w);
        return;
    }
    const auto ours = [&m](int team) { return team == m.team_a || team == m.team_b; };
    std::erase_if(at->matches, [&](const LeagueMatch& d) { return ours(d.team_a) || ours(d.team_b); });
    at->matches.push_back(m);
    std::erase_if(at->places, [&](const NightPlace& p) { return ours(p.team); });
    for (const NightPlace& p : w.places)
        if (ours(p.team)) at->places.push_back(p);
    // A week paired anew (a position round after an earlier week's scores
    // changed) keeps all its matches: those of mine whose teams the file's
    // week no longer pairs come too, with places for teams that have none.
    const auto paired = [&at](int team) {
        return std::any_of(at->matches.begin(), at->matches.end(),
                           [team](const LeagueMatch& d) { return d.team_a == team || d.team_b == team; });
    };
    for (const LeagueMatch& other : w.matches)
        if (!paired(other.team_a) && (other.team_b == kByeTeam || !paired(other.team_b))) {
            at->matches.push_back(other);
            for (const NightPlace& p : w.places)
                if ((p.team == other.team_a || p.team == other.team_b) && !find_place(*at, p.team, p.place))
                    at->places.push_back(p);
        }
    std::stable_sort(at->places.begin(), at->places.end(), [](const NightPlace& a, const NightPlace& b) {
        return a.team != b.team ? a.team < b.team : a.place < b.place;
    });
}

void save_league(Night& n) {
    const int number = week_of(n).number;
    const LeagueMatch match = match_of(n);
    std::string failure;
    const auto merge = [&n](const League& mine, League& disk) { merge_night(n, mine, disk); };
    if (!save_league_change(n.path.c_str(), n.league, n.known, merge, failure)) {
        show_message("not saved : %s (%s)", n.path.c_str(), utf8_to_sjis(failure).c_str());
        return;
    }
    // The league may be the file's now, another program's weeks in it: the
    // night's week and match found again.
    for (std::size_t w = 0; w < n.league.weeks.size(); ++w)
        if (n.league.weeks[w].number == number) n.week = w;
    const std::vector<LeagueMatch>& matches = week_of(n).matches;
    for (std::size_t m = 0; m < matches.size(); ++m)
        if (matches[m].team_a == match.team_a && matches[m].team_b == match.team_b) n.match = m;
}

// Every complete ball-by-ball game of the match that is not in its
// player's file yet goes there.
void post_pending(Night& n) {
    for (int k = 0; k < places_of(n); ++k) {
        NightPlace* p = place_at(n, k);
        if (!p) continue;
        for (int g = 0; g < n.league.rules.games; ++g) {
            NightGame& game = p->games[g];
            if (game.kind != NightGame::Kind::Balls || game.frames < 10 || game.posted) continue;
            std::string message;
            const PostResult r = post_night_game(n.league, week_of(n), *p, g, nullptr, message);
            if (r == PostResult::Posted) game.posted = true;
            if (r != PostResult::NoPlayer) show_message("%s", message.c_str());
        }
    }
}

// Place k's record back into the league after a ball; a posted game that
// changed goes to the player's file again in place of the copy posted.
void store_frame(Night& n, int k, int frames_done) {
    NightPlace* p = place_at(n, k);
    NightGame& g = p->games[n.game];
    const GameRecord before = g.posted ? posted_game(n.league, week_of(n), *p, n.game) : GameRecord{};
    const bool was_posted = g.posted;
    g.kind = NightGame::Kind::Balls;
    g.balls = game_record(k);
    g.frames = std::max(g.frames, frames_done);
    if (was_posted) {
        const GameRecord now = posted_game(n.league, week_of(n), *p, n.game);
        if (game_key(now) != game_key(before)) {
            std::string message;
            if (post_night_game(n.league, week_of(n), *p, n.game, &before, message) != PostResult::NoPlayer)
                show_message("%s", message.c_str());
        }
    }
    post_pending(n);
    save_league(n);
}

// Whether place k's game shown is entered on the deck: pin entry is on and
// the game has no ball in yet, or has its leaves (a game begun by counts
// goes on by counts).
bool enters_by_pins(Night& n, int k) {
    if (!own_settings.pin_entry) return false;
    const NightGame& g = place_at(n, k)->games[n.game];
    return g.kind != NightGame::Kind::Balls || has_leaves(g.balls);
}

// ---- the cursor ----

bool enterable(Night& n, int k) {
    const NightPlace* p = place_at(n, k);
    return p && takes_balls(*p, n.game);
}

// The cursor on the place and the frame entry goes to next, or on the next
// game's first when this game is in.
void advance(Night& n) {
    const int next = next_place(n.league, week_of(n), match_of(n), n.game, n.place);
    if (next >= 0) {
        n.place = next;
        n.frame = next_frame(*place_at(n, next), n.game);
        return;
    }
    if (n.game + 1 < n.league.rules.games) {
        ++n.game;
        draw_night(n);
        const int first = next_place(n.league, week_of(n), match_of(n), n.game, places_of(n) - 1);
        n.place = first >= 0 ? first : 0;
        n.frame = first >= 0 ? next_frame(*place_at(n, first), n.game) : 1;
        show_message("game %d", n.game + 1);
        return;
    }
    n.balls = false;
    show_message("the night is in");
}

void move_place(Night& n, int step) {
    for (int k = n.place + step; k >= 0 && k < places_of(n); k += step) {
        if (n.balls && !enterable(n, k)) continue;
        draw_cursor(n, 0);
        n.place = k;
        break;
    }
    const NightPlace* p = place_at(n, n.place);
    if (p) n.frame = std::min(n.frame, std::min(10, next_frame(*p, n.game)));
}

void change_game(Night& n, int step) {
    const int g = n.game + step;
    if (g < 0 || g >= n.league.rules.games) return;
    n.game = g;
    draw_night(n);
    const int first = next_place(n.league, week_of(n), match_of(n), n.game, places_of(n) - 1);
    if (first >= 0) {
        n.place = first;
        n.frame = next_frame(*place_at(n, first), n.game);
    } else {
        n.frame = 10;
    }
}

// A navigation key that ended a ball prompt; true when it moved the cursor
// (or changed the mode) rather than finishing the frame.
void navigate(Night& n, KeyCode key) {
    const NightPlace* p = place_at(n, n.place);
    const int last = p ? std::min(10, next_frame(*p, n.game)) : 1;
    switch (key) {
    case kKeyUp: move_place(n, -1); break;
    case kKeyDown: move_place(n, 1); break;
    case kKeyLeft: case kKeyShiftLeft: if (n.frame > 1) --n.frame; break;
    case kKeyRight: case kKeyShiftRight: if (n.frame < last) ++n.frame; break;
    case kKeyRollUp: change_game(n, 1); break;
    case kKeyRollDown: change_game(n, -1); break;
    case kKeyTab: n.balls = false; break;
    case kKeyEsc: n.leave = true; break;
    default: break;
    }
}

bool is_move(KeyCode key) {
    return key == kKeyUp || key == kKeyDown || key == kKeyLeft || key == kKeyShiftLeft || key == kKeyRight ||
           key == kKeyShiftRight || key == kKeyRollUp || key == kKeyRollDown || key == kKeyTab || key == kKeyEsc ||
           key == kKeyHome;
}

// ---- entering a frame ----

// The balls of frame f of place k. A navigation key ends it early: what was
// typed stays (and is saved), the cursor goes where the key says.
void enter_frame(Night& n) {
    const int k = n.place, f = n.frame;
    const int done_before = place_at(n, k)->games[n.game].frames;
    const GameKey typed_before = game_key(game_record(k));
    std::uint16_t leaves_before[kBallEntries][2];
    std::memcpy(leaves_before, game_record(k).leave, sizeof leaves_before);
    const bool pins = enters_by_pins(n, k);
    KeyCode key = 0;
    bool whole = false;
    const auto ball = [&](bool first, int entry, int column) {
        if (pins) key = enter_ball_by_pins(k, {entry, first ? 0 : 1}, column);
        else key = first ? enter_first_ball(k, entry, column) : enter_second_ball(k, entry, column);
        return !is_move(key) && key != kKeyReturn;
    };
    if (f < 10) {
        if (ball(true, f, 6 * f + 1)) whole = key == '*' || ball(false, f, 6 * f + 4);
    } else if (ball(true, 10, 61)) {
        if (is_strike(k, 10)) {
            if (ball(true, 11, 64)) whole = is_strike(k, 11) ? ball(true, 12, 67) : ball(false, 11, 67);
        } else if (ball(false, 10, 64)) {
            whole = !is_spare(k, 10) || ball(true, 11, 67);
        }
        close_tenth_frame(k);
    }
    if (key == kKeyReturn && f <= done_before) whole = true;  // RETURN on a frame in: as it is
    score_game(k);
    // A prompt left with nothing typed changes nothing (and begins no game).
    const bool leaves_changed = std::memcmp(leaves_before, game_record(k).leave, sizeof leaves_before) != 0;
    if (whole || leaves_changed || game_key(game_record(k)) != typed_before) store_frame(n, k, whole ? f : done_before);
    if (pins) {  // the deck stood over the lower rows
        clear_area(31, 14, 80, 23);
        draw_frame_grid(places_of(n));
    }
    draw_night(n);
    if (whole) advance(n);
    else navigate(n, key);
}

// ---- the commands ----

// The place's status in turn: present, absent, vacancy, a substitute
// (asked for a name and a book average), before the place's first ball.
void cycle_status(Night& n) {
    NightPlace* p = place_at(n, n.place);
    if (!p) return;
    for (int g = 0; g < n.league.rules.games; ++g)
        if (p->games[g].kind != NightGame::Kind::None) {
            show_message("the place has games in");
            return;
        }
    const LeagueTeam* team = find_team(n.league, p->team);
    const LeagueBowler* rostered = team ? bowler_at(*team, p->place) : nullptr;
    switch (p->status) {
    case PlaceStatus::Present: p->status = PlaceStatus::Absent; break;
    case PlaceStatus::Absent: p->status = PlaceStatus::Vacancy; p->bowler.clear(); break;
    case PlaceStatus::Vacancy: {
        char name[kMaxBowlerNameBytes + 1] = {};
        pad_field(name, 16);
        ask_text("Substitute :", name);
        if (last_key() == kKeyEsc) return;
        const std::string utf8 = sjis_to_utf8(trim_right(name));
        if (!league_name_fits(utf8, kMaxBowlerNameBytes)) {
            show_message("Illegal name");
            return;
        }
        std::int16_t book = 150;
        show_message("Book average :");
        ask_short(15, 23, 3, book, 0, 300);
        if (last_key() == kKeyEsc) return;
        p->status = PlaceStatus::Sub;
        p->bowler = utf8;
        p->sub_book = book;
        show_message("%s", "");
        break;
    }
    case PlaceStatus::Sub:
        if (rostered) {
            p->status = PlaceStatus::Present;
            p->bowler = rostered->name;
        } else {
            p->status = PlaceStatus::Vacancy;
            p->bowler.clear();
        }
        p->sub_book.reset();
        break;
    }
    save_league(n);
    draw_night(n);
}

// The game's score typed from a paper sheet, for a place with no ball of it in.
void type_score(Night& n) {
    NightPlace* p = place_at(n, n.place);
    if (!p || (p->status != PlaceStatus::Present && p->status != PlaceStatus::Sub)) return;
    NightGame& g = p->games[n.game];
    if (g.kind == NightGame::Kind::Balls) {
        show_message("the game has balls in");
        return;
    }
    std::int16_t score = static_cast<std::int16_t>(g.kind == NightGame::Kind::Score ? g.score : 0);
    show_message("Score of game %d :", n.game + 1);
    ask_short(19, 23, 3, score, 0, 300);
    show_message("%s", "");
    if (last_key() == kKeyEsc) return;
    g.kind = NightGame::Kind::Score;
    g.score = score;
    save_league(n);
    draw_night(n);
}

// The week's next match on the screen (its lineups, the first game not in).
void next_match(Night& n) {
    const std::size_t count = week_of(n).matches.size();
    if (count < 2) return;
    n.match = (n.match + 1) % count;
    clear_area(0, 1, 80, 23);
    draw_frame_grid(places_of(n));
    for (int g = 0; g < n.league.rules.games; ++g) {
        n.game = g;
        if (next_place(n.league, week_of(n), match_of(n), g, places_of(n) - 1) >= 0) break;
    }
    change_game(n, 0);
    const LeagueMatch& m = match_of(n);
    if (m.team_b == kByeTeam) show_message("match of team %d and the bye", m.team_a);
    else show_message("match of team %d and team %d", m.team_a, m.team_b);
}

void command(Night& n) {
    draw_cursor(n, 1);
    const KeyCode key = wait_key();
    switch (key) {
    case kKeyUp: draw_cursor(n, 0); if (n.place > 0) --n.place; break;
    case kKeyDown: draw_cursor(n, 0); if (n.place + 1 < places_of(n)) ++n.place; break;
    case kKeyRollUp: change_game(n, 1); break;
    case kKeyRollDown: change_game(n, -1); break;
    case kKeyReturn: case key_fn(5):
        if (enterable(n, n.place)) {
            n.balls = true;
            n.frame = std::min(10, next_frame(*place_at(n, n.place), n.game));
            show_message("%s", kBallsHint);
        }
        break;
    case key_fn(1): case 's': case 'S': cycle_status(n); break;
    case key_fn(2): case 't': case 'T': type_score(n); break;
    case key_fn(3): case 'm': case 'M': next_match(n); break;
    case kKeyEsc: case key_fn(10): case 'q': case 'Q': n.leave = true; break;
    default: break;
    }
}

void night_help() { show_message("%s", kBallsHint); }

}  // namespace

bool open_night_week(League& league, std::optional<int> week, std::size_t& index, std::string& why) {
    // A held week with nothing bowled yet is opened as the season has it
    // now: a position round paired by the standings as they stand, after
    // any edit to an earlier week's scores.
    const auto held = [&league, &index](std::size_t k) {
        const int number = league.weeks[k].number;
        if (!week_cancelled(league, number)) follow_schedule(league, number);
        index = k;
        return true;
    };
    if (week) {
        for (std::size_t k = 0; k < league.weeks.size(); ++k)
            if (league.weeks[k].number == *week) return held(k);
        if (!league.weeks.empty() && *week <= league.weeks.back().number) {
            why = "the weeks go in order: week " + std::to_string(*week) + " would come before week " +
                  std::to_string(league.weeks.back().number);
            return false;
        }
    } else if (!league.weeks.empty()) {
        const LeagueWeek& last = league.weeks.back();
        const bool open = std::any_of(last.matches.begin(), last.matches.end(),
                                      [&](const LeagueMatch& m) { return !match_complete(league, last, m); });
        if (open) return held(league.weeks.size() - 1);
    }
    if (league.weeks.size() >= static_cast<std::size_t>(kMaxWeeks)) {
        why = "the league has " + std::to_string(kMaxWeeks) + " weeks";
        return false;
    }
    LeagueWeek w;
    w.number = week ? *week : league.weeks.empty() ? 1 : league.weeks.back().number + 1;
    if (league.season.weeks > 0) {
        // The season's week: its date and matches as the schedule has them;
        // the next week skips the cancelled ones.
        if (!week)
            while (week_cancelled(league, w.number)) ++w.number;
        if (week_cancelled(league, w.number)) {
            why = "week " + std::to_string(w.number) + " is cancelled";
            return false;
        }
        const std::optional<WeekPlan> plan = week_plan(league, w.number);
        if (!plan) {
            why = week ? "week " + std::to_string(w.number) + " is after the season's " +
                             std::to_string(league.season.weeks) + " weeks"
                       : "the season's " + std::to_string(league.season.weeks) + " weeks are bowled";
            return false;
        }
        w.year = plan->year;
        w.month = plan->month;
        w.day = plan->day;
        w.matches = plan->matches;
    } else {
        if (w.number > kMaxWeeks) {
            why = "week " + std::to_string(w.number) + ": a league without a season has weeks 1 to " +
                  std::to_string(kMaxWeeks);
            return false;
        }
        DateStamp today{};
        datestamp_now(today);
        w.year = today.year;
        w.month = today.month;
        w.day = today.day;
        for (std::size_t t = 0; t + 1 < league.teams.size(); t += 2)
            w.matches.push_back({league.teams[t].number, league.teams[t + 1].number});
    }
    for (const LeagueMatch& m : w.matches) add_match_places(league, w, m);
    league.weeks.push_back(std::move(w));
    index = league.weeks.size() - 1;
    return true;
}

void night_screen(League& league, const std::string& path, const DosFileStamp& known, std::size_t week_index) {
    Night n{league, path, known, week_index};
    if (week_of(n).matches.empty()) {
        show_notice("no match in week %d", week_of(n).number);
        return;
    }
    for (std::size_t m = 0; m < week_of(n).matches.size(); ++m)
        if (!match_complete(league, week_of(n), week_of(n).matches[m])) {
            n.match = m;
            break;
        }
    // The night's records become the current games while the screen runs
    // (the ball prompts and the marks work on them); the player's come back.
    PlayerGames rows;
    for (int k = 0; k < places_of(n); ++k) {
        rows.games.slot[k] = game_alloc();
        if (!rows.games.slot[k]) return;
    }
    rows.games.count = static_cast<std::int16_t>(places_of(n));
    swap_player_games(current_games(), rows);
    const ListCursor kept_cursor = list_cursor;
    list_cursor.top = 0;
    list_cursor.selected = -1;
    const BallHelp kept_help = set_ball_help(night_help);
    set_night_keys();  // the caller puts its own labels back
    clear_area(0, 1, 80, 23);
    draw_frame_grid(places_of(n));
    save_league(n);  // a new week is in the file from the start
    for (int g = 0; g < league.rules.games; ++g) {  // the first game not in
        n.game = g;
        if (next_place(league, week_of(n), match_of(n), g, places_of(n) - 1) >= 0) break;
    }
    change_game(n, 0);
    n.balls = true;
    show_message("%s", kBallsHint);
    while (!n.leave) {
        if (n.balls && enterable(n, n.place)) {
            draw_cursor(n, 1);
            enter_frame(n);
        } else {
            n.balls = false;
            command(n);
        }
        // (the league may have been read again by a save: the week is looked up anew)
        if (n.leave && match_half_entered(league, week_of(n), match_of(n)) &&
            !ask_yes_no("Leave with a game half entered (kept in the league) ? ")) {
            n.leave = false;
            n.balls = false;
        }
        draw_night(n);
    }
    post_pending(n);
    save_league(n);
    for (int k = 1; k <= 10; ++k) set_fkey_label(k, nullptr);
    set_ball_help(kept_help);
    list_cursor = kept_cursor;
    swap_player_games(current_games(), rows);
    free_player_games(rows);
}
