// The named constants a script may use in expressions: window, dialog,
// static, edit and button styles, virtual keys and the dialog results.
#pragma once

#include <string>

namespace rc {

bool LookupConstant(const std::string& name, long* value);

} // namespace rc
