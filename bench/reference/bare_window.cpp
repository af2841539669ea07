// The reference the window host is measured against: a bare SDL2 window of
// the same size that presents its window surface without acceleration and
// blocks on events, doing nothing else. Ends when the window is closed or
// on SIGTERM.
//   zk_bare_window [--scale N] [--fullscreen]
#include <SDL.h>

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv) {
    int scale = 1;
    bool fullscreen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--scale" && i + 1 < argc) scale = std::atoi(argv[++i]);
        if (arg == "--fullscreen") fullscreen = true;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow(
        "bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale, 480 * scale,
        SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window) return 1;
    const auto draw = [window] {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) return;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 40, 90, 160));
        SDL_UpdateWindowSurface(window);
    };
    draw();
    for (SDL_Event event; SDL_WaitEvent(&event);) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_WINDOWEVENT) draw();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
