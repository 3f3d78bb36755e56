#include "frontend/SdlUrlOpener.h"

#include <SDL.h>

namespace corvanta {

bool SdlUrlOpener::Open(const std::string& url, std::string* error) {
  // A link that could read as an option of the opener is never passed on.
  if (url.empty() || url.front() == '-') {
    if (error) *error = "not a link";
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace corvanta
