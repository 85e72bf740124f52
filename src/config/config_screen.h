#pragma once
// The configuration screen: the data directory, six colours and the graph
// choice, each changed on its row, and two panels of colour samples.

constexpr int kConfigLabelCol = 5;   // the label column; labels are 10 cells wide
constexpr int kConfigValueCol = 17;  // the value column
constexpr int kConfigFirstRow = 11;  // row of setting 0; settings 0..7 on rows 11..18
constexpr int kConfigSettings = 8;   // the settings of the configuration file
// Kegwise's own settings, in a strip of their own below: setting 8 (pin entry) on row 20.
constexpr int kOwnSettingsRow = 20;
constexpr int kConfigRows = kConfigSettings + 1;  // every setting the screen changes
constexpr int kConfigDriveRow = 21;  // the line that says which host directory C: is
constexpr int kDatadirShown = 17;    // bytes of the data directory text shown

// Runs until ESC, "Q", "q" or F10, then writes the configuration file.
void config_screen();
// The three panels, the labels, the values and the samples.
void draw_config_screen();
// A raised panel on clr_bg over text columns col..col+width-1, rows
// row..row+height, its title centred on row `row` in blue.
void draw_panel(int col, int row, int width, int height, const char* title);
// The text row of setting `index` (0..kConfigRows-1).
int config_row(int index);
// Lets the user change setting `index` (0..8); the change is in force at once.
void edit_setting(int index);
// Setting `index`'s value as the value column shows it.
void draw_setting_value(int index);
// The graph choice the panel mode stands for: 0 TIMES, 1 DATE (the help left aside).
int graph_choice(int panel_mode);
