/*
 * Maps each failure to a short lower-case text for messages. A value outside the enumeration
 * matches no case and falls through to "unknown".
 */
#include "platform/HttpClient.h"

namespace corvanta {

std::string_view HttpFailureName(HttpFailure failure) {
  switch (failure) {
    case HttpFailure::None: return "none";
    case HttpFailure::CouldNotConnect: return "could not connect";
    case HttpFailure::Timeout: return "timed out";
    case HttpFailure::Transfer: return "transfer failed";
    case HttpFailure::TooLarge: return "answer too large";
    case HttpFailure::InvalidRequest: return "invalid request";
    case HttpFailure::Offline: return "offline";
  }
  return "unknown";
}

}  // namespace corvanta
