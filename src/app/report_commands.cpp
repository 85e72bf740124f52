#include "app/report_commands.h"

#include <cctype>
#include <string>
#include <string_view>

#include "app/reports.h"
#include "files/game_file.h"
#include "files/game_walk.h"
#include "files/roster_file.h"
#include "files/save_lock.h"
#include "game/current_games.h"
#include "game/statistics.h"
#include "platform/dos/exit.h"
#include "platform/dos/host_files.h"
#include "platform/dos/sjis.h"
#include "exchange/export_games.h"
#include "exchange/import_games.h"
#include "report/player_leagues.h"
#include "report/report_figures.h"
#include "report/report_writer.h"
#include "saving/file_words.h"
#include "state/current_player.h"

namespace {

// Text from a file made harmless for a terminal: control characters (C0,
// DEL and C1) and bytes that are no UTF-8 written as \xNN (\u00NN for C1).
std::string terminal_safe(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t k = 0; k < text.size();) {
        int len = 1;
        const auto b = static_cast<unsigned char>(text[k]);
        const char32_t cp = utf8_decode(text.substr(k), len);
        const bool bad = cp == 0xFFFD && text.substr(k, 3) != "\xEF\xBF\xBD";
        if (b < 0x20 || b == 0x7F || bad) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else if (cp >= 0x80 && cp < 0xA0) {
            out += "\\u00";
            out += kHex[cp >> 4];
            out += kHex[cp & 15];
        } else {
            out.append(text.substr(k, static_cast<std::size_t>(len)));
        }
        k += static_cast<std::size_t>(len);
    }
    return out;
}

void report_refusals(const std::string& file, const std::vector<ImportError>& errors) {
    std::string text;
    for (const ImportError& e : errors) {
        text += "kegwise: " + terminal_safe(file);
        if (e.line > 0) text += " line " + std::to_string(e.line);
        text += ": " + terminal_safe(e.reason) + "\n";
    }
    host_write_stderr(text);
}

bool ends_with_json(const std::string& path) {
    if (path.size() < 5) return false;
    std::string tail = path.substr(path.size() - 5);
    for (char& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return tail == ".json";
}

ImportOptions import_options(const CommandLine& command) {
    ImportOptions o;
    o.form = command.format == "json" || (command.format.empty() && ends_with_json(command.import_file)) ? ImportForm::Json
                                                                                                        : ImportForm::Csv;
    o.date_order = command.date_order == "mdy"   ? DateOrder::MonthFirst
                   : command.date_order == "dmy" ? DateOrder::DayFirst
                                                 : DateOrder::Unsaid;
    o.allow_duplicates = command.allow_duplicates;
    o.encoding = command.encoding == "utf-8" ? TextEncoding::Utf8
                 : command.encoding == "sjis" ? TextEncoding::ShiftJis
                                              : TextEncoding::Unsaid;
    return o;
}

// The save of the new games, each failure on standard error, and when the
// game file was written but another file was not, a word that the games are
// in the file all the same, so that nobody imports them twice. The games from
// `before` on are the new ones, appended to what is on disk when the save
// comes.
bool save_with_honest_report(int before) {
    const int added = game_count() - before;
    const SaveReport report = save_change_of_games({GameChangeKind::Append, before, added});
    tell_save(report, Telling::Command);
    if (report.result == SaveResult::Partly)
        host_write_stderr("kegwise: the " + std::to_string(added) + " games were saved in " +
                          sjis_to_utf8(current_game_path) +
                          " all the same (only the leaves, the roster or the score sheet failed): do not import them again\n");
    return report.result == SaveResult::Saved;
}

// The page to --output's file, else to the standard output; false after
// telling why the file could not be written.
bool put_page(const CommandLine& command, const std::string& page) {
    if (command.output_file.empty()) {
        host_write_stdout(page);
        return true;
    }
    std::string failure;
    if (host_write_file(command.output_file, page, &failure)) return true;
    host_write_stderr("kegwise: can't write " + command.output_file + ": " + failure + "\n");
    return false;
}

// A page made in pieces (`make` hands each to the function it is given) to
// the standard output or --output, as put_page writes a whole one.
template <class Make>
bool put_page_in_pieces(const CommandLine& command, Make make) {
    HostOutput out(command.output_file);
    make([&out](std::string_view piece) { out.write(piece); });
    std::string failure;
    if (out.finish(failure)) return true;
    host_write_stderr("kegwise: can't write " + command.output_file + ": " + failure + "\n");
    return false;
}

std::string report_in_format(const std::string& format, const ReportFigures& figures, const ReportPage& page) {
    if (format == "json") return report_json(figures, page);
    if (format == "html") return report_html(figures, page);
    return report_text(figures, page);
}

}  // namespace

