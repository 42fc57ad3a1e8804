/* A host written in C, which brings no C++ runtime of its own, and whose malloc runs dry at the Nth
 * call, for every N. It also checks that unloading the library gives its memory back, and ends by
 * exiting in the middle of a run. It works in the current folder. usage: starved_host LIBRARY */

#include <errno.h>
#include <malloc.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "zevevar.h"

static atomic_long calls_left = -1; /* Negative while there is plenty. */
static atomic_long given_back;      /* Since it ran dry; this much can be had again. */
/* Tells `starve` whether the shortage was felt at all. */
static atomic_bool refused;

/* With `calls_left` at 3, two calls are granted and the third brings it to 0, where it stays. From
   then on a request is granted only if it fits into what has been freed since. Without a replaced
   `free`, `given_back` stays 0 and all later requests above zero bytes fail. */
static bool grants(size_t size) {
  if (calls_left > 0) --calls_left;
  if (calls_left != 0) return true;
  if ((long)size <= given_back) {
    given_back -= (long)size;
    return true;
  }
  refused = true;
  errno = ENOMEM;
  return false;
}

#ifdef _WIN32
#include <windows.h>

/* Only the library's imports are redirected, so `malloc` here is still the real one. */
static void* scarce_malloc(size_t size) { return grants(size) ? malloc(size) : NULL; }
static void* scarce_calloc(size_t n, size_t size) {
  return grants(n * size) ? calloc(n, size) : NULL;
}
static void scarce_free(void* block) {
  /* The size has to be asked for before the block is gone. */
  if (block != NULL && calls_left == 0) given_back += (long)_msize(block);
  free(block);
}

/* Loads the DLL and points its imports of the allocator at the functions above. */
static void* load(const char* path) {
  /* The module handle is the address at which the image is loaded, and the offsets in its headers
     count from there. */
  char* base = (char*)LoadLibraryA(path);
  const IMAGE_NT_HEADERS* headers = (void*)(base + ((IMAGE_DOS_HEADER*)base)->e_lfanew);
  const DWORD imports =
      headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (IMAGE_IMPORT_DESCRIPTOR* dll = (void*)(base + imports); dll->Name != 0; ++dll) {
    /* Two parallel lists: one still has the names, while the loader has filled the other with the
       addresses that the library calls through. */
    const ULONG_PTR* names = (void*)(base + dll->OriginalFirstThunk);
    for (ULONG_PTR* slot = (void*)(base + dll->FirstThunk); *slot != 0; ++slot, ++names) {
      const char* name = (const char*)((IMAGE_IMPORT_BY_NAME*)(base + *names))->Name;
      DWORD protection = 0;
      /* The loaded import table may be read-only. */
      VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
      if (strcmp(name, "malloc") == 0) *slot = (ULONG_PTR)scarce_malloc;
      if (strcmp(name, "calloc") == 0) *slot = (ULONG_PTR)scarce_calloc;
      if (strcmp(name, "free") == 0) *slot = (ULONG_PTR)scarce_free;
    }
  }
  return base;
}

static void unload(void* library) { FreeLibrary(library); }
/* `function` is the address of a function pointer, passed as `void*` because the three pointers
   differ in type. */
static void find(void* library, const char* name, void* function) {
  *(FARPROC*)function = GetProcAddress(library, name);
}

static size_t heap_in_use(void) {
  size_t bytes = 0;
  _HEAPINFO entry = {0};
  while (_heapwalk(&entry) == _HEAPOK) bytes += entry._useflag == _USEDENTRY ? entry._size : 0;
  return bytes;
}
#else
#include <dlfcn.h>

/* NOLINTBEGIN(bugprone-reserved-identifier,readability-inconsistent-declaration-parameter-name) */
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
/* Defined in the program itself, these take precedence over the C library's for the loaded library
   too. They must call the `__libc_` names, as `malloc` would call itself. */
void* malloc(size_t size) { return grants(size) ? __libc_malloc(size) : NULL; }
void* calloc(size_t n, size_t size) { return grants(n * size) ? __libc_calloc(n, size) : NULL; }
/* NOLINTEND(bugprone-reserved-identifier,readability-inconsistent-declaration-parameter-name) */

