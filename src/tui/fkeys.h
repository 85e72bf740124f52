#pragma once
// The function-key labels of row 24: key n (1..10) owns columns 8(n-1)..8n-1,
// a magenta frame, an inside in clr_function when the key has a label (black
// when not) and its 8-byte label in attribute 1. One current set and one
// saved set (a stack of depth one).
#include <cstdint>

constexpr int kFkeyCount = 10;
constexpr int kFkeyLabelBytes = 8;

struct FunctionKeySet {
    char label[kFkeyCount][kFkeyLabelBytes + 1];  // exactly 8 bytes (7 when cut before a full-width character)
    std::int16_t enabled[kFkeyCount];             // 1 with a label, 0 without
};

// Sets and draws key n's label; null (or no label) disables the key. A label
// is made exactly 8 bytes: padded with spaces, cut after 8 bytes, and cut to
// 7 when its eighth byte starts a full-width character (that cell is then not
// written). n outside 1..10: fatal message "illegal set of Function-Key", and
// after CONT nothing is stored or drawn.
void set_fkey_label(int n, const char* label);
// Key n's enable flag in the current set; 0 for n outside 1..10.
std::int16_t fkey_enabled(int n);
// Saves the current set and clears all ten labels; "can't push Function-key"
// when the saved set is in use (after CONT the saved set is replaced).
void push_fkeys();
// Brings back the saved set and draws it; "undef flow function poped" when
// none is saved (after CONT it pops what the saved set holds).
void pop_fkeys();
// Marks the saved set unused and clears all ten labels.
void reset_fkeys();

// The current set as it stands (tests, redraws).
const FunctionKeySet& current_fkeys();
// Forgets both sets without drawing (tests).
void fkeys_reset_state();
