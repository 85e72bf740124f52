// The least an SDL program does to show a window: SDL's video, a window of the
// size Kegwise opens at --scale 2 (1280 x 800), SDL's software renderer (no
// GL context), one clear and one present. It prints on standard
// error the time (CLOCK_MONOTONIC, nanoseconds) at which that first present
// returned, as "first present NS", and ends. bench/whole_process.py starts it
// beside Kegwise's window and compares the two.
#include <SDL.h>
#include <time.h>

#include <cstdio>

int main(int /*argc*/, char** /*argv*/) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800, 0);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "first present %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
