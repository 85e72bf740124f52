#include "platform/window/window_view.h"

#include <algorithm>

#include "platform/render/frame.h"

int window_fit_scale(int width, int height) {
    return std::max(1, std::min(width / kFrameWidth, height / kFrameHeight));
}

WindowPlacement window_place_frame(int width, int height) {
    WindowPlacement p;
    p.scale = window_fit_scale(width, height);
    p.w = kFrameWidth * p.scale;
    p.h = kFrameHeight * p.scale;
    p.x = (width - p.w) / 2;
    p.y = (height - p.h) / 2;
    return p;
}
