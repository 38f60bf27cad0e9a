/*
 * Turns the shared constant list into a map on the first lookup, then answers from that map.
 */
#include "tools/rc/name_table.h"

#include "platform/base/constants.h"
#include "platform/dialogs/controls.h"

#include <map>

namespace rc {

namespace {

    const std::map<std::string, long>& Table()
    {
#define SCRIPT_NAME(name, value) { #name, long(name) },
        static const std::map<std::string, long> table = { SCRIPT_CONSTANTS(SCRIPT_NAME) };
#undef SCRIPT_NAME
        return table;
    }

} // namespace

// The match is case-sensitive; an unknown name returns false and leaves *value untouched.
bool LookupConstant(const std::string& name, long* value)
{
    auto it = Table().find(name);
    if (it == Table().end())
        return false;
    *value = it->second;
    return true;
}

} // namespace rc
