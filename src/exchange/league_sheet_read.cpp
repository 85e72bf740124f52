/*
 * Reads a week sheet back into a league, taking it whole or leaving the league as it was. The
 * bytes are decoded to UTF-8, cut into CSV rows and handed to SheetReader, which takes the first
 * row as the header and turns the later ones into SheetRows checked one by one. WeekMaker then
 * groups those rows by week, pairs the teams into matches and puts the places into a copy of the
 * league. The copy replaces the caller's league only after it has gone through the league file's
 * own writer and reader. Both classes add refusals to one shared list, and an entry in it stops
 * the next stage.
 */
#include "exchange/league_sheet.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "exchange/csv_read.h"
#include "exchange/export_games.h"
#include "exchange/notation_read.h"
#include "exchange/text_encoding.h"
#include "files/league_file.h"
#include "game/ordering.h"
#include "league/season.h"

namespace {

// The values index SheetColumns::at and the two tables below, so a new column goes in at the same
// position in all three, before kNamedColumns, which is their length.
enum Column { Week, Date, Lanes, Team, TeamName, Opponent, Place, Bowler, Status, Average, kNamedColumns };
constexpr const char* kColumnNames[kNamedColumns] = {"week",     "date",  "lanes",  "team",   "team_name",
                                                     "opponent", "place", "bowler", "status", "average"};
// A column marked false may be missing from the header; its cells then read as empty, so the row
// code must give empty a meaning for it.
constexpr bool kColumnNeeded[kNamedColumns] = {true, true, false, true, false, false, true, true, true, false};

// Where the header put each column, as an index into a row's fields, with -1 for a column it does
// not have. Field 0 is a real index, so 0 can't mean absent.
struct SheetColumns {
    int at[kNamedColumns];
    int score[kMaxNightGames];     // g1.., -1 where absent
    int notation[kMaxNightGames];  // n1..
    // Once a header is accepted each is either 0 or the league's games a night, so a nonzero count
    // means the slots for those games are filled.
    int scores = 0, notations = 0;
};

// One row read: a place of a team in a week, or a week nobody bowls.
struct SheetRow {
    int line = 0;
    int week = 0, year = 0, month = 0, day = 0;
    bool no_one = false;           // the week's row of a week nobody bowls
    int lane_pair = 0;
    int team = 0;
    // Three cases must stay apart: a team number, the bye said outright, and nothing said. The
    // last is settled in make_matches, once the week's other teams are known.
    std::optional<int> opponent;   // kByeTeam for the bye; none: by the lanes
    NightPlace place;
    // For a present or absent bowler this is checked against the roster, or becomes a new bowler's
    // entering average; a substitute's is copied to place.sub_book.
    std::optional<int> average;
};

// Folds A to Z alone, byte by byte, so the bytes of multibyte UTF-8 characters pass unchanged and
// the result does not depend on the locale.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Maps each header field to a slot, then checks the set as a whole. It goes on after a refusal so
// that one pass reports the header's other faults too, and it succeeds when it has added nothing
// to `errors`.
bool read_header(const CsvView& r, const LeagueRules& rules, SheetColumns& c, std::vector<ImportError>& errors) {
    std::fill(std::begin(c.at), std::end(c.at), -1);
    std::fill(std::begin(c.score), std::end(c.score), -1);
    std::fill(std::begin(c.notation), std::end(c.notation), -1);
    const std::size_t before = errors.size();
    for (std::size_t k = 0; k < r.fields.size(); ++k) {
        const std::string name = lower(trimmed_cell(r.fields[k]));
        int* slot = nullptr;
        for (int n = 0; n < kNamedColumns; ++n)
            if (name == kColumnNames[n]) slot = &c.at[n];
        int game = 0;
        // A g or n counts as a game column only with a number from 1 behind it, so "g0" or "notes"
        // falls through to the unknown column refusal.
        if (!slot && name.size() >= 2 && (name[0] == 'g' || name[0] == 'n') &&
            read_whole_cell(std::string_view(name).substr(1), 1, 99, game)) {
            // This comes before the slot is taken because game - 1 indexes arrays of
            // kMaxNightGames. A number within the arrays but above the league's games is caught by
            // count below.
            if (game > kMaxNightGames) {
                errors.push_back({r.line, "the column " + name + ": the league bowls " + std::to_string(rules.games) +
                                              " games a night (g1 to g" + std::to_string(rules.games) + ")"});
                continue;
            }
            slot = name[0] == 'g' ? &c.score[game - 1] : &c.notation[game - 1];
        }
        if (!slot) {
            errors.push_back({r.line, "unknown column '" + quoted_text(trimmed_cell(r.fields[k])) + "'"});
            continue;
        }
        // A slot already filled means the header names the column twice; keeping either one would
        // silently drop the other's cells.
        if (*slot >= 0) {
            errors.push_back({r.line, "the column " + name + " twice"});
            continue;
        }
        *slot = static_cast<int>(k);
    }
    for (int n = 0; n < kNamedColumns; ++n)
        if (kColumnNeeded[n] && c.at[n] < 0) errors.push_back({r.line, std::string("no column ") + kColumnNames[n]});
    // Counts the columns of one letter, which must run from 1 without a gap. With g1 and g3 but no
    // g2, n goes 1, then the gap is marked, then g3 makes it -1, which matches no number of games
    // and is refused. A count of 0 is allowed here, as the sheet may carry the other letter
    // instead.
    const auto count = [&](const int* cols, char letter, int& n) {
        n = 0;
        bool gap = false;
        for (int g = 0; g < kMaxNightGames; ++g) {
            if (cols[g] < 0) gap = true;
            else if (gap) n = -1;
            else ++n;
        }
        if (n != 0 && n != rules.games)
            errors.push_back({r.line, std::string("the league bowls ") + std::to_string(rules.games) + " games a night: give " +
                                          letter + "1 to " + letter + std::to_string(rules.games)});
    };
    count(c.score, 'g', c.scores);
    count(c.notation, 'n', c.notations);
    if (c.scores == 0 && c.notations == 0)
        errors.push_back({r.line, "no game columns (g1 to g" + std::to_string(rules.games) + ", or n1 to n" +
                                      std::to_string(rules.games) + ")"});
    return errors.size() == before;
}

// Takes YYYY-MM-DD or YYYY/MM/DD, with the same separator twice. The length is tested first so
// that the indexing stays inside the cell, and the day is read last because its upper bound needs
// the year and month: 2023-02-29 fails against 28 days.
bool read_date(std::string_view s, SheetRow& row) {
    if (s.size() != 10 || (s[4] != '-' && s[4] != '/') || s[7] != s[4]) return false;
    return read_whole_cell(s.substr(0, 4), 1980, 2099, row.year) && read_whole_cell(s.substr(5, 2), 1, 12, row.month) &&
           read_whole_cell(s.substr(8, 2), 1, days_in_month(row.year, row.month), row.day);
}

// "1-2": the lanes 2k - 1 and 2k of lane pair k.
bool read_lanes(std::string_view s, int& pair) {
    const std::size_t dash = s.find('-');
    int left = 0, right = 0;
    // The left lane must be odd and the right one next to it, so "3-4" passes while "2-3", which
    // straddles two pairs, does not.
    if (dash == std::string_view::npos || !read_whole_cell(trimmed_cell(s.substr(0, dash)), 1, 2 * kMaxLanePair - 1, left) ||
        !read_whole_cell(trimmed_cell(s.substr(dash + 1)), 2, 2 * kMaxLanePair, right) || left % 2 != 1 || right != left + 1)
        return false;
    // The right lane is 2k, so halving it gives the pair: "3-4" is 4 / 2 = 2.
    pair = right / 2;
    return true;
}

// Takes the CSV rows in order and keeps those without a refusal. It reads the league but does not
// change it; what depends on other rows of the week, or on the roster's bowlers, is left to
// WeekMaker.
class SheetReader {
public:
    SheetReader(const League& league, std::vector<ImportError>& errors) : league_(league), errors_(errors) {}

