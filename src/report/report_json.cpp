/*
 * Builds the whole report as JSON text in one string, which report_json creates and the helpers
 * append to in output order. A JsonObject holds a reference to that string and places the
 * separators between its fields, but writes no braces: whoever makes one opens the brace before
 * its first field and closes it after the last. Nested lists and objects are written straight to
 * the string after a key() call, so each key must be followed by exactly one value before the next
 * key.
 */
#include <cstdio>

#include "exchange/json_out.h"
#include "report/report_writer.h"

namespace {

// The fields of one object, written "name": value, in order.
struct JsonObject {
    std::string& out;
    // Used only when one_line is false, so the one-line objects pass "".
    const char* indent;
    bool one_line;
    // Each object has its own flag, so the fields of a nested object do not disturb the commas of
    // the one around it.
    bool first = true;

    // The separator goes before a name, not after a value. That way a caller may skip fields, or
    // end after any of them, without a stray comma, which JSON does not allow.
    void key(const char* name) {
        if (!first) out += one_line ? ", " : ",\n";
        if (!one_line) out += indent;
        first = false;
        json_string(out, name);
        out += ": ";
    }
    void integer(const char* name, std::int64_t v) { key(name); json_integer(out, v); }
    void number(const char* name, std::optional<double> v) { key(name); json_number(out, v); }
    void text(const char* name, const std::string& v) { key(name); json_string(out, v); }
    void tally(const char* made, const char* chances, const char* percent, const Tally& t) {
        integer(made, t.made);
        integer(chances, t.chances);
        number(percent, percent_of(t));
    }
};

// The series flag picks the fields: a series entry has its total and high game ahead of the
// average, a month or year has no total and adds the strike and spare percents. key_text must suit
// the keys of the list, since every key is a plain DateKey and the compiler cannot tell them
// apart.
void period_list(JsonObject& o, const char* name, const char* key_name, const std::vector<PeriodFigures>& list,
                 std::string (*key_text)(DateKey), bool series) {
    o.key(name);
    std::string& out = o.out;
    if (list.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t k = 0; k < list.size(); ++k) {
        const PeriodFigures& p = list[k];
        out += "    {";
        // A new object for each entry starts without a leading comma; the empty indent goes unused
        // on one line.
        JsonObject e{out, "", true};
        e.text(key_name, key_text(p.key));
        e.integer("games", p.games);
        if (series) e.integer("total", p.total);
        if (series) e.integer("high_game", p.high_game);
        e.number("average", quotient(p.total, p.games));
        if (!series) {
            e.integer("high_game", p.high_game);
            e.number("strike_percent", percent_of(p.strikes));
            e.number("spare_percent", percent_of(p.spares));
        }
        // With three entries, k = 0 and k = 1 end in a comma and k = 2 does not. The sum k + 1
        // avoids size() - 1, which would wrap for an empty list.
        out += k + 1 < list.size() ? "},\n" : "}\n";
    }
    out += "  ]";
}

// The name is written even when there is no value, so the field stays present as null.
void optional_integer(JsonObject& o, const char* name, std::optional<std::int64_t> v) {
    o.key(name);
    if (v) json_integer(o.out, *v);
    else o.out += "null";
}

// A list of one-line objects under `name`, each written by `entry`.
template <class Entry>
void object_list(JsonObject& o, const char* name, std::size_t n, Entry entry) {
    o.key(name);
    std::string& out = o.out;
    if (n == 0) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (std::size_t k = 0; k < n; ++k) {
        out += "    {";
        JsonObject e{out, "", true};
        // The callback writes fields only; the braces and the commas between objects belong to
        // this loop.
        entry(e, k);
        out += k + 1 < n ? "},\n" : "}\n";
    }
    out += "  ]";
}

void leave_list(JsonObject& o, const char* name, const std::vector<LeaveTally>& list) {
    // Capturing by reference is fine here because object_list runs the callback before it returns
    // and does not keep it.
    object_list(o, name, list.size(), [&list](JsonObject& e, std::size_t k) {
        e.text("leave", leave_name(list[k].leave));
        e.integer("chances", list[k].chances);
        e.integer("made", list[k].made);
    });
}

// The leave figures: over the games that have leaves only.
void leave_figures(JsonObject& o, const LeaveFigures& f) {
    o.integer("leave_games", f.games);
    o.integer("leave_first_balls", f.first_balls);
    leave_list(o, "leaves", f.leaves);
    // Without such games the count is 0 and the list comes out as [], not as ten rows of zeros.
    // Otherwise k runs from 0 to 9 and the pin is k + 1, the index the figures use.
    object_list(o, "single_pin_leaves", f.games ? 10 : 0, [&f](JsonObject& e, std::size_t k) {
        e.integer("pin", static_cast<std::int64_t>(k + 1));
        e.integer("chances", f.single_pins[k + 1].chances);
        e.integer("made", f.single_pins[k + 1].made);
    });
    leave_list(o, "split_leaves", f.splits);
    object_list(o, "pins_left", f.games ? 10 : 0, [&f](JsonObject& e, std::size_t k) {
        e.integer("pin", static_cast<std::int64_t>(k + 1));
        e.integer("left", f.pin_left[k + 1]);
    });
}

// Writes a value without a name, so it serves array elements as well as fields whose key the
// caller has just written.
void optional_int(std::string& out, std::optional<int> v) {
    if (v) json_integer(out, *v);
    else out += "null";
}

// One week of a league: on a line of its own.
void league_week(std::string& out, const PlayerLeagueWeek& w) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", w.year, w.month, w.day);
    out += "{";
    JsonObject o{out, "", true};
    o.integer("week", w.week);
    o.text("date", date);
    o.text("status", league_week_status_name(w.status));
    // This field appears for this status alone, so a reader of the JSON must expect it to be
    // absent.
    if (w.status == LeagueWeekStatus::Substituted) o.text("substitute", w.substitute);
    o.key("games");
    out += '[';
    for (std::size_t g = 0; g < w.games.size(); ++g) {
        if (g) out += ", ";
        // A game without a score is kept as null, so the later games keep their places in the
        // array.
        optional_int(out, w.games[g]);
    }
    out += ']';
    o.key("average");
    optional_int(out, w.average);
    o.integer("handicap", w.handicap);
    out += '}';
}

