/*
 * Turns a parsed JSON document into rows shaped like the CSV's, so that the row checks need only
 * one set of rules. json_import_rows walks the games and gives each one a GameRow, which copies
 * the members into text fields and notes every mismatch of form. Only form is judged here: kinds,
 * list lengths and unknown keys. Pin counts, dates and scores stay text for read_row to judge. The
 * field positions below and the header from json_import_header describe the same layout and must
 * change together.
 */
#include "exchange/import_json.h"

#include "exchange/columns.h"
#include "exchange/import_standing.h"

namespace {

// Where the fields of a row stand: those of the header below.
constexpr int kGame = 0, kDate = 1, kScore = 2, kComment = 3, kFirstBall = 4;
constexpr int kSplits = kFirstBall + kBallColumns, kBytesField = kSplits + 1, kStanding = kBytesField + 1;
constexpr int kFoul = kStanding + kBallColumns, kPractice = kFoul + 1;
constexpr int kFields = kPractice + 1;

// The first member of that name, or null when there is none, so callers can tell an absent key
// from one holding a JSON null.
const JsonValue* member(const JsonValue& object, const char* name) {
    for (const auto& [key, v] : object.members)
        if (key == name) return &v;
    return nullptr;
}

// Builds one game's row. A failure marks the game bad for good but does not stop the other checks,
// so one pass can report several reasons. It keeps references to the game and the error list, and
// both must outlive it.
class GameRow {
public:
    GameRow(const JsonValue& game, std::vector<ImportError>& errors) : game_(game), errors_(errors) {
        row_.line = game.line;
        // Every field starts empty, which is how a CSV row shows a value not given; the count must
        // equal the header's, or read_row refuses the row.
        row_.fields.assign(kFields, std::string());
    }
    void fail(int line, const std::string& reason) {
        errors_.push_back({line, reason});
        ok_ = false;
    }
    bool ok() const { return ok_; }
    CsvRecord& row() { return row_; }

    // A member that is a string (or, for numbers, a number) into a field.
    void take(const char* name, int field, JsonValue::Kind kind) {
        const JsonValue* v = member(game_, name);
        // Null counts as not given, so the field stays empty.
        if (!v || v->kind == JsonValue::Kind::Null) return;
        if (v->kind != kind)
            return fail(v->line, std::string(name) + (kind == JsonValue::Kind::String ? ": a string is wanted" : ": a number is wanted"));
        // A number goes in as its text, so its range and digits are left to read_row.
        row_.fields[static_cast<std::size_t>(field)] = v->text;
    }

    // "practice": true or false into the practice field.
    void practice() {
        const JsonValue* v = member(game_, kPracticeColumn);
        if (!v || v->kind == JsonValue::Kind::Null) return;
        if (v->kind != JsonValue::Kind::Boolean) return fail(v->line, "practice: true or false is wanted");
        // False needs no text: read_practice takes an empty field as a game that counts.
        if (v->boolean) row_.fields[kPractice] = "true";
    }