    // False stops the whole reading, for an overlong row or a bad header, without which no later
    // row can be understood. A bad data row returns true, so that the rows after it are checked
    // and reported as well.
    bool take(const CsvView& r) {
        if (r.bytes > kMaxSheetRowBytes) {
            errors_.push_back({r.line, "a row longer than any row of a week sheet (" + std::to_string(kMaxSheetRowBytes) +
                                           " bytes)"});
            return false;
        }
        if (!header_) {
            header_ = r.line;
            return read_header(r, league_.rules, columns_, errors_);
        }
        read_row(r);
        return true;
    }

    // The header's line number, or 0 when no row has been taken as the header.
    int header() const { return header_; }
    std::vector<SheetRow>& rows() { return rows_; }

private:
    // A column the header lacks (-1) gives an empty view, so optional columns need no test of
    // their own where they are read.
    std::string_view cell(const CsvView& r, int column) const {
        if (column < 0 || static_cast<std::size_t>(column) >= r.fields.size()) return {};
        return trimmed_cell(r.fields[static_cast<std::size_t>(column)]);
    }

    void read_row(const CsvView& r) {
        const auto refuse = [&](std::string reason) { errors_.push_back({r.line, std::move(reason)}); };
        // read_header refuses unknown and repeated columns, so the named, g and n columns together
        // are exactly the header's fields. A row of another length would have its cells under the
        // wrong names, so nothing more of it is read.
        if (r.fields.size() != static_cast<std::size_t>(columns_.scores + columns_.notations) + named_count()) {
            refuse("a row has the header's " +
                   std::to_string(static_cast<std::size_t>(columns_.scores + columns_.notations) + named_count()) +
                   " fields (this one " + std::to_string(r.fields.size()) + ")");
            return;
        }
        SheetRow row;
        row.line = r.line;
        // Refusals are counted from here: the checks below mostly carry on after a failure to
        // report several faults of a row at once, and the row is kept only if the count has not
        // moved.
        const std::size_t before = errors_.size();
        if (!read_whole_cell(cell(r, columns_.at[Week]), 1, 9999, row.week)) refuse("week is a number from 1 to 9999");
        if (!read_date(cell(r, columns_.at[Date]), row)) refuse("date is YYYY-MM-DD (1980 to 2099)");
        const std::string_view team = cell(r, columns_.at[Team]);
        if (team.empty()) {
            // A week nobody bowls: its number and date alone.
            for (std::size_t k = 0; k < r.fields.size(); ++k)
                if (static_cast<int>(k) != columns_.at[Week] && static_cast<int>(k) != columns_.at[Date] &&
                    !trimmed_cell(r.fields[k]).empty()) {
                    refuse("a row without a team is a week nobody bowls: its week and date alone");
                    break;
                }
            // Returning here leaves the place and status of such a row at their defaults;
            // WeekMaker must look at no_one before it uses them.
            row.no_one = true;
            if (errors_.size() == before) rows_.push_back(std::move(row));
            return;
        }
        const LeagueTeam* t = nullptr;
        // t is set inside the condition, so the name check in the next branch runs only when the
        // team was found and t is not null.
        if (!read_whole_cell(team, 1, kMaxTeams, row.team) || !(t = find_team(league_, row.team))) {
            refuse("team " + quoted_text(team) + " is not in the league");
        } else if (const std::string name = unprotect_cell(std::string(cell(r, columns_.at[TeamName])));
                   !name.empty() && name != t->name) {
            refuse("team " + std::to_string(row.team) + " is " + t->name + " in the league, not " + quoted_text(name));
        }
        // The place carries its own team number, because it goes into the week's list on its own
        // and is sorted there by team.
        row.place.team = row.team;
        if (const std::string_view lanes = cell(r, columns_.at[Lanes]); !lanes.empty() && !read_lanes(lanes, row.lane_pair))
            refuse("lanes is a pair such as 1-2 or 3-4, or empty");
        if (const std::string_view o = cell(r, columns_.at[Opponent]); !o.empty()) {
            int number = 0;
            // A team can't name itself as its opponent, and a number must be a team of the league.
            // Whether the two teams agree about their match is checked later, over the week's
            // rows.
            if (lower(o) == "bye") row.opponent = kByeTeam;
            else if (read_whole_cell(o, 1, kMaxTeams, number) && find_team(league_, number) && number != row.team) row.opponent = number;
            else refuse("opponent " + quoted_text(o) + " is not another team of the league, nor bye");
        }
        const int size = league_.rules.team_size;
        if (!read_whole_cell(cell(r, columns_.at[Place]), 1, size, row.place.place))
            refuse("place is a lineup place, 1 to " + std::to_string(size));
        const std::string status = lower(cell(r, columns_.at[Status]));
        // A reference into the row, so the assignments below set the place's own status.
        PlaceStatus& s = row.place.status;
        if (status == "present") s = PlaceStatus::Present;
        else if (status == "absent") s = PlaceStatus::Absent;
        else if (status == "vacancy") s = PlaceStatus::Vacancy;
        else if (status == "sub") s = PlaceStatus::Sub;
        else {
            refuse("status '" + quoted_text(status) + "' is not known: give present, absent, vacancy or sub");
            // The checks that follow depend on the status, so with an unknown one they would only
            // add misleading refusals.
            return;
        }
        // The sheet puts an apostrophe before a name that looks like a formula; it has to come off
        // before the name is measured or compared with the roster.
        const std::string bowler = unprotect_cell(std::string(cell(r, columns_.at[Bowler])));
        if (s == PlaceStatus::Vacancy) {
            if (!bowler.empty()) refuse("a vacancy has no bowler");
        } else if (!league_name_fits(bowler, kMaxBowlerNameBytes)) {
            refuse("bowler is a name of 1 to 24 bytes in Shift-JIS, with no control character");
        }
        row.place.bowler = bowler;
        if (const std::string_view a = cell(r, columns_.at[Average]); !a.empty()) {
            int v = 0;
            if (!read_whole_cell(a, 0, kMaxScore, v)) refuse("average is empty or a number from 0 to 300");
            else row.average = v;
        }
        if (s == PlaceStatus::Vacancy && row.average) refuse("a vacancy has no average");
        // A substitute need not be on the roster, so there is no entering average to fall back on
        // and the row has to bring one.
        if (s == PlaceStatus::Sub) {
            if (row.average) row.place.sub_book = row.average;
            else refuse("a substitute bowls on an average of their own: give it");
        }
        read_games(r, row, refuse);
        if (errors_.size() == before) rows_.push_back(std::move(row));
    }

