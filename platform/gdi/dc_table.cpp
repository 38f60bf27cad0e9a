/*
 * Owns the device contexts in one shared table keyed by handle value; pointers from Find last
 * until Remove destroys the context, and DrawableDc also demands a surface before drawing.
 */
#include "platform/gdi/dc_table.h"

namespace gdi {

DcTable& DcTable::Get()
{
    static DcTable table;
    return table;
}

HDC DcTable::Add(std::unique_ptr<DeviceContext> dc)
{
    uint32_t value = nextHandle++;
    dcs[value] = std::move(dc);
    return HDC(value);
}

DeviceContext* DcTable::Find(HDC handle)
{
    auto it = dcs.find(handle.value);
    return it == dcs.end() ? nullptr : it->second.get();
}

bool DcTable::Remove(HDC handle) { return dcs.erase(handle.value) > 0; }

DeviceContext* DrawableDc(HDC handle)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    return dc && dc->Target() ? dc : nullptr;
}

} // namespace gdi
