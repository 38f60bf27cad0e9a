// The main window's busy flag, set while one of these lives: the focus
// changes then neither rescan the panes nor start the drive watch, so the
// lists stay as a command walks them and its own dialogs cause no rescans.
// However the command leaves the scope, the flag is cleared. On an
// operation's worker the flag is set and cleared by the window thread.
#pragma once

#include "fileops/op_worker.h"

#include <cstdint>

class BusyFlag {
public:
    explicit BusyFlag(int16_t* busy)
        : busy(busy)
    {
        OpWorker::OnWindow([busy] { *busy = 1; });
    }
    ~BusyFlag()
    {
        int16_t* flag = busy;
        OpWorker::OnWindow([flag] { *flag = 0; });
    }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    int16_t* busy;
};