    // Fills the games of row.place from the g and n cells. A game with both cells empty keeps its
    // default, as a game not in. With a score alone the score is stored; with notation the balls
    // are stored and the score, if given, is only compared with them.
    template <class Refuse>
    void read_games(const CsvView& r, SheetRow& row, const Refuse& refuse) {
        // The status was set and checked before the call; scores are taken for these two statuses
        // and refused for an absent bowler or a vacancy.
        const bool bowls = row.place.status == PlaceStatus::Present || row.place.status == PlaceStatus::Sub;
        for (int g = 0; g < league_.rules.games; ++g) {
            const std::string game = "g" + std::to_string(g + 1);
            const std::string_view score = columns_.scores ? cell(r, columns_.score[g]) : std::string_view();
            const std::string notation =
                columns_.notations ? unprotect_cell(std::string(cell(r, columns_.notation[g]))) : std::string();
            if (score.empty() && notation.empty()) continue;
            if (!bowls) {
                refuse(std::string("an ") + (row.place.status == PlaceStatus::Absent ? "absent bowler's" : "vacancy's") +
                       " scores are the league's: leave " + game + " empty");
                continue;
            }
            NightGame& ng = row.place.games[g];
            int value = 0;
            if (!score.empty() && !read_whole_cell(score, 0, kMaxScore, value)) {
                // A second read with a wider range only chooses the wording: 310 is told "over
                // 300", while a cell such as "abc" is told "0 to 300".
                int over = 0;
                refuse(game + " '" + quoted_text(score) + "' is not a score (" +
                       (read_whole_cell(score, kMaxScore + 1, 99999, over) ? "over 300" : "0 to 300") + ")");
                continue;
            }
            // The league keeps a game's balls as pins only (its BALLS lines have
            // no mark for a foul, and the game files keep theirs in a file of
            // their own beside them): an F read as 0 would be lost without a
            // word on the way back, so the secretary is asked for the pins.
            if (notation.find_first_of("Ff") != std::string::npos) {
                refuse("n" + std::to_string(g + 1) + " '" + quoted_text(notation) +
                       "': a foul can't be kept in the league: give the pins as 0 or -");
                continue;
            }
            if (notation.empty()) {
                ng.kind = NightGame::Kind::Score;
                ng.score = value;
                continue;
            }
            std::string why;
            if (!read_notation(notation, ng.balls, ng.frames, why)) {
                refuse("n" + std::to_string(g + 1) + " '" + quoted_text(notation) + "': " + why);
                continue;
            }
            ng.kind = NightGame::Kind::Balls;
            // The total the balls make. With g1 at 150 and balls making 148 the row is refused, as
            // nothing tells which of the two is right. A score beside fewer than 10 frames is
            // refused before this comparison, since the total is not final.
            const int made = ng.balls.score[10];
            if (!score.empty() && ng.frames < 10)
                refuse(game + " is " + std::string(score) + " but n" + std::to_string(g + 1) + " is not a whole game");
            else if (!score.empty() && value != made)
                refuse(game + " is " + std::string(score) + " but the balls make " + std::to_string(made));
        }
    }

