/* A library that the missing-library tests never install: the stand-ins of
   the recommended libraries need it, so the loader cannot load them. */
int quazor_absent_dependency(void) { return 0; }
