// delete_probe: an LD_PRELOAD library that notes which threads delete DDS entities, and what
// signals they block. For every dds_delete called on a thread other than the process's main
// thread, it appends "<thread name> <blocked signals>" to the file that DELETE_PROBE_FILE names,
// the mask in hex as /proc shows it, and then deletes. It shows threads that live only while the
// process exits (those that delete its lingering writers), which no look at /proc from outside
// can be sure to catch.
#define _GNU_SOURCE
#include <dds/dds.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// The value of the line of /proc/thread-self/status that starts with `key`, without its newline.
static void status_field(const char* status, const char* key, char* out, size_t size) {
  snprintf(out, size, "?");
  const char* at = strstr(status, key);
  if (at == NULL) return;
  at += strlen(key);
  at += strspn(at, " \t");
  snprintf(out, size, "%.*s", (int)strcspn(at, "\n"), at);
}

static void note_this_thread(const char* path) {
  char status[4096] = "";
  const int in = open("/proc/thread-self/status", O_RDONLY | O_CLOEXEC);
  if (in >= 0) {
    const ssize_t n = read(in, status, sizeof status - 1);
    status[n > 0 ? n : 0] = '\0';
    close(in);
  }
  char name[64], mask[64], line[160];
  status_field(status, "Name:", name, sizeof name);
  status_field(status, "SigBlk:", mask, sizeof mask);
  const int len = snprintf(line, sizeof line, "%s %s\n", name, mask);
  const int out = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (out < 0) return;
  if (write(out, line, (size_t)len) != len)
    fprintf(stderr, "delete_probe: cannot write %s\n", path);
  close(out);
}

dds_return_t dds_delete(dds_entity_t entity) {
  static dds_return_t (*real)(dds_entity_t);
  if (real == NULL) *(void**)&real = dlsym(RTLD_NEXT, "dds_delete");
  if (real == NULL) {
    fprintf(stderr, "delete_probe: the DDS library's dds_delete is not loaded\n");
    return DDS_RETCODE_ERROR;
  }
  const char* path = getenv("DELETE_PROBE_FILE");
  if (path != NULL && gettid() != getpid()) note_this_thread(path);
  return real(entity);
}