    // The named columns the header has; adding the g and n counts gives the length a row must
    // have.
    std::size_t named_count() const {
        std::size_t n = 0;
        for (int k : columns_.at) n += k >= 0;
        return n;
    }

    const League& league_;
    std::vector<ImportError>& errors_;
    SheetColumns columns_;
    int header_ = 0;
    std::vector<SheetRow> rows_;
};

// The sheet's bytes as UTF-8; false with the refusal.
bool sheet_text(std::string_view bytes, std::string& text, std::vector<ImportError>& errors) {
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
        const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(nul), '\n'));
        errors.push_back({line, "a NUL byte (UTF-16?): save the sheet as UTF-8"});
        return false;
    }
    TextDecoder decoder(TextEncoding::Unsaid);
    decoder.append(bytes);
    std::string out;
    for (;;) {
        const TextDecoder::Step step = decoder.take(true, out);
        if (step == TextDecoder::Step::Bad || step == TextDecoder::Step::Neither) {
            errors.push_back({decoder.bad_line(), "not UTF-8 or Shift-JIS"});
            return false;
        }
        // On a restart the text collected so far is dropped, so that the result does not mix two
        // readings of the same bytes. An empty piece marks the end.
        if (step == TextDecoder::Step::Restart) text.clear();
        if (out.empty()) return true;
        text += out;
    }
}

