// The names a script may use in expressions, with their values: window,
// dialog, static, edit and button styles, virtual keys and the dialog
// results, all from the one list of platform/base/script_constants.h.
#pragma once

#include <string>

namespace rc {

bool LookupConstant(const std::string& name, long* value);

} // namespace rc
