#pragma once
// Where the core keeps the hooks a higher layer installs (the match scene's, the
// competitions'): one set of each kind, empty until installed and after it is
// cleared, so an empty call means "nothing installed".

template <class Hooks>
class HookSlot
{
public:
    static void set(const Hooks& hooks) { slot() = hooks; }
    static void clear() { slot() = Hooks(); }
    static const Hooks& get() { return slot(); }

private:
    static Hooks& slot()
    {
        static Hooks hooks;
        return hooks;
    }
};