// The weeks of the rows into the league (a copy); false with the refusals.
class WeekMaker {
public:
    WeekMaker(League& league, std::vector<ImportError>& errors) : league_(league), errors_(errors) {}

    // Groups the rows by week, then makes the weeks in the order the sheet has them. That order
    // matters: a bowler who joins in one week is on the roster when the next is made. The groups
    // point into `rows`, which must stay unchanged until this returns.
    void make(const std::vector<SheetRow>& rows) {
        std::map<int, std::vector<const SheetRow*>> weeks;  // by number, rows in line order
        std::vector<int> order;
        const SheetRow* last = nullptr;
        for (const SheetRow& r : rows) {
            // A week's rows come together: a week again after another's is a week twice.
            if (last && last->week != r.week && weeks.count(r.week)) {
                // For rows of weeks 3, 3, 4, 3 the last is refused and points back to the first.
                // `last` stays on week 4, so further rows of week 3 are refused as well.
                refuse(r, "week " + std::to_string(r.week) + " twice: its rows begin on line " +
                              std::to_string(weeks[r.week].front()->line) + ", and another week's come between");
                continue;
            }
            last = &r;
            if (!weeks.count(r.week)) order.push_back(r.week);
            weeks[r.week].push_back(&r);
        }
        if (!errors_.empty()) return;
        for (const int number : order) make_week(weeks[number]);
        if (league_.weeks.size() > static_cast<std::size_t>(kMaxWeeks))
            errors_.push_back({0, "more than " + std::to_string(kMaxWeeks) + " weeks in the league with the sheet's"});
        // The sheet may give its weeks in a different order, or fill in weeks before those the
        // league has, so the whole list is put in order by number again.
        std::stable_sort(league_.weeks.begin(), league_.weeks.end(),
                         [](const LeagueWeek& a, const LeagueWeek& b) { return a.number < b.number; });
    }

private:
    void refuse(const SheetRow& r, std::string reason) { errors_.push_back({r.line, std::move(reason)}); }

