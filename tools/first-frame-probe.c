/* Loaded into a program with LD_PRELOAD by tools/compare-title: writes the wall-clock time of
 * the program's first shown frame (SDL_RenderPresent or SDL_GL_SwapWindow) as seconds since
 * the epoch to the file FIRST_FRAME_FILE, then passes every call through unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void note_first_frame(void)
{
    static int noted = 0;
    if (noted) return;
    noted = 1;
    const char* path = getenv("FIRST_FRAME_FILE");
    if (!path) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    FILE* file = fopen(path, "w");
    if (!file) return;
    fprintf(file, "%lld.%09ld\n", (long long)now.tv_sec, now.tv_nsec);
    fclose(file);
}

void SDL_RenderPresent(void* renderer)
{
    static void (*next)(void*) = NULL;
    if (!next) next = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    note_first_frame();
    next(renderer);
}

void SDL_GL_SwapWindow(void* window)
{
    static void (*next)(void*) = NULL;
    if (!next) next = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    note_first_frame();
    next(window);
}
