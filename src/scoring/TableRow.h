#pragma once
// One row of an on-screen table: a background picture with a fixed number of
// text columns drawn over it. The scorecard, the tournament hub's standings and
// the fixtures build their tables from it. The row knows nothing of what it
// shows: its owner fills the column texts, places the columns and moves the row.
//
// Placing a row places the centre of its background. Column positions are
// measured from the background's left and bottom edges. Every per-column
// operation checks its column and, for one outside the row, logs and changes
// nothing.
#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

class TableRow : public engine::Node
{
public:
    static TableRow* create();
    bool init() override;

    void createRow(std::string background, int columnCount, int fontSize);

    void showColumn(int column, bool visible);
    void setStringAt(int column, std::string text);
    void setTextColor(int column, engine::Rgb color);
    void setTextAnchorPoint(int column, engine::Vec2 anchor);
    void setTextFontSize(int column, int size);
    void setColumnPositionX(int column, float x);
    void setColumnPositionY(int column, float y);
    // Keeps the column's text within `width` points (a longer text is drawn
    // smaller); 0 lifts the limit.
    void setColumnMaxWidth(int column, float width);
    engine::Size getRowSize() const;
    engine::Sprite* getRowSprite() const { return rowBackground; }
    void setRowTexture(engine::Texture2D* texture);

    // ---- for owners and tests ----------------------------------------------------
    int getColumnCount() const { return static_cast<int>(columns.size()); }
    // The column's label (null for a column outside the row).
    engine::Label* getColumn(int column) const;
    std::string getStringAt(int column) const;

private:
    bool checkColumn(int column) const;
    void fitColumn(int column);

    std::vector<engine::Label*> columns;
    std::vector<float> maxWidths;
    engine::Sprite* rowBackground = nullptr;
};

// A table-view cell that draws as a plain node; no screen uses it.
class CustomTableViewCell : public engine::TableViewCell
{
public:
    static CustomTableViewCell* create();
    void draw(engine::Renderer& renderer, const engine::AffineTransform& toWorld,
              engine::uint8 opacity, engine::Rgb color) override;
};
