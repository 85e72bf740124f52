#include "pins/pin_set.h"

#include <algorithm>
#include <bit>

namespace {

// Where each pin stands: its row from the front (0 for the headpin) and its
// place across the deck in half pin spacings (0 the middle, left negative).
struct Spot {
    int row;
    int across;
};
constexpr Spot kSpot[11] = {{0, 0},  {0, 0},  {1, -1}, {1, 1}, {2, -2}, {2, 0},
                            {2, 2}, {3, -3}, {3, -1}, {3, 1}, {3, 3}};

// The pin at (row, across), or 0 where the deck has none.
int pin_at(int row, int across) {
    for (int p = 1; p <= 10; ++p)
        if (kSpot[p].row == row && kSpot[p].across == across) return p;
    return 0;
}

// A pin down lying across the deck strictly between pins a and b, on a row
// from the nearer's to the farther's.
bool down_between(PinSet standing, int a, int b) {
    const int lo = std::min(kSpot[a].across, kSpot[b].across), hi = std::max(kSpot[a].across, kSpot[b].across);
    const int near = std::min(kSpot[a].row, kSpot[b].row), far = std::max(kSpot[a].row, kSpot[b].row);
    for (int p = 1; p <= 10; ++p)
        if (!has_pin(standing, p) && kSpot[p].across > lo && kSpot[p].across < hi && kSpot[p].row >= near &&
            kSpot[p].row <= far)
            return true;
    return false;
}

// Pins a and b are neighbours of one row and the pin just ahead of the gap
// between them is down.
bool down_ahead(PinSet standing, int a, int b) {
    if (kSpot[a].row != kSpot[b].row || kSpot[b].across - kSpot[a].across != 2) return false;
    const int ahead = pin_at(kSpot[a].row - 1, kSpot[a].across + 1);
    return ahead != 0 && !has_pin(standing, ahead);
}

}  // namespace

int pin_count(PinSet set) { return std::popcount(static_cast<unsigned>(set & kFullRack)); }

std::string leave_name(PinSet set) {
    std::string out;
    for (int p = 1; p <= 10; ++p) {
        if (!has_pin(set, p)) continue;
        if (!out.empty()) out += '-';
        out += std::to_string(p);
    }
    return out;
}

std::optional<PinSet> parse_leave_name(std::string_view text) {
    PinSet set = kNoPins;
    int last = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        int pin = 0, digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 3) {
            pin = pin * 10 + (text[at++] - '0');
            ++digits;
        }
        if (digits == 0 || pin <= last || pin > 10 || (digits == 2 && pin < 10) || digits > 2) return std::nullopt;
        set = static_cast<PinSet>(set | pin_bit(pin));
        last = pin;
        if (at == text.size()) break;
        if (text[at++] != '-' || at == text.size()) return std::nullopt;
    }
    return set;
}

bool is_split_leave(PinSet standing) {
    if (has_pin(standing, 1)) return false;
    for (int a = 2; a <= 10; ++a) {
        if (!has_pin(standing, a)) continue;
        for (int b = a + 1; b <= 10; ++b) {
            if (!has_pin(standing, b)) continue;
            if (down_between(standing, a, b)) return true;
            const bool a_left = kSpot[a].across < kSpot[b].across;
            if (down_ahead(standing, a_left ? a : b, a_left ? b : a)) return true;
        }
    }
    return false;
}
