// Loaded with LD_PRELOAD by the durability campaign: kills the process in the middle of its Nth write to a
// file whose path ends with $RR_TEAR_SUFFIX (the preferences' write-ahead log, or the game log), after only
// the first half of that write reached the file -- the torn write a power cut or a kill -9 can leave.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long tearAt = -1;
static long seen = 0;
static const char* suffix = NULL;

static void Setup(void) {
    if (tearAt >= 0) return;
    const char* at = getenv("RR_TEAR_AT");
    suffix = getenv("RR_TEAR_SUFFIX");
    tearAt = at && suffix && *suffix ? atol(at) : 0;
}

static int Matches(int fd) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    size_t len = strlen(suffix);
    return (size_t)n >= len && strcmp(path + n - len, suffix) == 0;
}

// True when this write is the one to tear.
static int Due(int fd) {
    Setup();
    if (tearAt <= 0 || fd < 0 || !Matches(fd)) return 0;
    return ++seen == tearAt;
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off_t offset) {
    static ssize_t (*next)(int, const void*, size_t, off_t) = NULL;
    if (!next) *(void**)(&next) = dlsym(RTLD_NEXT, "pwrite64");
    if (Due(fd)) {
        next(fd, buf, count / 2, offset);
        raise(SIGKILL);
    }
    return next(fd, buf, count, offset);
}

ssize_t write(int fd, const void* buf, size_t count) {
    static ssize_t (*next)(int, const void*, size_t) = NULL;
    if (!next) *(void**)(&next) = dlsym(RTLD_NEXT, "write");
    if (Due(fd)) {
        next(fd, buf, count / 2);
        raise(SIGKILL);
    }
    return next(fd, buf, count);
}

// The log goes through stdio; its buffer reaches the file inside libc, so the tear happens here.
size_t fwrite(const void* buf, size_t size, size_t n, FILE* stream) {
    static size_t (*next)(const void*, size_t, size_t, FILE*) = NULL;
    if (!next) *(void**)(&next) = dlsym(RTLD_NEXT, "fwrite");
    if (Due(fileno(stream))) {
        next(buf, 1, size * n / 2, stream);
        fflush(stream);
        raise(SIGKILL);
    }
    return next(buf, size, n, stream);
}