    // Makes one week in stages: that the number can be added, that its rows agree, the matches,
    // then the places. Each stage relies on the one before, so a refusal in one ends the week, and
    // the week is added to the league only at the end.
    void make_week(const std::vector<const SheetRow*>& rows) {
        const SheetRow& first = *rows.front();
        const std::string named = "week " + std::to_string(first.week);
        for (const LeagueWeek& w : league_.weeks)
            if (w.number == first.week) {
                refuse(first, named + " is in the league already (a sheet adds weeks; it changes none)");
                return;
            }
        // The week must be one the program itself could hold: a week of the
        // season that is not cancelled, and without a season one of the
        // league's most weeks.
        const LeagueSeason& season = league_.season;
        if (season.weeks > 0 && first.week > season.weeks) {
            refuse(first, named + " is after the season's " + std::to_string(season.weeks) + " weeks");
            return;
        }
        if (season.weeks > 0 && week_cancelled(league_, first.week)) {
            refuse(first, named + " is cancelled in the season");
            return;
        }
        if (season.weeks == 0 && first.week > kMaxWeeks) {
            refuse(first, named + ": a league without a season has weeks 1 to " + std::to_string(kMaxWeeks));
            return;
        }
        // Counted per week, so that refusals in an earlier week do not keep this one from being
        // checked and reported.
        const std::size_t before = errors_.size();
        LeagueWeek week;
        week.number = first.week;
        week.year = first.year;
        week.month = first.month;
        week.day = first.day;
        // Each team's opponent and lanes, as its first row gives them.
        std::map<int, const SheetRow*> team_row;
        std::vector<int> teams;  // in the order the sheet first names them
        std::set<std::pair<int, int>> places;
        std::set<std::string> bowlers;
        for (const SheetRow* r : rows) {
            if (r->year != first.year || r->month != first.month || r->day != first.day) {
                refuse(*r, named + " is dated " + league_sheet_date(first.year, first.month, first.day) + " on line " +
                               std::to_string(first.line));
                continue;
            }
            if (r->no_one != first.no_one) {
                refuse(*r, named + " is a week nobody bowls on one row and bowled on another");
                continue;
            }
            if (r->no_one) {
                if (r != &first) refuse(*r, named + " twice");
                continue;
            }
            // emplace keeps the team's first row, and later rows must repeat its opponent and
            // lanes exactly. An opponent left empty on one row and given on another counts as a
            // difference.
            auto [at, fresh] = team_row.emplace(r->team, r);
            if (fresh) teams.push_back(r->team);
            else if (at->second->opponent != r->opponent || at->second->lane_pair != r->lane_pair)
                refuse(*r, "team " + std::to_string(r->team) + " meets another opponent, or on other lanes, than on line " +
                               std::to_string(at->second->line));
            if (!places.insert({r->team, r->place.place}).second)
                refuse(*r, "team " + std::to_string(r->team) + " place " + std::to_string(r->place.place) + " twice in " + named);
            // Vacancies are left out because they share the empty name and would count as one
            // bowler twice. Substitutes are included, so one can't fill two places in a week.
            if (r->place.status != PlaceStatus::Vacancy && !bowlers.insert(r->place.bowler).second)
                refuse(*r, "the bowler " + r->place.bowler + " twice in " + named);
        }
        if (errors_.size() != before) return;
        if (!first.no_one) make_matches(rows, team_row, teams, week);
        if (errors_.size() != before) return;
        for (const SheetRow* r : rows)
            if (!r->no_one) place_row(*r, week);
        if (errors_.size() != before) return;
        // Called after the rows have put in their places and new bowlers have joined their teams,
        // so the sheet's own places are there first.
        for (const LeagueMatch& m : week.matches) add_match_places(league_, week, m);
        // Rows may name teams and places in whatever order, so the week's places are sorted by
        // team and then by place.
        std::stable_sort(week.places.begin(), week.places.end(), [](const NightPlace& a, const NightPlace& b) {
            return a.team != b.team ? a.team < b.team : a.place < b.place;
        });
        league_.weeks.push_back(std::move(week));
    }

