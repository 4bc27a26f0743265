/* Preloaded into the game by window_compare.py: notes, on CLOCK_MONOTONIC, the first
 * presented frame (a renderer's present or a window surface's update) and the start of
 * every frame (the first SDL_PollEvent after the event queue ran dry), and writes them to
 * $FD_PROBE_OUT when the process exits. It only
 * observes: every call goes on to SDL unchanged. Works with any build of the game. */
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#define MAX_FRAMES 200000

static double frame_starts[MAX_FRAMES];
static int frame_count;
static double first_present = -1;
static int queue_dry = 1;

static double now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

int SDL_PollEvent(SDL_Event* e) {
    static int (*real)(SDL_Event*);
    if (!real) real = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    if (queue_dry && frame_count < MAX_FRAMES) frame_starts[frame_count++] = now();
    int got = real(e);
    queue_dry = !got;
    return got;
}

void SDL_RenderPresent(SDL_Renderer* r) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (first_present < 0) first_present = now();
    real(r);
}

/* Our own software rasteriser presents the window's surface instead. */
int SDL_UpdateWindowSurface(SDL_Window* w) {
    static int (*real)(SDL_Window*);
    if (!real) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    if (first_present < 0) first_present = now();
    return real(w);
}

__attribute__((destructor)) static void write_out(void) {
    const char* path = getenv("FD_PROBE_OUT");
    if (!path) return;
    FILE* f = fopen(path, "w");
    if (!f) return;
    fprintf(f, "first_present %.6f\n", first_present);
    for (int i = 0; i < frame_count; ++i) fprintf(f, "frame %.6f\n", frame_starts[i]);
    fclose(f);
}
