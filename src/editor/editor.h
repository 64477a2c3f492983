// The problem editor: one boxed table of the objective row, the constraint matrix, the
// relations and the right-hand sides, a page of at most 10 x 10 cells at a time, edited in
// place on the problem as entered (model/problem.h); the tableau is laid from it on leaving.
#pragma once

namespace ed {

// The editor's cursor, page and table rectangle. Invariants: i = first_row + rp - 1,
// j = first_col + cp - 1, cx = x1 + (w + 1)(cp - 1), cy = y1 + rp - 1.
struct Edit {
    int i = 1, j = 1;                 // current constraint and variable
    int rp = 1, cp = 1;               // the cursor's row and column on the page
    int first_row = 1, first_col = 1; // the constraint and the variable shown first
    int cx = 0, cy = 0;               // screen column and row of the current cell's field
    int n = 0, m = 0;                 // the problem's size, kept with the problem's own
    int w = 5;                        // width of a number field; cells are w + 1 apart
    int x1 = 0, y1 = 0;               // screen column and row of the first cell's field
    int x2 = 0, y2 = 0;               // last column of the variable block, last row shown
    int nt = 0, mt = 0;               // the columns and rows a page shows
    int se = 0;                       // the key that ended the last field; Esc ends the editor
    bool jump = false; // a side mode entered by a click goes on at once to the cell clicked
};

// Non-zero: the editor only draws its table and returns (the palette's sample screen).
extern int newcol;

// The table's frame and fixed labels for ncols variable columns and nrows constraint rows,
// its top-left corner at screen column x, row y. The numbers are the editor's to draw.
void tabl(int x, int y, int ncols, int nrows);
// One horizontal line of the table at the cursor: the five junctions fall on its five
// vertical lines; fill stands over the relation column.
void horiz_line(int c1, int c2, int c3, int c4, int c5, int fill, int width);
// The vertical line of relative column `column` on the rows that carry no horizontal line.
void vert_line(int column, int height);

// The editor on the problem as entered, its page laid by the caller: fields of width w, the
// first cell's field at (x1, y1), the last page column ending at x2 and the last row at y2.
// Esc commits the data and writes the working copy "analis.lp".
void vvod(int n, int m, int w, int x1, int y1, int x2, int y2);

// The editor on the current problem, its page laid out at most 10 x 10 and centred.
void edit_problem();

// Cursor moves. At the edge of the problem each does nothing; on the edge of the page the
// page scrolls by a block move and only what comes into view is drawn.
void rightkey(Edit& e);
void leftkey(Edit& e);
void downkey(Edit& e);
void upkey(Edit& e);
// Page moves; col is the screen column of the field under the cursor (a coefficient, the
// relation or the right-hand side), whose cell is redrawn when the page cannot move.
void pgupkey(Edit& e, int col);
void pgdownkey(Edit& e, int col);
void firstpage(Edit& e);
void lastpage(Edit& e);
void to_home(Edit& e);
void to_end(Edit& e);

// Appending a constraint or a variable at the end, deleting the current one.
void insert(Edit& e);
void delete_row(Edit& e); // "delete" is a keyword here
void inscol(Edit& e);
void delcol(Edit& e);

// The three side modes: the objective row (with the constant term), the relation column and
// the right-hand-side column. A click on a cell of the table ends them with se K_CLICK, for
// the editor to take (clicked).
void vvod_f(Edit& e);
void vvod_s(Edit& e);
void vvod_b(Edit& e);

// The mouse. Whether the last click was on a cell of the table's page; the cursor put on the
// cell clicked, the side mode it belongs to entered.
bool on_cell();
void clicked(Edit& e);
// The page's cells recorded for the clicks as they stand now.
void record_page();

// The problem as entered, typed or generated, becomes the problem: no plan, the analysis's
// stocks from its right-hand sides, the tableau laid from it.
void commit_entered();
// The problem written to the working copy "analis.lp" while a notice is up, which it takes
// down; a copy that cannot be written leaves the problem in memory and says why.
void write_work();

// Shared by the editor's files. A number in its field at screen (x, y), blank when zero; a
// field of w + 1 cells highlighted or plain, left as the output region for an entry; a
// rectangle cleared in the table's colours; the table's colours.
void cell(double v, int x, int y, int w);
// One number field entered: highlighted, typed into, shown plain; the key that ended it, a
// click or the wheel among them.
int enter_number(double& v, int x, int y, int w);
void field(int x, int y, int w, bool marked);
void blank(int x1, int y1, int x2, int y2);
void plain();
// The line of constraint k on screen row y (label, relation, right-hand side, the cells of
// the columns shown), and variable col in the page column at screen column x (header unless
// told not, objective coefficient, the cells of the rows shown).
void draw_line(const Edit& e, int k, int y);
void draw_col(const Edit& e, int col, int x, bool header);

} // namespace ed
