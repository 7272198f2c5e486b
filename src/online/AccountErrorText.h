// Plain words for why an account request failed, shown beneath the account screens' fixed failure
// lines ("Login failed", "Sign up failed.", "Reset request failed."): from the service's error code
// and the field it names, or the client's own code when no answer came.
// Depends on: platform backend types.
#pragma once

#include <string>

#include "platform/backend/BackendTypes.h"

namespace online {

class AccountErrorText {
 public:
  static std::string For(const sd::BackendError& error);
};

}  // namespace online
