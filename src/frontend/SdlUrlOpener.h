#pragma once
// Links opened by the desktop's own opener through SDL (which starts the system's URL handler
// directly, without a shell). The game has checked the link before it gets here.

#include <string>

#include "platform/UrlOpener.h"

namespace corvanta {

class SdlUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& url, std::string* error) override;
};

}  // namespace corvanta
