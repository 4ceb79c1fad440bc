// slow_long_sleeps: an LD_PRELOAD library that holds back the start of every sleep of 10 s or more
// by 300 ms. A signal sent just after a program announced that it is about to wait then lands
// before the wait has begun, on purpose: a program that only sees such a signal when its wait is
// interrupted sleeps through it. Shorter sleeps are left alone. It takes clock_nanosleep, which
// is what Debian's python3 sleeps with.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stddef.h>
#include <time.h>

static const time_t kLongSeconds = 10;
static const long kHoldBackNanos = 300L * 1000 * 1000;

typedef int (*clock_nanosleep_fn)(clockid_t, int, const struct timespec*, struct timespec*);

static clock_nanosleep_fn real_clock_nanosleep(void) {
  static clock_nanosleep_fn real;
  // Stored through a data pointer, as POSIX has dlsym's result assigned to a function pointer.
  if (real == NULL) *(void**)&real = dlsym(RTLD_NEXT, "clock_nanosleep");
  return real;
}

static int is_long(clockid_t clock, int flags, const struct timespec* request) {
  struct timespec left = *request;
  if (flags & TIMER_ABSTIME) {
    struct timespec now;
    if (clock_gettime(clock, &now) != 0) return 0;
    left.tv_sec -= now.tv_sec;
    left.tv_nsec -= now.tv_nsec;
    if (left.tv_nsec < 0) {
      left.tv_sec -= 1;
      left.tv_nsec += 1000000000L;
    }
  }
  return left.tv_sec >= kLongSeconds;
}

// Sleeps the whole hold-back, whatever signals come meanwhile: they stay for the sleep itself.
static void hold_back(void) {
  struct timespec until;
  clock_gettime(CLOCK_MONOTONIC, &until);
  until.tv_nsec += kHoldBackNanos;
  if (until.tv_nsec >= 1000000000L) {
    until.tv_sec += 1;
    until.tv_nsec -= 1000000000L;
  }
  while (real_clock_nanosleep()(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL) == EINTR) {
  }
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* request,
                    struct timespec* remain) {
  if (request != NULL && is_long(clock, flags, request)) hold_back();
  return real_clock_nanosleep()(clock, flags, request, remain);
}
