/*
 * Openers enter a shared list when constructed and leave it when destroyed, so the name queries
 * can walk them in construction order.
 */
#include "common/WindowOpeners.h"

#include <vector>

namespace axle {

namespace {

std::vector<const DeclaredOpener*>& declared()
{
    // Built on first use, inside the first opener's constructor, so static openers find it ready
    // and it outlives them.
    static std::vector<const DeclaredOpener*> openers;
    return openers;
}

}  // namespace

DeclaredOpener::DeclaredOpener(const char* name) : name_(name) { declared().push_back(this); }

DeclaredOpener::~DeclaredOpener() { std::erase(declared(), this); }

void DeclaredOpener::refuseUninstalled() const
{
    throw OpenerNotInstalled("window opener not installed: " + std::string(name_));
}

QStringList unregisteredOpeners()
{
    QStringList names;
    for (const DeclaredOpener* opener : declared())
        if (!opener->isInstalled()) names << opener->name();
    return names;
}

QStringList declaredOpeners()
{
    QStringList names;
    for (const DeclaredOpener* opener : declared()) names << opener->name();
    return names;
}

}  // namespace axle
