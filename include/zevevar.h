/* zevevar: the signal in space of an instrument landing system's localizer or glide slope.
 *
 * A host
 *   1. writes the input deck <data folder>\<name>.dat and calls ZEVEvar_Start;
 *   2. polls ZEVEvar_GetProgress until the state is no longer ZEVEVAR_RUNNING;
 *   3. reads the run log <work folder>\scratch\<name>.out, which holds every warning and error;
 *   4. after a finished run, writes the parameter file RAZEZID.TMP into the scratch folder, beside
 *      the field file <name>.fld, and calls RAZEzid with that folder, as often as it likes;
 *   5. reads the result table that the parameter file names.
 *
 * Paths are narrow strings of at most 1023 characters (Windows itself usually stops at 259),
 * absolute or relative to the current folder; a folder may end in a backslash or not. On Windows
 * they are in the host's code page. On Linux a backslash is a separator too, and a name is found
 * whatever its letter case. A run keeps to the scratch folder that it started with, but looks for
 * the deck's side files in the folder that is current when it reads them.
 *
 * The library never changes the host's current folder, locale or random numbers, and lets no
 * exception out. It does write debugging traces to standard output, and overwrites these diagnostic
 * files in the current folder: fields2.txt, v1.txt, v2.txt, intermediate.txt, scat.txt, inc.txt
 * and, if there is a folder "test", test/<point>.dbg.
 *
 * The host may unload the library at any time when none of its own threads is inside a call. A run
 * in progress keeps the library in memory and goes on to its end.
 */
#ifndef ZEVEVAR_H
#define ZEVEVAR_H

#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif

/** The state of the current or latest run. In every state but ZEVEVAR_RUNNING the run's files are
 * closed, its temporary files are gone, and the next run may start. */
enum {
  ZEVEVAR_IDLE = 0,       /**< No run has been started since the library was loaded. */
  ZEVEVAR_RUNNING = 1,    /**< The worker thread is calculating. */
  ZEVEVAR_FINISHED = 2,   /**< The field file and the run log are complete. */
  ZEVEVAR_FAILED = 3,     /**< The start failed, or the run did and left its field file empty. */
  ZEVEVAR_INTERRUPTED = 4 /**< The run ended early after ZEVEvar_Stop; its field file is empty. */
};

/** Results of ZEVEvar_Start. The last three leave the state ZEVEVAR_FAILED, and may leave an
 * earlier run's files in place. */
enum {
  ZEVEVAR_STARTED = 0,
  ZEVEVAR_ALREADY_RUNNING = 1, /**< Nothing was done. */
  ZEVEVAR_NO_DECK = 2,         /**< The deck cannot be opened, or `name` is null. */
  ZEVEVAR_CANNOT_CREATE = 3,   /**< No run log, field file, memory or thread; null work folder. */
  ZEVEVAR_NO_DATA_FOLDER = 4   /**< The data folder is null, empty or cannot be entered. */
};

/** Results of RAZEzid. After the last three, RAZEZID.LOG in the folder says why, if it could be
 * written. After any failure a table from an earlier call may still be there: do not read it. */
enum {
  ZEVEVAR_TABLE_WRITTEN = 0,
  ZEVEVAR_NO_POST_FOLDER = 1,    /**< The folder is null, empty or cannot be entered. */
  ZEVEVAR_NO_PARAMETER_FILE = 2, /**< RAZEZID.TMP cannot be opened. */
  ZEVEVAR_BAD_PARAMETERS = 3,    /**< RAZEZID.TMP holds an error. */
  ZEVEVAR_POST_FAILED = 4        /**< Bad field file, no signal, no memory, or table not written. */
};

/** Starts a run on a thread of its own and returns at once. The work folder must exist; its
 * subfolder "scratch" is created when missing. `flag` has no effect. There is one run at a time:
 * of two threads that start one together, one gets ZEVEVAR_ALREADY_RUNNING. */
int ZEVEvar_Start(const char* name, const char* data_folder, const char* work_folder, bool flag);

/** Asks a running calculation to stop, and returns the state without waiting. The request is seen
 * between the deck's commands: an obstacle in hand is completed, and a run that has reached its EN
 * command finishes. Any thread may call it. */
int ZEVEvar_Stop(void);

/** Returns the state and, unless `percent` is null, stores the progress: 0 when idle or failed, 100
 * when finished or interrupted, else an estimate from 1 to 99 that may step back. Any thread may
 * call it. */
int ZEVEvar_GetProgress(int* percent);

/** Turns the field file in `folder` into a result table, as RAZEZID.TMP in that folder directs. It
 * works on the caller's thread. Make one call at a time; a run may be in progress meanwhile. */
int RAZEzid(const char* folder);

#ifdef __cplusplus
}
#endif

#endif