    // Walks the teams in sheet order and makes one match for both sides: the team named first
    // becomes team_a, and its opponent is marked as matched and skipped on its own turn. A refused
    // team is not marked, and the loop goes on to report the others.
    void make_matches(const std::vector<const SheetRow*>& rows, const std::map<int, const SheetRow*>& team_row,
                      const std::vector<int>& teams, LeagueWeek& week) {
        std::set<int> matched, lanes;
        for (const int team : teams) {
            if (matched.count(team)) continue;
            const SheetRow& r = *team_row.at(team);
            std::optional<int> opponent = r.opponent;
            if (!opponent) {
                // By the lanes: the other team of the sheet on the same pair;
                // a team on no lanes has the bye.
                opponent = kByeTeam;
                // The last team found on the pair wins. With teams 1, 2 and 3 all on lanes 1-2,
                // team 1 is paired with 3; team 2 then also finds 3, which is already matched, and
                // is refused below.
                for (const int other : teams)
                    if (other != team && r.lane_pair != 0 && team_row.at(other)->lane_pair == r.lane_pair) opponent = other;
                if (r.lane_pair != 0 && *opponent == kByeTeam) {
                    refuse(r, "team " + std::to_string(team) + " is alone on lanes " + league_sheet_lanes(r.lane_pair) +
                                  ": give the team it meets in the opponent column");
                    continue;
                }
            }
            if (*opponent != kByeTeam) {
                const auto their = team_row.find(*opponent);
                // The other side may leave its opponent empty, but if it names one it must be this
                // team; a side that says it has the bye fails here too.
                if (matched.count(*opponent) ||
                    (their != team_row.end() && their->second->opponent && *their->second->opponent != team)) {
                    refuse(r, "team " + std::to_string(team) + " meets team " + std::to_string(*opponent) +
                                  ", who meets another team that week");
                    continue;
                }
                // Both sides of a match are in the sheet: a side left out would
                // be made up present with no games, and the week could then
                // never be completed by a sheet. A team that did not bowl is
                // written with its places absent.
                if (their == team_row.end()) {
                    refuse(r, "team " + std::to_string(team) + " meets team " + std::to_string(*opponent) +
                                  ", who has no rows in week " + std::to_string(r.week) +
                                  ": give its places (absent where it did not bowl)");
                    continue;
                }
                if (their->second->lane_pair != r.lane_pair) {
                    refuse(r, "team " + std::to_string(team) + " and team " + std::to_string(*opponent) +
                                  " meet on two pairs of lanes");
                    continue;
                }
            }
            if (*opponent == kByeTeam && r.lane_pair != 0) {
                refuse(r, "team " + std::to_string(team) + " has the bye: a bye has no lanes");
                continue;
            }
            // A pair of lanes holds one match a night. Matches with unknown lanes (0) are left out
            // of the set, so a week can have several of them.
            if (r.lane_pair != 0 && lanes.count(r.lane_pair)) {
                refuse(r, "two matches on lanes " + league_sheet_lanes(r.lane_pair));
                continue;
            }
            if (r.lane_pair != 0) lanes.insert(r.lane_pair);
            matched.insert(team);
            if (*opponent != kByeTeam) matched.insert(*opponent);
            LeagueMatch m;
            m.team_a = team;
            m.team_b = *opponent;
            m.lane_pair = r.lane_pair;
            week.matches.push_back(m);
        }
        (void)rows;
    }

