/* A small host. "example_host NAME" runs the deck NAME.dat in the current folder, post-processes it
 * with the parameter file NAME.params and shows the table. Ctrl-C stops the run.
 * The parameter file's first three lines must be .\, NAME and NAME. */

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
static void nap(void) { Sleep(50); }
#else
#include <unistd.h>
static void nap(void) { usleep(50000); }
#endif

#include "zevevar.h"

static volatile sig_atomic_t stop_wanted = 0;

static void on_interrupt(int signal_number) {
  signal(signal_number, on_interrupt); /* Windows forgets the handler each time. */
  stop_wanted = 1;
}

/* Copies the file <folder><name><extension>; of a run log, all but its table of fields. */
static bool copy(const char* folder, const char* name, const char* extension, FILE* to) {
  char text[1024];
  snprintf(text, sizeof text, "%s%s%s", folder, name, extension);
  FILE* from = fopen(text, "r");
  if (from == NULL) {
    perror(text);
    return false;
  }
  bool in_table = false;
  while (fgets(text, sizeof text, from) != NULL) {
    in_table = in_table || strcmp(text, "Total Fields\n") == 0;
    if (!in_table || strncmp(text, "ERROR! ", 7) == 0) fputs(text, to);
  }
  fclose(from);
  return fflush(to) == 0;
}

static bool calculate(const char* name) {
  const int result = ZEVEvar_Start(name, ".", ".", false);
  int state = ZEVEVAR_FAILED;
  if (result == ZEVEVAR_STARTED) {
    int percent = 0;
    do {
      nap();
      if (stop_wanted) ZEVEvar_Stop();
      state = ZEVEvar_GetProgress(&percent);
      fprintf(stderr, "\rCalculating %s: %3d %%", name, percent);
    } while (state == ZEVEVAR_RUNNING);
    fputs("\n", stderr);
  } else {
    fprintf(stderr, "The run did not start (code %d).\n", result);
  }
  copy("scratch/", name, ".out", stderr); /* Even a finished run may have warnings. */
  return state == ZEVEVAR_FINISHED;
}

static bool post_process(const char* name) {
  FILE* parameters = fopen("scratch/RAZEZID.TMP", "w");
  if (parameters == NULL) return false;
  const bool copied = copy("", name, ".params", parameters);
  if (fclose(parameters) != 0 || !copied) return false;

  char table[1024];
  snprintf(table, sizeof table, "%s.PTS", name);
  remove(table); /* An old one must not pass for the new. */
  const int result = RAZEzid("scratch");
  copy("scratch/", "RAZEZID", ".LOG", stderr);
  return result == ZEVEVAR_TABLE_WRITTEN;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: example_host NAME\n", stderr);
    return EXIT_FAILURE;
  }
  /* The library traces to standard output: keep the screen for ourselves and give it a file. */
  FILE* screen = fdopen(dup(fileno(stdout)), "w");
  if (screen == NULL || freopen("traces.txt", "w", stdout) == NULL) {
    perror("traces.txt");
    return EXIT_FAILURE;
  }
  signal(SIGINT, on_interrupt);

  const char* name = argv[1];
  const bool shown = calculate(name) && post_process(name) && copy("", name, ".PTS", screen);
  return shown ? EXIT_SUCCESS : EXIT_FAILURE;
}
