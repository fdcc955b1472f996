#pragma once
// Two hidden lines of developer information at the top left (the flow's
// state, the last online message), kept above everything else.
#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine

class DebugLinesPanel
{
public:
    void build(engine::Node& overlay);
    // Sets line `i` (0 or 1); nothing before the lines are built.
    void set(int i, const std::string& text);

private:
    engine::Label* lines[2] = {};
};
