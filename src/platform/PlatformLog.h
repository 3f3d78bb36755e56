/*
 * Offers one call that prints an error message as a line.
 */
#pragma once
#include <string>
namespace corvanta {
void PlatformLogError(const std::string& message);
}
