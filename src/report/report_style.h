#pragma once
// The report page's style sheet: light and dark colours by the system's
// preference, charts side by side where the screen is wide and stacked where
// it is narrow, black on white in print with no chart cut across pages.
extern const char* const kReportStyle;