    // Checks a present or absent bowler against the roster and adds the place to the week.
    // Substitutes and vacancies skip the roster part. A new bowler changes the league's teams,
    // which is why this must work on a copy.
    void place_row(const SheetRow& r, LeagueWeek& week) {
        NightPlace p = r.place;
        if (p.status == PlaceStatus::Present || p.status == PlaceStatus::Absent) {
            // Not null: the reader kept the row only after finding the team in the league, and the
            // copy has the same teams.
            LeagueTeam& team = *team_of(r.team);
            const LeagueBowler* b = find_bowler(team, p.bowler);
            if (!b) {
                // Searched before the free place is looked at, so that a bowler of another team is
                // told to be a sub and does not end up on two teams.
                for (const LeagueTeam& other : league_.teams)
                    if (find_bowler(other, p.bowler)) {
                        refuse(r, p.bowler + " bowls for team " + std::to_string(other.number) + " (" + other.name +
                                      "): a stand-in for another team is status sub");
                        return;
                    }
                if (const LeagueBowler* there = bowler_at(team, p.place)) {
                    refuse(r, p.bowler + " is not on team " + std::to_string(r.team) + " and place " +
                                  std::to_string(p.place) + " is " + there->name + "'s: a stand-in is status sub");
                    return;
                }
                // A new bowler joins the team at the place.
                LeagueBowler joined;
                joined.name = p.bowler;
                joined.place = p.place;
                // Later rows for this bowler are held to this value: if the first row left the
                // average empty, a later row that gives one is refused.
                joined.book = r.average;
                // Inserting before the first bowler with a higher place keeps the lineup in order:
                // with places 1, 2 and 4 filled, a bowler at 3 goes in before 4. The insert may
                // move the list in memory, so pointers to its bowlers taken earlier must not be
                // used afterwards.
                const auto at = std::find_if(team.bowlers.begin(), team.bowlers.end(),
                                             [&](const LeagueBowler& x) { return x.place > p.place; });
                team.bowlers.insert(at, joined);
            } else if (r.average && *r.average != b->book.value_or(-1)) {
                refuse(r, p.bowler + "'s entering average is " + (b->book ? std::to_string(*b->book) : std::string("none")) +
                              " in the league, not " + std::to_string(*r.average));
                return;
            }
        }
        bool matched = false;
        for (const LeagueMatch& m : week.matches) matched = matched || m.team_a == r.team || m.team_b == r.team;
        if (!matched) return;  // its match was refused
        week.places.push_back(std::move(p));
    }

    LeagueTeam* team_of(int number) {
        for (LeagueTeam& t : league_.teams)
            if (t.number == number) return &t;
        return nullptr;
    }

    League& league_;
    std::vector<ImportError>& errors_;
};

}  // namespace

bool import_league_sheet(std::string_view bytes, League& league, std::vector<ImportError>& errors) {
    errors.clear();
    const auto sorted = [&errors] {
        std::stable_sort(errors.begin(), errors.end(), [](const ImportError& a, const ImportError& b) { return a.line < b.line; });
        return false;
    };
    if (bytes.size() > kMaxSheetBytes) {
        errors.push_back({0, "larger than any week sheet (" + std::to_string(kMaxSheetBytes) + " bytes)"});
        return false;
    }
    std::string text;
    if (!sheet_text(bytes, text, errors)) return false;
    SheetReader reader(league, errors);
    CsvReader csv;
    std::string error;
    bool stopped = false;
    // Passes the reader's answer on to the CSV reader and remembers when it was a stop. The reader
    // has then given its own reason, so the CSV error below is added only when the CSV text itself
    // failed.
    const CsvTake take = [&](const CsvView& r) { return !(stopped = !reader.take(r)); };
    if (!csv.feed(text, take, error) || !csv.finish(take, error)) {
        if (!stopped) errors.push_back({0, error});
        return sorted();
    }
    if (!reader.header()) errors.push_back({0, "no header row and no rows"});
    else if (reader.rows().empty() && errors.empty()) errors.push_back({reader.header(), "no rows after the header row"});
    // Rows with refusals were not kept, so making weeks from the rest would bring up false
    // refusals, such as an opponent with no rows.
    if (!errors.empty()) return sorted();
    // Everything from here on changes this copy, so a return on failure leaves the caller's league
    // untouched.
    League made = league;
    WeekMaker(made, errors).make(reader.rows());
    if (!errors.empty()) return sorted();
    // What the league file would refuse is refused here, so that no sheet
    // makes a league the next run cannot read.
    League check;
    // `check` is only the target of the trial reading and is thrown away; the league handed back
    // is `made`.
    LeagueFileError refused;
    if (!parse_league(format_league(made), check, refused)) {
        errors.push_back({0, "the league would not hold it: " + refused.reason});
        return false;
    }
    league = std::move(made);
    return true;
}
