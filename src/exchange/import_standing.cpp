/*
 * Checks the standing pins a row gives against the ball counts its game already holds, then stores
 * them as leaves. read_standing lists the thrown balls, matches each to its column, parses the
 * text into a pin set and compares that with the pins up before the ball. Results gather in local
 * arrays and reach the game once the whole row has passed, so a refused row leaves it unchanged.
 */
#include "exchange/import_standing.h"

#include <cstring>
#include <optional>

#include "exchange/columns.h"
#include "pins/leaves.h"

namespace {

// Pins 1..10 apart by spaces or '-', each once; "0" alone for none.
std::optional<PinSet> parse_standing(const std::string& text) {
    if (text == "0") return kNoPins;
    PinSet set = kNoPins;
    std::size_t k = 0;
    int pins = 0;
    while (k < text.size()) {
        if (text[k] == ' ' || text[k] == '-') {
            ++k;
            continue;
        }
        int pin = 0, digits = 0;
        while (k < text.size() && text[k] >= '0' && text[k] <= '9' && digits < 3) pin = pin * 10 + (text[k++] - '0'), ++digits;
        // Stopping at three digits keeps pin from overflowing on a long run: "1000" is read as 100
        // and refused. A character that is neither digit nor separator gives digits == 0, which
        // also ends the loop. A 0 among other pins is refused here.
        if (digits == 0 || pin < 1 || pin > 10 || has_pin(set, pin)) return std::nullopt;
        set = static_cast<PinSet>(set | pin_bit(pin));
        ++pins;
    }
    if (pins == 0) return std::nullopt;
    return set;
}

}  // namespace

std::string standing_text(PinSet standing) {
    if (standing == kNoPins) return "0";
    std::string out;
    for (int p = 1; p <= 10; ++p)
        if (has_pin(standing, p)) out += (out.empty() ? "" : " ") + std::to_string(p);
    return out;
}

bool read_standing(const std::string (&fields)[kBallColumns], ImportedGame& g, int line,
                   std::vector<ImportError>& errors) {
    bool any = false;
    for (const std::string& f : fields) any |= !f.empty();
    if (!any) return true;
    const std::size_t before_errors = errors.size();
    auto fail = [&](const std::string& reason) { errors.push_back({line, reason}); };
    BallPair balls[kBallEntries] = {};
    for (int e = 1; e < kBallEntries; ++e) balls[e] = {g.entry[e].first_ball, g.entry[e].second_ball};
    BallSpot spots[kMaxBalls];
    const int n = thrown_balls_of(balls, spots);
    std::uint16_t leave[kBallEntries][2] = {};
    bool thrown[kBallColumns] = {};
    int tenth = 0;
    for (int k = 0; k < n; ++k) {
        const BallSpot s = spots[k];
        // Frames 1 to 9 have two columns each, so entry 3, slot 1 is column 5. Balls of later
        // entries take 18, 19 and 20 in the order they are listed, whichever entry holds them.
        const int column = s.entry <= 9 ? (s.entry - 1) * 2 + s.slot : 18 + tenth++;
        thrown[column] = true;
        const std::string name = kStandingColumnNames[column];
        const std::string& text = fields[column];
        if (text.empty()) {
            fail(name + ": missing: every ball of a game with standing pins needs them");
            continue;
        }
        const std::optional<PinSet> standing = parse_standing(text);
        if (!standing) {
            fail(name + ": '" + quoted_text(text) + "' is no list of pins 1 to 10 (0: none standing)");
            continue;
        }
        // Without a recorded first leave there is nothing to measure the second ball against, and
        // the row already has its refusal.
        if (s.slot == 1 && !(leave[s.entry][0] & kLeaveRecorded)) continue;  // the first ball was refused
        const PinSet before = s.slot == 0 ? kFullRack : static_cast<PinSet>(leave[s.entry][0] & kFullRack);
        if ((*standing & ~before) != 0) {
            fail(name + ": '" + quoted_text(text) + "' stands a pin the ball before took");
            continue;
        }
        const int count = s.slot == 0 ? balls[s.entry].first_ball : balls[s.entry].second_ball;
        // With "7 10" standing and then "7", the second ball took 2 - 1 = 1 pin, so its count must
        // be 1.
        const int took = pin_count(before) - pin_count(*standing);
        if (took != count) {
            fail(name + ": '" + quoted_text(text) + "' says " + std::to_string(took) + " pins down, " + kBallColumnNames[column] +
                 " is " + std::to_string(count));
            continue;
        }
        // The flag tells a recorded leave with no pin standing from one not recorded, which stays
        // 0.
        leave[s.entry][s.slot] = static_cast<std::uint16_t>(kLeaveRecorded | *standing);
    }
    for (int column = 0; column < kBallColumns; ++column)
        if (!thrown[column] && !fields[column].empty())
            fail(std::string(kStandingColumnNames[column]) + ": must be empty: no such ball was thrown");
    // The list may already hold refusals from before this call, so its growth is what decides.
    if (errors.size() != before_errors) return false;
    std::memcpy(g.leave, leave, sizeof leave);
    for (int k = 0; k < n; ++k)
        if (spots[k].slot == 0)
            g.entry[spots[k].entry].split = is_split_leave(static_cast<PinSet>(leave[spots[k].entry][0] & kFullRack)) ? 1 : 0;
    return true;
}
