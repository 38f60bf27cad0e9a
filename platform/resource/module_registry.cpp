// The registered modules and the look-ups by name or number. Instances are
// small numbers handed out in registration order; the null instance is the
// system module, which needs no registration.
#include "platform/resource/resource.h"

#include <cstdlib>
#include <strings.h>
#include <vector>

namespace resource {

// The module behind the null instance; FindModule answers with it directly, so it takes no slot in
// the list.
extern const Module systemModule;

namespace {

    // The list is built on first call, so a registration made during static initialisation finds
    // it ready. An entry's index is its instance less FIRST_INSTANCE, so removing or reordering
    // entries would redirect instances already handed out.
    std::vector<const Module*>& Modules()
    {
        static std::vector<const Module*> modules;
        return modules;
    }

    // Starting above zero keeps the first module apart from the null instance: index 0 becomes
    // 0x100, index 1 becomes 0x101.
    constexpr uint32_t FIRST_INSTANCE = 0x100;

    // "#123" asks for number 123.
    bool ParseNumberName(const char* s, int* id)
    {
        // A lone "#" is not a number and is compared as an ordinary name.
        if (s[0] != '#' || s[1] == '\0')
            return false;
        long v = 0;
        for (const char* p = s + 1; *p; ++p) {
            // The limit is tested before the next digit goes in, so the result is at most 65535 *
            // 10 + 9 = 655359 and fits an int. A stray character, as in "#12a", makes the whole
            // string a name again.
            if (*p < '0' || *p > '9' || v > 0xFFFF)
                return false;
            v = v * 10 + (*p - '0');
        }
        *id = int(v);
        return true;
    }

    template <typename T> const T* Find(const T* items, int count, LPCSTR nameOrId)
    {
        for (int i = 0; i < count; ++i)
            if (NameMatches(items[i].name, items[i].id, nameOrId))
                return &items[i];
        return nullptr;
    }

} // namespace

const Module& SystemModule() { return systemModule; }

HINSTANCE RegisterModule(const Module* module)
{
    // A null module gets the null instance, which FindModule resolves to the system module.
    if (!module)
        return HINSTANCE();
    auto& modules = Modules();
    // Modules are told apart by address, not by moduleName.
    for (size_t i = 0; i < modules.size(); ++i)
        if (modules[i] == module)
            return HINSTANCE(FIRST_INSTANCE + uint32_t(i));
    modules.push_back(module);
    return HINSTANCE(FIRST_INSTANCE + uint32_t(modules.size() - 1));
}

const Module* FindModule(HINSTANCE instance)
{
    if (!instance)
        return &systemModule;
    auto& modules = Modules();
    // The lower bound is tested first so that the subtraction cannot wrap. With two modules, 0x100
    // and 0x101 are known and 0x102 gives null.
    if (instance.value < FIRST_INSTANCE || instance.value - FIRST_INSTANCE >= modules.size())
        return nullptr;
    return modules[instance.value - FIRST_INSTANCE];
}

bool NameMatches(const char* name, int id, LPCSTR nameOrId)
{
    if (!nameOrId)
        return false;
    int wanted = 0;
    // This test has to come first: a number packed into the pointer must not be read as a string.
    if (IS_INTRESOURCE(nameOrId))
        wanted = int(reinterpret_cast<uintptr_t>(nameOrId));
    else if (!ParseNumberName(nameOrId, &wanted))
        return name && strcasecmp(name, nameOrId) == 0;
    // A resource that has a name is not found by number, and number 0 matches nothing, so "#0"
    // fails too.
    return !name && wanted != 0 && id == wanted;
}

const Picture* FindPicture(HINSTANCE instance, int kind, LPCSTR nameOrId)
{
    const Module* m = FindModule(instance);
    if (!m)
        return nullptr;
    // The kind is part of the key, so an icon and a bitmap may share a number; the first match in
    // table order wins.
    for (int i = 0; i < m->pictureCount; ++i)
        if (m->pictures[i].kind == kind && NameMatches(m->pictures[i].name, m->pictures[i].id, nameOrId))
            return &m->pictures[i];
    return nullptr;
}

const MenuTemplate* FindMenu(HINSTANCE instance, LPCSTR nameOrId)
{
    const Module* m = FindModule(instance);
    return m ? Find(m->menus, m->menuCount, nameOrId) : nullptr;
}

const AccelTable* FindAccelerators(HINSTANCE instance, LPCSTR nameOrId)
{
    const Module* m = FindModule(instance);
    return m ? Find(m->accelerators, m->acceleratorCount, nameOrId) : nullptr;
}

const DialogTemplate* FindDialog(HINSTANCE instance, LPCSTR nameOrId)
{
    const Module* m = FindModule(instance);
    return m ? Find(m->dialogs, m->dialogCount, nameOrId) : nullptr;
}

uint32_t PicturePixel(const Picture& picture, int x, int y)
{
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        return 0;
    int index = picture.indices[size_t(y) * size_t(picture.width) + size_t(x)];
    // The palette bound keeps a stray index from reading past the table. The 0 returned here is
    // also plain black, so callers need PictureTransparent to tell the two apart.
    return index == picture.transparent || index >= picture.paletteSize ? 0 : picture.palette[index];
}

bool PictureTransparent(const Picture& picture, int x, int y)
{
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        return true;
    return picture.indices[size_t(y) * size_t(picture.width) + size_t(x)] == picture.transparent;
}

} // namespace resource
