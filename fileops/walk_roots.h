// The folders an operation's steps start in, each held from the first step
// that names it until the operation ends: every entry of a copy, move or
// delete acts in the folder the first one found there, however its path
// leads meanwhile, so a pane's folder swapped for a link between two
// entries cannot send the later ones elsewhere.
#pragma once

#include "fileops/file_op_context.h"
#include "fileops/held_folder.h"

#include <string>
#include <utility>
#include <vector>

class WalkRoots {
public:
    // The held folder of path (its text as the steps give it), held now the
    // first time; -1 when it cannot be held (tried again next time).
    int Hold(LPCSTR path)
    {
        for (auto& [text, folder] : held)
            if (text == path)
                return folder.Handle();
        HeldFolder folder(path);
        if (!folder.Valid())
            return -1;
        int handle = folder.Handle();
        held.emplace_back(path, std::move(folder));
        return handle;
    }

private:
    std::vector<std::pair<std::string, HeldFolder>> held;
};

// The folder a step starts in: the operation's when it keeps them, else
// held for the step alone.
inline HeldFolder HoldStart(const FileOpContext& ctx, LPCSTR path)
{
    if (ctx.roots)
        return HeldFolder::Borrow(ctx.roots->Hold(path));
    return HeldFolder(path);
}
