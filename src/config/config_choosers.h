#pragma once
// The choosers of the configuration screen: a text attribute from the TEXT
// panel, a graphics colour from the GRAPH panel, one of a few texts on a row.
#include <cstdint>

constexpr int kSampleCount = 16;

// The TextAttr of text sample n (0..15): colours 0..7 plain, then reversed.
int text_sample_attr(int n);
// The sample the chooser starts on for attribute v: v / 32 + 8 for a
// reversed colour (v % 32 == 5), else v / 32; 0 for a value no sample offers.
int text_sample_of(int v);
// Draws text sample n: "*****" when marked, else "-----".
void draw_text_sample(int n, bool marked);
// The rectangle of graphics colour sample n (0..15), pixels.
struct SampleBox {
    int x1, y1, x2, y2;
};
SampleBox graph_sample_box(int n);
void draw_graph_sample(int n);

// UP and DOWN step through the sixteen samples (wrapping), LEFT and RIGHT
// change column; RETURN stores the sample's value in `setting`, ESC keeps it.
void choose_text_attr(std::int16_t& setting);
void choose_graph_colour(std::int16_t& setting);
// `count` texts on row y from column x, text i at x + i * (longest + 1);
// LEFT and RIGHT move (wrapping), RETURN or ESC end. The index highlighted then.
int choose_option(int x, int y, int count, int current, const char* const texts[]);
