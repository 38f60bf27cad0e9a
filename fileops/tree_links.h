// The hard-link memory of one tree copy or move (DosOpenLinkMemory): the
// step that walks a folder or a drive opens one and hands its context on
// to the walk, so the files of that tree that are one file stay one file
// in the copy. Closed when the tree is done.
#pragma once

#include "fileops/file_op_context.h"
#include "platform/dos/dos.h"

class TreeLinks {
public:
    // Without a memory (-1), every file is copied as itself.
    explicit TreeLinks(const FileOpContext& ctx)
        : inner(ctx)
    {
        inner.linkMemory = DosOpenLinkMemory();
    }
    ~TreeLinks()
    {
        if (inner.linkMemory >= 0)
            DosCloseLinkMemory(inner.linkMemory);
    }
    TreeLinks(const TreeLinks&) = delete;
    TreeLinks& operator=(const TreeLinks&) = delete;

    const FileOpContext& Context() const { return inner; }

private:
    FileOpContext inner;
};
