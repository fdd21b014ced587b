#pragma once
// The catalogue window's label and control pairs, laid out a few to a row of a grid; each
// label is named after its control ("lb_" + the control's name), so that a caption can be
// found for the control's messages and criteria summary.

#include <QString>

class QBoxLayout;
class QGridLayout;
class QPushButton;
class QLabel;
class QWidget;
class TZComboEdit;
class TZDBLookupComboBox;
class TZMemTable;
class TZcxGridDBTableView;

class TNcarFieldGrid
{
public:
    TNcarFieldGrid(QWidget *parent, QGridLayout *grid, int pairsPerRow);

    QLabel *label(const char *name, int id, const char *text);
    void place(QLabel *label, QWidget *control);
    // A combo edit without a chosen value (0) and its label.
    QLabel *combo(TZComboEdit *&edit, const char *name, int id, const char *text);
    // A lookup of makes (BRAND_ID, BRAND) without a choice (0) and its label.
    QLabel *brandLookup(TZDBLookupComboBox *&lookup, const char *name, int id, const char *text);
    int nextRow() { return ++m_row; }

private:
    QWidget *m_parent;
    QGridLayout *m_grid;
    int m_columns, m_row = 0, m_column = 0;
};

// A push button of the window (no default button by Enter) added to the row.
QPushButton *NcarButton(QWidget *parent, QBoxLayout *into, const char *name, int id, const char *caption);

// The grid's hint follows its focused row: the row's note, else its name.
void NcarShowNoteAsHint(TZcxGridDBTableView *view, TZMemTable *rows);
