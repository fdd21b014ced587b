#pragma once
// How high a plain table view (no group-by box, no band headers) stands to show a number
// of rows whole: for windows whose layout keeps a list at least that high.

class TZcxGridDBTableView;

// The footer bar of the grid's summaries; 0 while the footer is off.
int GridFooterBarHeight(const TZcxGridDBTableView &grid);

// The height that shows this many rows below the column headers, above the footer and a
// horizontal scroll bar.
int GridHeightForRows(const TZcxGridDBTableView &grid, int rows);
