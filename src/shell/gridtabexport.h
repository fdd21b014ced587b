#pragma once
// "Export TXT" of the lists that hand their rows to other tools: every row of the grid
// (with the captions first) as text with one TAB between values and nothing around them,
// written to a file the user names, which is then opened with its associated program.
// The grid's own text export pads its columns, which those tools cannot read.

class QWidget;
class TZcxGridDBTableView;

// False when the dialog was cancelled or the file could not be written (said to the user).
bool ExportGridTabText(QWidget *owner, TZcxGridDBTableView *view);
