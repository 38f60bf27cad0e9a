// The registry of device contexts. Handles are never reused.
#pragma once

#include "platform/gdi/device_context.h"

#include <memory>
#include <unordered_map>

namespace gdi {

class DcTable {
public:
    static DcTable& Get();
    HDC Add(std::unique_ptr<DeviceContext> dc);
    DeviceContext* Find(HDC handle);
    bool Remove(HDC handle);

private:
    DcTable() = default;
    std::unordered_map<uint32_t, std::unique_ptr<DeviceContext>> dcs;
    uint32_t nextHandle = 0x2000;
};

// The DC if it exists and has a surface to draw on, else null.
DeviceContext* DrawableDc(HDC handle);

// Sets one state field of a DC and returns the old value; a stale handle
// changes nothing and gives the empty value.
template <class T> T ExchangeDcState(HDC handle, T DcState::*field, T value)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    if (!dc)
        return T {};
    T old = dc->state.*field;
    dc->state.*field = value;
    return old;
}

// One state field of a DC, or the empty value for a stale handle.
template <class T> T DcStateOf(HDC handle, T DcState::*field)
{
    DeviceContext* dc = DcTable::Get().Find(handle);
    return dc ? dc->state.*field : T {};
}

// A memory DC's hold on its bitmap, for SelectObject and DeleteDC.
void ReleaseDcBitmap(DeviceContext* dc);
void SelectDcBitmap(DeviceContext* dc, HBITMAP bitmap);

} // namespace gdi
