#include "exchange/json_out.h"
#include "report/report_writer.h"

namespace {

// The fields of one object, written "name": value, in order.
struct JsonObject {
    std::string& out;
    const char* indent;
    bool one_line;
    bool first = true;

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
        out += k + 1 < list.size() ? "},\n" : "}\n";
    }
    out += "  ]";
}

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
        entry(e, k);
        out += k + 1 < n ? "},\n" : "}\n";
    }
    out += "  ]";
}

void leave_list(JsonObject& o, const char* name, const std::vector<LeaveTally>& list) {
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

}  // namespace

std::string report_json(const ReportFigures& r, const ReportPage& page) {
    std::string out = "{\n";
    JsonObject o{out, "  ", false};
    o.text("player", page.player);
    o.integer("games", r.games);
    o.integer("total", r.total);
    o.number("average", quotient(r.total, r.games));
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
    if (r.fouls > 0) {
        o.integer("fouls", r.fouls);
        o.number("fouls_per_game", quotient(r.fouls, r.games));
    }
    if (r.practice_games > 0) {
        o.integer("practice_games", r.practice_games);
        o.number("practice_average", quotient(r.practice_total, r.practice_games));
        optional_integer(o, "practice_high_game", r.practice_high);
    }
    out += "\n}\n";
    return out;
}
