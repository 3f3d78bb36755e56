/*
 * Writes the message and a line end to standard error.
 */
#include "platform/PlatformLog.h"
#include <cstdio>
namespace corvanta {
// Passed as an argument, so percent signs print literally.
void PlatformLogError(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }
}
