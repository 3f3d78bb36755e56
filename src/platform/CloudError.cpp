/*
 * Renders a CloudError as text for the log and builds the errors that the client reports itself.
 */
#include "platform/CloudError.h"

namespace corvanta {

std::string CloudError::GenerateErrorReport() const {
  std::string report = error.empty() ? std::string("UnknownError") : error;
  report += " (" + std::to_string(errorCode);
  if (httpCode != 0) report += ", HTTP " + std::to_string(httpCode);
  report += ")";
  if (!errorMessage.empty()) report += ": " + errorMessage;
  for (const CloudErrorDetail& detail : errorDetails) {
    report += "\n" + detail.field + ": ";
    // Messages of one field share a line, parted by single spaces: field Name with messages A and
    // B gives "Name: A B" after a line break.
    for (std::size_t i = 0; i < detail.messages.size(); ++i) report += (i ? " " : "") + detail.messages[i];
  }
  return report;
}

CloudError CloudError::Local(int errorCode, std::string error, std::string message, bool maybeApplied) {
  CloudError e;
  e.errorCode = errorCode;
  e.error = std::move(error);
  e.errorMessage = std::move(message);
  e.maybeApplied = maybeApplied;
  return e;
}

}  // namespace corvanta
