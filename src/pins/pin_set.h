#pragma once
// A set of pins of one rack: bit p-1 stands for pin p (1..10). The pins are
// numbered as the bowler sees the deck from the foul line:
//   7 8 9 10
//    4 5 6
//     2 3
//      1
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using PinSet = std::uint16_t;

constexpr PinSet kNoPins = 0;
constexpr PinSet kFullRack = 0x3FF;

constexpr PinSet pin_bit(int pin) { return static_cast<PinSet>(1u << (pin - 1)); }
constexpr bool has_pin(PinSet set, int pin) { return (set & pin_bit(pin)) != 0; }
int pin_count(PinSet set);

// The pins in ascending order joined by '-' ("7-10"); "" for no pins.
std::string leave_name(PinSet set);
// The set a leave_name names: pins 1..10 ascending, each once, joined by '-'.
// "" is no pins. None for anything else.
std::optional<PinSet> parse_leave_name(std::string_view text);

// Whether the pins standing after a first ball are a split: the headpin is
// down, and either a pin is down between two standing pins (a pin lies
// between them across the deck, on or between their rows: 7-10, 4-6, 3-10,
// 4-9) or a pin is down immediately ahead of and between two standing
// neighbours of one row (5-6 with the 3 pin down).
bool is_split_leave(PinSet standing);