// The player's leagues, each its weeks; a file that could not be read as
// its name and the reason.
void leagues(JsonObject& o, const std::vector<PlayerLeague>& list) {
    o.key("leagues");
    std::string& out = o.out;
    out += "[\n";
    for (std::size_t k = 0; k < list.size(); ++k) {
        const PlayerLeague& l = list[k];
        out += "    {";
        JsonObject e{out, "", true};
        e.key("file");
        if (l.file.empty()) out += "null";
        else json_string(out, l.file);
        // An entry has either the error or the league's fields, never both; "file" is there in
        // both cases.
        if (!l.error.empty()) {
            e.text("error", l.error);
        } else {
            e.text("league", l.league);
            e.text("bowler", l.bowler);
            e.integer("team", l.team);
            e.text("team_name", l.team_name);
            e.key("handicap_rule");
            if (!l.handicap.on) {
                out += "null";
            } else {
                out += "{";
                // Writes to the same string as e but counts its own fields, so e carries on with
                // its commas once the brace is closed.
                JsonObject h{out, "", true};
                h.integer("basis", l.handicap.basis);
                h.integer("percent", l.handicap.percent);
                h.key("cap");
                optional_int(out, l.handicap.cap);
                out += "}";
            }
            e.key("entering_average");
            optional_int(out, l.entering_average);
            e.integer("entering_handicap", l.entering_handicap);
            e.key("weeks");
            if (l.weeks.empty()) out += "[]";
            for (std::size_t w = 0; w < l.weeks.size(); ++w) {
                // The first week brings the opening bracket and later ones the comma. With no
                // weeks the loop does not run, and the lines around it write "[]" and leave out
                // the closing bracket.
                out += w ? ",\n      " : "[\n      ";
                league_week(out, l.weeks[w]);
            }
            if (!l.weeks.empty()) out += "\n    ]";
        }
        out += k + 1 < list.size() ? "},\n" : "}\n";
    }
    out += "  ]";
}

}  // namespace

std::string report_json(const ReportFigures& r, const ReportPage& page) {
    std::string out = "{\n";
    JsonObject o{out, "  ", false};
    o.text("player", page.player);
    o.integer("games", r.games);
    o.integer("total", r.total);
    o.number("average", quotient(r.total, r.games));
    // With no games the high and low are null, so the stored numbers are not taken for real
    // scores.
    optional_integer(o, "high_game", r.games ? std::optional<std::int64_t>(r.high_game) : std::nullopt);
    optional_integer(o, "low_game", r.games ? std::optional<std::int64_t>(r.low_game) : std::nullopt);
    o.integer("games_200", r.games_200);
    o.integer("games_300", r.games_300);
    o.tally("strikes", "strike_chances", "strike_percent", r.strikes);
    o.tally("spares", "spare_chances", "spare_percent", r.spares);
    o.tally("single_pin_spares", "single_pin_chances", "single_pin_percent", r.single_pins);
    o.tally("split_conversions", "split_chances", "split_percent", r.splits);
    o.integer("open_frames", r.open_frames);
    o.integer("clean_games", r.clean_games);
    // The order is made, then chances: 3 clean games out of 12 go in as {3, 12}.
    o.number("clean_percent", percent_of(Tally{r.clean_games, r.games}));
    o.number("first_ball_average", quotient(r.first_ball_pins, r.strikes.chances));
    o.integer("best_strike_run", r.best_strike_run);
    o.number("last_10_average", quotient(r.last_10_total, r.last_10_games));
    o.number("last_30_average", quotient(r.last_30_total, r.last_30_games));
    optional_integer(o, "high_series", r.high_series);
    optional_integer(o, "handicap", page_handicap(r, page));
    period_list(o, "series", "date", r.series, date_text, true);
    period_list(o, "months", "month", r.months, month_text, false);
    period_list(o, "years", "year", r.years, year_text, false);
    leave_figures(o, r.leaves);
    // Fouls, practice and leagues are left out altogether when there are none, unlike the fields
    // above, which are written in every report.
    if (r.fouls > 0) {
        o.integer("fouls", r.fouls);
        o.number("fouls_per_game", quotient(r.fouls, r.games));
    }
    if (r.practice_games > 0) {
        o.integer("practice_games", r.practice_games);
        o.number("practice_average", quotient(r.practice_total, r.practice_games));
        optional_integer(o, "practice_high_game", r.practice_high);
    }
    if (!page.leagues.empty()) leagues(o, page.leagues);
    out += "\n}\n";
    return out;
}
