// Makes a HostContext the one the callback answers from, for the lifetime of the scope.
#pragma once

#include "HostCallback.h"

namespace fxhost {

class HostContextScope {
 public:
  explicit HostContextScope(HostContext* context) { SetHostContext(context); }
  ~HostContextScope() { SetHostContext(nullptr); }
  HostContextScope(const HostContextScope&) = delete;
  HostContextScope& operator=(const HostContextScope&) = delete;
};

}  // namespace fxhost
