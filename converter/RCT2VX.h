/* The track design converter's interface: six functions with C linkage, exported by RCT2VX.so
 * under these plain names and bound by the editor.
 *
 * Per import the editor calls convertRCT2VX with the design's path; a result below 1 is a
 * failure whose reason getErrorText gives; otherwise it allocates the returned number of bytes,
 * copies the track file into them with getVXTrack and loads it; in every case it then calls
 * initialize. The converted track stays in the library until the next convertRCT2VX or
 * initialize; the text from getErrorText stays valid until the next getErrorText,
 * convertRCT2VX or initialize and is never freed by the caller. One conversion at a time,
 * on one thread. */
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define RCT2VX_EXPORT __attribute__((visibility("default")))

/* 0x01020000: version 1.2.0.0. */
RCT2VX_EXPORT int32_t getVersion(void);
/* A static text that never changes. */
RCT2VX_EXPORT const char* getInfoText(void);
/* Every message since the last reset, one per line; null when no copy could be made. */
RCT2VX_EXPORT const char* getErrorText(void);
/* The size in bytes of the converted track file, or a negative result code. */
RCT2VX_EXPORT int32_t convertRCT2VX(const char* path);
/* Copies the held track file into destination; answers the number of bytes copied, 0 when
 * nothing is held. */
RCT2VX_EXPORT int32_t getVXTrack(unsigned char* destination);
/* Frees the held track and error text. */
RCT2VX_EXPORT void initialize(void);

typedef int32_t (*RCT2VXGetVersionFunction)(void);
typedef const char* (*RCT2VXGetInfoTextFunction)(void);
typedef const char* (*RCT2VXGetErrorTextFunction)(void);
typedef int32_t (*RCT2VXConvertFunction)(const char* path);
typedef int32_t (*RCT2VXGetTrackFunction)(unsigned char* destination);
typedef void (*RCT2VXInitializeFunction)(void);

#ifdef __cplusplus
}
#endif
