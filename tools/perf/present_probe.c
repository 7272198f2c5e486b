/* Preloaded into a measured program: counts the frames it presents and notes when the first one
 * came. The state file (SD_PERF_FILE) is rewritten in place on every frame as
 * "<ms from SD_PERF_T0_NS to the first frame> <frames presented>", so a reader may sample it
 * while the program runs. Covers both SDL_Renderer and OpenGL presentation. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static int state_fd = -2;
static long long frames = 0;
static double first_ms = -1;

static double now_ns(void) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return ts.tv_sec * 1e9 + ts.tv_nsec;
}

static void note_frame(void) {
  if (state_fd == -2) {
    const char* path = getenv("SD_PERF_FILE");
    state_fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
  }
  if (state_fd < 0) return;
  if (frames++ == 0) {
    const char* t0 = getenv("SD_PERF_T0_NS");
    first_ms = t0 ? (now_ns() - atof(t0)) / 1e6 : 0;
  }
  char line[64];
  int n = snprintf(line, sizeof line, "%12.1f %12lld\n", first_ms, frames);
  if (pwrite(state_fd, line, (size_t)n, 0) < 0) state_fd = -1;
}

void SDL_RenderPresent(void* renderer) {
  static void (*next)(void*) = 0;
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "SDL_RenderPresent");
  next(renderer);
  note_frame();
}

void SDL_GL_SwapWindow(void* window) {
  static void (*next)(void*) = 0;
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  next(window);
  note_frame();
}
