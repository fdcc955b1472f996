/*
 * Builds one background sprite and a list of labels as children of a node, then routes later
 * changes to a column through an index check. A row from create() is empty, and createRow() has to
 * run once before any column exists. The labels and their width limits sit in two vectors that
 * grow together, so an index accepted for one is valid in the other. Changes of text, font size or
 * limit all end in fitColumn(), so the limit holds whatever order the owner sets them in.
 */
#include "scoring/TableRow.h"

#include "core/ScreenKit.h"
#include "engine/Log.h"
#include "engine/Texture.h"

using namespace engine;

namespace {
const char* const kRowFont = "fonts/ms_gothic.ttf";
}

TableRow* TableRow::create()
{
    auto* row = new TableRow();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool TableRow::init()
{
    return Node::init();
}

// Works once per row: a second call would add another background and append more columns after the
// first ones, so it is logged and refused.
void TableRow::createRow(std::string background, int columnCount, int fontSize)
{
    if (rowBackground)
    {
        engine::log("TableRow: row already built");
        return;
    }
    rowBackground = Sprite::create(background);
    addChild(rowBackground);
    for (int i = 0; i < columnCount; ++i)
    {
        Label* label = Label::create(" ", kRowFont, static_cast<float>(fontSize));
        // Until the owner places it, a text starts at the background's centre and runs right,
        // because the anchor is the label's left middle.
        label->setPosition(rowBackground->getPosition());
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
        addChild(label);
        columns.push_back(label);
        // Pushed together with the label to keep both vectors the same length; 0 means no limit.
        maxWidths.push_back(0.0f);
    }
}

bool TableRow::checkColumn(int column) const
{
    if (column >= 0 && column < static_cast<int>(columns.size()))
        return true;
    engine::log("please check col Index");
    engine::log("col index = %d, tot_cols = %d", column, static_cast<int>(columns.size()));
    return false;
}

// Repeats the range test without logging, so an owner can probe for a column quietly.
Label* TableRow::getColumn(int column) const
{
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return nullptr;
    return columns[static_cast<size_t>(column)];
}

std::string TableRow::getStringAt(int column) const
{
    Label* label = getColumn(column);
    return label ? label->getString() : std::string();
}

void TableRow::showColumn(int column, bool visible)
{
    if (checkColumn(column))
        columns[static_cast<size_t>(column)]->setVisible(visible);
}

void TableRow::setStringAt(int column, std::string text)
{
    if (!checkColumn(column))
        return;
    columns[static_cast<size_t>(column)]->setString(text);
    fitColumn(column);
}

void TableRow::setColumnMaxWidth(int column, float width)
{
    if (!checkColumn(column))
        return;
    // A negative width is stored as 0 and so lifts the limit too.
    maxWidths[static_cast<size_t>(column)] = width > 0 ? width : 0.0f;
    fitColumn(column);
}

void TableRow::fitColumn(int column)
{
    screenkit::fitLabelWidth(columns[static_cast<size_t>(column)],
                             maxWidths[static_cast<size_t>(column)]);
}

void TableRow::setTextColor(int column, Rgb color)
{
    if (checkColumn(column))
        columns[static_cast<size_t>(column)]->setColor(color);
}

void TableRow::setTextAnchorPoint(int column, Vec2 anchor)
{
    if (checkColumn(column))
        columns[static_cast<size_t>(column)]->setAnchorPoint(anchor);
}

void TableRow::setTextFontSize(int column, int size)
{
    // The label keeps its TrueType font and takes the new size.
    if (!checkColumn(column))
        return;
    columns[static_cast<size_t>(column)]->setFontSize(static_cast<float>(size));
    fitColumn(column);
}

// Only the background's half width is scaled, not x: a 800 wide picture centred at 0 with scale
// 0.5 has its left edge at -200, so x = 100 puts the label at -100. The result is not updated when
// the background is scaled later.
void TableRow::setColumnPositionX(int column, float x)
{
    if (!checkColumn(column) || !rowBackground)
        return;
    float left = rowBackground->getPositionX() -
                 rowBackground->getContentSize().width * 0.5f * rowBackground->getScaleX();
    columns[static_cast<size_t>(column)]->setPositionX(left + x);
}

void TableRow::setColumnPositionY(int column, float y)
{
    if (!checkColumn(column) || !rowBackground)
        return;
    float bottom = rowBackground->getPositionY() -
                   rowBackground->getContentSize().height * 0.5f * rowBackground->getScaleY();
    columns[static_cast<size_t>(column)]->setPositionY(bottom + y);
}

// The size before scaling, unlike the edges used for placing columns.
Size TableRow::getRowSize() const
{
    return rowBackground ? rowBackground->getContentSize() : Size();
}

void TableRow::setRowTexture(Texture2D* texture)
{
    if (rowBackground && texture)
        rowBackground->setTexture(texture);
}

CustomTableViewCell* CustomTableViewCell::create()
{
    auto* cell = new CustomTableViewCell();
    if (cell->init())
    {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

void CustomTableViewCell::draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity,
                               Rgb color)
{
    Node::draw(renderer, toWorld, opacity, color);
}
