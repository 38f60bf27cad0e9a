/*
 * Holds the back end in use; SetCurrent takes ownership and destroys the one it replaces, if any.
 */
#include "platform/host/backend.h"

namespace host {

namespace {
    std::unique_ptr<Backend>& Slot()
    {
        static std::unique_ptr<Backend> backend;
        return backend;
    }
} // namespace

Backend* Current() { return Slot().get(); }

void SetCurrent(std::unique_ptr<Backend> backend) { Slot() = std::move(backend); }

} // namespace host