    // Spreads the ten frames over the ball and standing fields, and gathers split and foul marks
    // as column names with spaces between, the form check_splits and check_fouls take apart. A
    // wrong frame list or a frame that is no object ends the work; faults inside a frame let the
    // later frames be checked too.
    void frames() {
        const JsonValue* v = member(game_, kFramesKey);
        if (!v) return fail(game_.line, "frames: missing");
        if (v->kind != JsonValue::Kind::Array || v->items.size() != 10)
            return fail(v->line, "frames: a list of 10 frames is wanted");
        std::string splits, fouls;
        for (int f = 1; f <= 10; ++f) {
            const JsonValue& frame = v->items[static_cast<std::size_t>(f - 1)];
            const std::string name = "frame " + std::to_string(f);
            if (frame.kind != JsonValue::Kind::Object) return fail(frame.line, name + ": an object is wanted");
            // A frame's score is an accepted key, but its value goes into no field.
            for (const auto& [key, m] : frame.members)
                if (key != kBallsKey && key != kSplitsColumn && key != kStandingKey && key != kScoreColumn &&
                    key != kFoulsKey)
                    fail(m.line, name + ": unknown key '" + quoted_text(key) + "'");
            const JsonValue* balls = member(frame, kBallsKey);
            // This limit keeps each ball in its own frame's columns: a third ball in frame 3 would
            // get column (3 - 1) * 2 + 2 = 6, the first ball of frame 4.
            const std::size_t most = f == 10 ? 3 : 2;
            if (!balls || balls->kind != JsonValue::Kind::Array || balls->items.empty() || balls->items.size() > most) {
                fail(balls ? balls->line : frame.line, name + ": balls: a list of 1 to " + std::to_string(most) + " pin counts is wanted");
                continue;
            }
            const JsonValue* split = member(frame, kSplitsColumn);
            if (split && (split->kind != JsonValue::Kind::Array || split->items.size() != balls->items.size())) {
                fail(split->line, name + ": splits: a list of true or false a ball is wanted");
                // Dropped after the failure, since the loop below indexes this list by ball and
                // the lengths may differ; the balls themselves are still checked.
                split = nullptr;
            }
            const JsonValue* foul = member(frame, kFoulsKey);
            if (foul && (foul->kind != JsonValue::Kind::Array || foul->items.size() != balls->items.size())) {
                fail(foul->line, name + ": fouls: a list of true or false a ball is wanted");
                foul = nullptr;
            }
            for (std::size_t k = 0; foul && k < balls->items.size(); ++k) {
                const JsonValue& s = foul->items[k];
                if (s.kind != JsonValue::Kind::Boolean) fail(s.line, name + ": fouls: true or false is wanted");
                else if (s.boolean)
                    fouls += std::string(fouls.empty() ? "" : " ") + kBallColumnNames[(f - 1) * 2 + static_cast<int>(k)];
            }
            // Once one standing field of the game is filled, read_row works from the standing pins
            // and leaves the splits field unchecked; with all of them empty it goes by the splits.
            const JsonValue* standing = member(frame, kStandingKey);
            if (standing && (standing->kind != JsonValue::Kind::Array || standing->items.size() != balls->items.size())) {
                fail(standing->line, name + ": standing: a list of the pins standing (or null) a ball is wanted");
                standing = nullptr;
            }
            for (std::size_t k = 0; standing && k < balls->items.size(); ++k)
                standing_field(standing->items[k], name, (f - 1) * 2 + static_cast<int>(k));
            for (std::size_t k = 0; k < balls->items.size(); ++k) {
                const JsonValue& ball = balls->items[k];
                const int column = (f - 1) * 2 + static_cast<int>(k);
                if (ball.kind != JsonValue::Kind::Number) {
                    fail(ball.line, name + ": balls: a pin count is wanted");
                    continue;
                }
                // A ball not listed leaves its field empty, as the frame rules want after a
                // strike: [10] passes there, while [10, 0] is refused.
                row_.fields[static_cast<std::size_t>(kFirstBall + column)] = ball.text;
                if (!split) continue;
                const JsonValue& s = split->items[k];
                if (s.kind != JsonValue::Kind::Boolean) fail(s.line, name + ": splits: true or false is wanted");
                else if (s.boolean) splits += std::string(splits.empty() ? "" : " ") + kBallColumnNames[column];
            }
        }
        row_.fields[kSplits] = splits;
        row_.fields[kFoul] = fouls;
    }

private:
    // One ball's standing pins into its standing field: [7, 10] as "7 10",
    // [] as "0", null as nothing.
    void standing_field(const JsonValue& v, const std::string& name, int column) {
        if (v.kind == JsonValue::Kind::Null) return;
        const std::string wanted = name + ": standing: a list of pins 1 to 10, or null, is wanted";
        if (v.kind != JsonValue::Kind::Array) return fail(v.line, wanted);
        std::string text;
        for (const JsonValue& pin : v.items) {
            if (pin.kind != JsonValue::Kind::Number) return fail(pin.line, wanted);
            text += (text.empty() ? "" : " ") + pin.text;
        }
        // An empty list means no pin is left, written "0" to differ from the empty field of null.
        // A listed pin 0 would give the same text, so it is refused before it can pass for a
        // cleared rack.
        if (text.empty()) text = "0";
        else if (text == "0") return fail(v.line, wanted);  // [0] is no pin
        row_.fields[static_cast<std::size_t>(kStanding + column)] = text;
    }

    const JsonValue& game_;
    std::vector<ImportError>& errors_;
    CsvRecord row_;
    bool ok_ = true;
};

}  // namespace

CsvRecord json_import_header() {
    CsvRecord h{0, {kGameColumn, kDateColumn, kScoreColumn, kCommentColumn}};
    for (const char* name : kBallColumnNames) h.fields.emplace_back(name);
    h.fields.emplace_back(kSplitsColumn);
    h.fields.emplace_back(kCommentBytesColumn);
    for (const char* name : kStandingColumnNames) h.fields.emplace_back(name);
    h.fields.emplace_back(kFoulColumn);
    h.fields.emplace_back(kPracticeColumn);
    return h;
}

bool json_import_rows(const JsonValue& document, std::vector<CsvRecord>& rows, std::vector<ImportError>& errors) {
    // Only errors added by this call decide the result; the list may hold earlier ones.
    const std::size_t before = errors.size();
    if (document.kind != JsonValue::Kind::Object) {
        errors.push_back({document.line, "an object {\"player\": ..., \"games\": [...]} is wanted"});
        return false;
    }
    for (const auto& [key, v] : document.members)
        if (key != kPlayerKey && key != kGamesKey) errors.push_back({v.line, "unknown key '" + quoted_text(key) + "'"});
    const JsonValue* games = member(document, kGamesKey);
    if (!games || games->kind != JsonValue::Kind::Array) {
        errors.push_back({games ? games->line : document.line, "games: a list of games is wanted"});
        return false;
    }
    for (const JsonValue& game : games->items) {
        if (game.kind != JsonValue::Kind::Object) {
            errors.push_back({game.line, "a game is an object"});
            // The remaining games are still checked, so their reasons are reported as well.
            continue;
        }
        GameRow r(game, errors);
        for (const auto& [key, v] : game.members)
            if (key != kGameColumn && key != kDateColumn && key != kScoreColumn && key != kCommentColumn &&
                key != kCommentBytesColumn && key != kFramesKey && key != kPracticeColumn)
                r.fail(v.line, "unknown key '" + quoted_text(key) + "'");
        r.take(kGameColumn, kGame, JsonValue::Kind::Number);
        r.take(kDateColumn, kDate, JsonValue::Kind::String);
        r.take(kScoreColumn, kScore, JsonValue::Kind::Number);
        r.take(kCommentColumn, kComment, JsonValue::Kind::String);
        r.take(kCommentBytesColumn, kBytesField, JsonValue::Kind::String);
        r.frames();
        r.practice();
        // Only games without a fault become rows, yet rows can hold some of them when the result
        // is false, so the result must be looked at before they are used. An empty games list adds
        // no rows and is no error.
        if (r.ok()) rows.push_back(std::move(r.row()));
    }
    return errors.size() == before;
}