int print_report(const CommandLine& command) {
    // The figures are gathered as the games are read (the file read as the
    // walk goes, under the read lock), none held; the web page keeps each
    // game's comment (its bytes, in one buffer) for the games it lists. The
    // page is written once the walk is over and the lock given up.
    GameWalk walk;
    if (!open_known_player(command.report.c_str(), walk, WalkReading::AsItGoes)) return 1;
    ReportPage page{sjis_to_utf8(current_player), {command.since, command.until}, std::nullopt};
    ReportTally tally{page.range, {}, {}};
    // Room for the most games a player may have, taken as it is filled:
    // no list is copied as it grows.
    tally.games.reserve(static_cast<std::size_t>(kMaxGames));
    tally.figures.game_list.reserve(static_cast<std::size_t>(kMaxGames));
    const bool html = command.format == "html";
    ReportComments comments;
    if (html) {
        comments.ends.reserve(static_cast<std::size_t>(kMaxGames));
        comments.bytes.reserve(static_cast<std::size_t>(kMaxGames) * kCommentBytes);
        page.comments = &comments;
    }
    StatsTally scores;
    GameRecord game;
    for (int i = 0; walk.next(game); ++i) {
        add_to_scores(scores, game);
        add_to_report(tally, game, i);
        if (html) comments.add(export_comment_sjis(game));
    }
    if (!walk_ended_whole(walk)) return 1;
    if (command.handicap_basis) page.handicap = HandicapRule{*command.handicap_basis, *command.handicap_percent};
    page.leagues = read_player_leagues(current_player);
    const ReportFigures figures = finish_report(tally);
    return put_page(command, report_in_format(command.format, figures, page)) ? 0 : 1;
}

namespace {

// The export of the games read into the current player's games.
int print_export_of_current_games(const CommandLine& command) {
    const std::string player = sjis_to_utf8(current_player);
    return put_page_in_pieces(command, [&](const PagePieces& put) {
               if (command.format == "json") export_json(player, put);
               else export_csv(put);
           })
               ? 0
               : 1;
}

}  // namespace

int print_export(const CommandLine& command) {
    // The rows are written as the games are read, none held: the game file
    // is read whole under the read lock first, so that no slow reader of the
    // page holds up a save. (The CSV's columns depend on every game: they
    // are found first, from the file's bytes where those tell, else from a
    // pass over the games.)
    GameWalk walk;
    if (!open_known_player(command.export_player.c_str(), walk, WalkReading::Whole)) return 1;
    if (!walk.read_whole()) {  // no memory for the file: the games are read as a list
        walk.finish();
        if (!read_known_player(command.export_player.c_str(), Figures::Scores)) return 1;
        return print_export_of_current_games(command);
    }
    // A command never writes part of a player's games: a file that could
    // not be read to its end, or that holds more games than a player may
    // have, is told of before any row.
    if (walk.cut_short()) return walk_ended_whole(walk) ? 0 : 1;
    GameRecord game;
    if (walk.most_games() > static_cast<std::size_t>(kMaxGames)) {
        while (walk.next(game)) {}
        if (walk.too_many()) return walk_ended_whole(walk) ? 0 : 1;
        walk.restart();
    }
    StatsTally tally;
    const GameSource games{[&]() -> const GameRecord* {
                               if (!walk.next(game)) return nullptr;
                               add_to_scores(tally, game);
                               return &game;
                           },
                           [&] {
                               walk.restart();
                               tally = StatsTally{};
                           },
                           [&] { return !walk.any_leaves_or_marks() && plain_export_text(walk.text()); }};
    const std::string player = sjis_to_utf8(current_player);
    const bool written = put_page_in_pieces(command, [&](const PagePieces& put) {
        if (command.format == "json") export_json(player, games, put);
        else export_csv(games, put);
    });
    walk.finish();
    return written ? 0 : 1;
}

