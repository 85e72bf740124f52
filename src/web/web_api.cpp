/*
 * Builds the web answers as JSON or HTML text from the data files. The handlers for one player
 * start with read_or_refuse, which loads that player into the shared current-player state; the
 * game accessors, statistics and export then work on that state, so the read has to come first and
 * no other player may be selected before the answer is built. A refusal is returned as the whole
 * answer. The list of players uses the shared roster instead, loaded and released within the one
 * call. Player names are converted from Shift-JIS to UTF-8 where they enter an answer.
 */
#include "web/web_api.h"

#include <cstdint>
#include <cstdio>

#include "files/roster_file.h"
#include "game/current_games.h"
#include "game/game_key.h"
#include "game/statistics.h"
#include "platform/dos/sjis.h"
#include "exchange/export_games.h"
#include "exchange/json_out.h"
#include "report/player_leagues.h"
#include "report/report_figures.h"
#include "report/report_writer.h"
#include "state/current_player.h"
#include "web/web_data.h"

namespace {

// Appends one name and whole number with a comma after it. The final member of an object has to
// pass last = true, since JSON allows no comma before the closing brace.
template <typename Int>
void member(std::string& out, const char* name, Int v, bool last = false) {
    json_string(out, name);
    out += ": ";
    json_integer(out, static_cast<std::int64_t>(v));
    if (!last) out += ", ";
}

// There is no way to leave out the comma here, so a fraction cannot close an object; api_stats
// ends with a whole-number member.
void fraction(std::string& out, const char* name, double v) {
    json_string(out, name);
    out += ": ";
    json_number(out, v);
    out += ", ";
}

std::string date_text(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// The player's games read, or the answer that says why there are none.
std::optional<HttpResponse> read_or_refuse(const std::string& player) {
    switch (web_read_player(player)) {
    case GameFileRead::Loaded:
    // A Stopped read is answered like a complete one, with the games it left in memory.
    case GameFileRead::Stopped: return std::nullopt;
    case GameFileRead::Missing: return json_error(404, "unknown player " + sjis_to_utf8(player));
    case GameFileRead::Unreadable: break;
    }
    // The path was formed by web_set_player during the read above, so it belongs to the player
    // asked for.
    return json_error(503, "can't read : " + sjis_to_utf8(current_game_path));
}

}  // namespace

HttpResponse json_answer(int status, std::string body) {
    HttpResponse r;
    r.status = status;
    r.content_type = "application/json; charset=utf-8";
    r.body = std::move(body);
    return r;
}

HttpResponse json_error(int status, const std::string& text) {
    std::string body = "{\"error\": ";
    json_string(body, text);
    body += "}\n";
    return json_answer(status, body);
}

// The tag depends on the game's key and not on its index, so a game that moves within the list
// keeps its tag, while two games with equal keys share one.
std::string game_etag(int index) {
    const GameKey key = game_key(game_record(index));
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a, 64 bits, over the key's fields
    const auto take = [&h](unsigned char byte) {
        // The order matters: FNV-1a mixes the byte in before it multiplies. Swapping the two steps
        // would change the tags and make those already held by clients stale.
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (const std::int16_t n : key.number) {
        // Taking the low byte first by arithmetic keeps the tag independent of the machine's byte
        // order: 0x0102 is fed as 02, then 01.
        take(static_cast<unsigned char>(n & 0xFF));
        take(static_cast<unsigned char>((n >> 8) & 0xFF));
    }
    for (const char c : key.comment) take(static_cast<unsigned char>(c));
    char text[24];
    // The quotes are part of an ETag's syntax. Sixteen zero-padded digits, two quotes and the
    // terminator take 19 of the 24 bytes.
    std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(h));
    return text;
}

HttpResponse api_players() {
    load_roster();
    std::string out = "[";
    for (int i = 0; i < player_roster.count; ++i) {
        const PlayerEntry& e = *player_roster.entries[i];
        // The separator stands before each entry but the first, so none trails the last; an empty
        // roster comes out as "[]".
        out += i ? ",\n  {" : "\n  {";
        json_string(out, "name");
        out += ": ";
        json_string(out, sjis_to_utf8(e.name));
        out += ", ";
        member(out, "games", e.games);
        // Without games the entry's own average, high score and date are passed over: the answer
        // has 0, 0 and null.
        member(out, "average", e.games > 0 ? e.average : 0);
        member(out, "high", e.games > 0 ? e.high : 0);
        out += "\"last_date\": ";
        if (e.games > 0) json_string(out, date_text(e.last_date.year, e.last_date.month, e.last_date.day));
        else out += "null";
        out += "}";
    }
    out += player_roster.count ? "\n]\n" : "]\n";
    free_roster();
    return json_answer(200, out);
}

HttpResponse api_games(const std::string& player) {
    if (std::optional<HttpResponse> refused = read_or_refuse(player)) return *refused;
    return json_answer(200, export_json(sjis_to_utf8(player)));
}

HttpResponse api_game(const std::string& player, int game) {
    if (std::optional<HttpResponse> refused = read_or_refuse(player)) return *refused;
    // Indexes start at 0: with 3 games, 2 is the last one served and 3 gets the 404.
    if (game >= game_count())
        return json_error(404, sjis_to_utf8(player) + " has no game " + std::to_string(game) + " (" +
                                   std::to_string(game_count()) + " games)");
    HttpResponse r = json_answer(200, export_json_game(game));
    // The tag is taken from the same read as the body, so the two describe the same state of the
    // game.
    r.headers.push_back({"ETag", game_etag(game)});
    return r;
}

HttpResponse api_stats(const std::string& player) {
    if (std::optional<HttpResponse> refused = read_or_refuse(player)) return *refused;
    const PlayerStats& s = current_games().stats;
    const StatsFigures f = stats_figures(s, s.games);
    std::string out = "{";
    json_string(out, "player");
    out += ": ";
    json_string(out, sjis_to_utf8(player));
    out += ", ";
    member(out, "games", s.games);
    member(out, "average", s.average);
    member(out, "high", s.high);
    member(out, "strikes", s.strikes);
    member(out, "spares", s.spares);
    member(out, "splits", s.splits);
    member(out, "gutters", s.gutters);
    member(out, "fouls", s.fouls);
    member(out, "practice_games", s.practice_games);
    member(out, "racks", s.racks);
    member(out, "total_pins", s.total_pins);
    member(out, "first_ball_pins", s.first_ball_pins);
    fraction(out, "strikes_per_game", f.strikes_per_game);
    fraction(out, "spares_per_game", f.spares_per_game);
    fraction(out, "gutters_per_game", f.gutters_per_game);
    fraction(out, "splits_per_game", f.splits_per_game);
    fraction(out, "after_strike", f.after_strike);
    fraction(out, "after_spare", f.after_spare);
    fraction(out, "first_pin", f.first_pin);
    member(out, "percent", f.percent, true);
    out += "}\n";
    return json_answer(200, out);
}

HttpResponse report_page(const std::string& player) {
    if (std::optional<HttpResponse> refused = read_or_refuse(player)) return *refused;
    ReportPage page{sjis_to_utf8(player), {}, std::nullopt};
    page.leagues = read_player_leagues(player);
    HttpResponse r;
    r.content_type = "text/html; charset=utf-8";
    r.body = report_html(compute_report(page.range), page);
    // The page's own policy: its styles inline, nothing else.
    r.headers.push_back({"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'"});
    return r;
}