static void* load(const char* path) { return dlopen(path, RTLD_NOW); }
static void unload(void* library) { dlclose(library); }
static void find(void* library, const char* name, void* function) {
  *(void**)function = dlsym(library, name);
}
static size_t heap_in_use(void) { return mallinfo2().uordblks; }
#endif

static int (*start)(const char*, const char*, const char*, bool);
static int (*get_progress)(int*);
static int (*post_process)(const char*);

static void require(bool condition, const char* what) {
  if (condition) return;
  fprintf(stderr, "Failed: %s\n", what);
  exit(EXIT_FAILURE);
}

static void write_file(const char* path, const char* text) {
  FILE* file = fopen(path, "w");
  require(file != NULL && fputs(text, file) >= 0 && fclose(file) == 0, path);
}

static bool run(void) {
  start("run", ".", ".", false);
  while (get_progress(NULL) == ZEVEVAR_RUNNING) usleep(100);
  return get_progress(NULL) == ZEVEVAR_FINISHED;
}

static bool post(void) { return post_process("scratch") == ZEVEVAR_TABLE_WRITTEN; }

/* Repeats the work with the shortage one call later each time, until a pass gets through without a
   refusal. `refused` starts out true only to enter the loop. */
static void starve(bool (*work)(void)) {
  long failures = 0;
  refused = true;
  for (long n = 1; refused; ++n) {
    refused = false;
    given_back = 0;
    calls_left = n;
    const bool done = work();
    /* Plenty again before the checks, which may need memory themselves. */
    calls_left = -1;
    /* Work may succeed in spite of a refusal, as the library can have another way. Failing without
       one is the error. */
    require(done || refused, "success when nothing was refused");
    require(access("scratch/flight.tmp", F_OK) != 0, "no temporary file");
    if (!done) ++failures;
  }
  /* If the allocator were not really replaced, the first pass would succeed and end the loop with
     no failures at all. */
  require(failures > 5, "some failures");
}

#define STATION "SY\nL S A G\n110\nCO\n1 F M D\n0 0 0 0\nELEM   0 0 9 1 0 0 0\nF 0\n"
#define ORBIT(step) "FP\nC F K F\n0 0 0\n0 2 " step " 9000 400\n140\n"
#define UNUSED_TRACE "0 0 0 0 0 0 0\n\n\n"

int main(int argc, char** argv) {
  /* Standard output goes to a file, while `require` reports on stderr and stays visible. */
  require(argc == 2 && freopen("traces.txt", "w", stdout) != NULL, "set-up");

  const size_t before = heap_in_use();
  for (int i = 0; i < 100; ++i) unload(load(argv[1]));
  /* Over 100 rounds this tolerates 1000 bytes for each. */
  require(heap_in_use() < before + 100000, "no leak from loading and unloading");

  void* library = load(argv[1]);
  find(library, "ZEVEvar_Start", &start);
  find(library, "ZEVEvar_GetProgress", &get_progress);
  find(library, "RAZEzid", &post_process);
  write_file("run.dat", STATION ORBIT("1") "SP\nF 0 0\n900 300 950 300 0 20 0\nEN\n");
  starve(run);
  write_file("scratch/RAZEZID.TMP",
             ".\\\nrun\nrun\n0\n0 0 0\n0 0 0\n1 0 0 2 0 0 0\n3 0 0 1\n\n" UNUSED_TRACE UNUSED_TRACE
                 UNUSED_TRACE);
  /* Needs the field file of the last run above, which is whole because `starve` ends with a
     successful pass. */
  starve(post);

  write_file("run.dat", STATION ORBIT("1e-5") "SP\nF 0 0\n900 300 3000 300 0 900 0\nEN\n");
  require(start("run", ".", ".", false) == ZEVEVAR_STARTED, "a long run");
  usleep(50000);
  /* Returning ends the process while the run is still at work. If it had already finished, nothing
     would have been tested, so that counts as a failure. */
  return get_progress(NULL) == ZEVEVAR_RUNNING ? EXIT_SUCCESS : EXIT_FAILURE;
}