int import_games_file(const CommandLine& command) {
    const std::string file = command.import_file == "-" ? std::string("standard input") : command.import_file;
    HostInput input(command.import_file);
    if (!input.is_open()) {
        host_write_stderr("kegwise: can't read " + terminal_safe(file) + ": " + input.failure() + "\n");
        return 1;
    }
    GameFileDamage damage;
    const GameFileRead read = read_player_games(command.import_player.c_str(), &damage);
    if (read == GameFileRead::Unreadable) {
        host_write_stderr("kegwise: nothing imported into " + sjis_to_utf8(current_player) + "\n");
        return 1;
    }
    std::vector<ImportError> errors;
    ImportOptions options = import_options(command);
    options.player = sjis_to_utf8(current_player);
    const ImportSource source = [&input](char* buf, std::size_t size, std::string& failure) {
        const long n = input.read(buf, size);
        if (n < 0) failure = input.failure();
        return n;
    };
    std::vector<ImportedGame> games;
    TextEncoding taken = TextEncoding::Utf8;
    const bool file_read = read_import_games(source, options, games, errors, taken);
    if (taken == TextEncoding::ShiftJis && options.encoding == TextEncoding::Unsaid)
        host_write_stderr("kegwise: " + terminal_safe(file) + " is not UTF-8: read as Shift-JIS\n");
    if (!file_read) {
        report_refusals(file, errors);
        host_write_stderr("kegwise: nothing imported into " + sjis_to_utf8(current_player) + "\n");
        return 1;
    }
    if (!roster_has_room_for(current_player)) {
        host_write_stderr("kegwise: the roster is full (" + std::to_string(kMaxPlayers) + " players): " +
                          sjis_to_utf8(current_player) + " can't be registered; nothing imported\n");
        return 1;
    }
    // The file is read (which may have waited); the games go after the ones
    // on disk now, read again under the save lock, so that the check for
    // games held already sees another program's import of the same file.
    const SaveLock lock = take_save_lock();
    tell_lock(lock.state);
    if (!lock.ok) {
        host_write_stderr("kegwise: nothing imported into " + sjis_to_utf8(current_player) + "\n");
        return 1;
    }
    const GameFileRead reread = read_player_games(command.import_player.c_str(), &damage);
    if (reread == GameFileRead::Unreadable) {
        host_write_stderr("kegwise: nothing imported into " + sjis_to_utf8(current_player) + "\n");
        return 1;
    }
    const int before = game_count();
    if (!place_import_games(games, options, errors)) {
        report_refusals(file, errors);
        host_write_stderr("kegwise: nothing imported into " + sjis_to_utf8(current_player) + "\n");
        return 1;
    }
    std::vector<ImportedGame>().swap(games);  // placed: the rows' copies are not held through the save
    compute_statistics();
    keep_before_next_save(reread, damage);  // a damaged file is kept as it was, as after a load on the screen
    const int added = game_count() - before;
    if (!save_with_honest_report(before)) return 1;
    host_write_stdout(std::to_string(added) + " games imported into " + sjis_to_utf8(current_player) +
                      " (" + std::to_string(game_count()) + " in all)\n");
    return 0;
}
