/* Stands in for a recommended library (libasound.so.2, libffi.so.8, ...) on a
   library path: it needs a library that is not installed, so loading it fails
   as loading a library that is not installed does. */
int quazor_absent_dependency(void);

int quazor_library_stand_in(void) { return quazor_absent_dependency(); }
