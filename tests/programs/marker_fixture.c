/* A library that leaves a mark when its code runs: its constructor appends a
 * line to the file QUAZOR_MARKER_FILE names, so a test sees whether the run
 * time loaded it at all (a refusal after loading would be too late). */
#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void MarkerLoaded(void) {
  const char* path = getenv("QUAZOR_MARKER_FILE");
  if (!path || !*path) return;
  FILE* file = fopen(path, "a");
  if (!file) return;
  fputs("geladen\n", file);
  fclose(file);
}

int marker_fixture_answer(void) { return 4242; }
