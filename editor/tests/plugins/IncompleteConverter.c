/* A converter library without its "initialize" function: the editor must refuse it. */
#include <stdint.h>

__attribute__((visibility("default"))) int32_t getVersion(void) { return 1; }
__attribute__((visibility("default"))) const char* getInfoText(void) { return "incomplete"; }
__attribute__((visibility("default"))) const char* getErrorText(void) { return ""; }
__attribute__((visibility("default"))) int32_t convertRCT2VX(const char* path) { return path != 0 ? -1 : -1; }
__attribute__((visibility("default"))) int32_t getVXTrack(unsigned char* destination) { return destination != 0 ? 0 : 0; }
