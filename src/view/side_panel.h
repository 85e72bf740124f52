#pragma once
// The side panel beside the statistics: the input help, or the graph of the
// scores by game or of the averages by date, as panel_mode says.

void draw_side_panel();
