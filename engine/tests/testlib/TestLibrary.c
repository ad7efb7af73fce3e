/* A tiny loadable module for the shared-library tests: one exported function. */
__attribute__((visibility("default"))) int tarvelonTestLibraryAnswer(void) {
    return 42;
}
