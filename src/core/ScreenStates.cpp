/*
 * Keeps the registered rows in one function-local table and searches it from the front, so the
 * first row with a matching state wins. Until registerTable has run, no state has a screen.
 */
#include "core/ScreenStates.h"

namespace {
std::vector<ScreenStateDef>& table()
{
    static std::vector<ScreenStateDef> t;
    return t;
}

std::function<engine::Layer*(int)>& factoryOverride()
{
    static std::function<engine::Layer*(int)> f;
    return f;
}
}  // namespace

void setSceneFactoryOverride(std::function<engine::Layer*(int)> factory)
{
    factoryOverride() = std::move(factory);
}

namespace screenstates {
void registerTable(std::vector<ScreenStateDef> t)
{
    table() = std::move(t);
}

// The pointer leads into the table's own storage and is no longer valid after the next
// registerTable.
const ScreenStateDef* find(int state)
{
    for (const ScreenStateDef& def : table())
        if (def.state == state)
            return &def;
    return nullptr;
}

engine::Layer* createLayer(int state)
{
    if (factoryOverride())
        return factoryOverride()(state);
    const ScreenStateDef* def = find(state);
    return def && def->create ? def->create() : nullptr;
}
}  // namespace screenstates
