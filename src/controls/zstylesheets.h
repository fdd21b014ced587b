#pragma once
// The global style sheets of the grid family, filled from a style set of the server:
// 163 styles addressed by their style type id, of which ids 1 to 24 fill the slots
// of the table, banded, card and tree-list sheets and the rest serve the row
// colours of list windows (ApplyGridRowStyle). The sheets live in a hidden window
// created on first use; the registries hand them to every view that takes the
// global sheet of its kind.

#include "controls/zform.h"
#include "controls/zgridstyles.h"

#include <array>
#include <memory>

class TDataSet;

// Reads and writes the default sheets of the registries.
class TZcxStyleSheetControl : public QObject
{
    Q_OBJECT
public:
    explicit TZcxStyleSheetControl(QObject *owner = nullptr);
    ~TZcxStyleSheetControl() override;
    TcxCustomStyleSheet *ZcxGridTableViewDefaultStyleSheet() const;
    void SetZcxGridTableViewDefaultStyleSheet(TcxCustomStyleSheet *sheet);
    TcxCustomStyleSheet *ZcxGridBandedTableViewDefaultStyleSheet() const;
    void SetZcxGridBandedTableViewDefaultStyleSheet(TcxCustomStyleSheet *sheet);
    TcxCustomStyleSheet *ZcxGridCardViewDefaultStyleSheet() const;
    void SetZcxGridCardViewDefaultStyleSheet(TcxCustomStyleSheet *sheet);
    TcxCustomStyleSheet *ZcxTreeListDefaultStyleSheet() const;
    void SetZcxTreeListDefaultStyleSheet(TcxCustomStyleSheet *sheet);
    TcxCustomStyleSheet *ZcxPivotGridDefaultStyleSheet() const;
    void SetZcxPivotGridDefaultStyleSheet(TcxCustomStyleSheet *sheet);
    static int LivingCount();
};

class Tstyle_sheets_frm : public TZForm
{
    Q_OBJECT
public:
    static constexpr int StyleCount = 163;

    explicit Tstyle_sheets_frm(QWidget *parent = nullptr);
    ~Tstyle_sheets_frm() override;

    TZcxStyleSheetControl *StyleSheetControl;
    TZcxGridTableViewStyleSheet *TableViewStyleSheet;
    TZcxGridBandedTableViewStyleSheet *BandedTableViewStyleSheet;
    TZcxGridCardViewStyleSheet *CardViewStyleSheet;
    TZcxTreeListStyleSheet *TreeListStyleSheet;

    // The style at a style type id (0 to 162), nullptr before a load.
    TcxStyle *RepositoryStyle(int id) const;
    int StyleSetId() const { return m_styleSetId; }
    void SetStyleSetId(int id) { m_styleSetId = id; }

    void clear_control();
    void Fill(TDataSet *dataSet);

private:
    bool record_to_style(TDataSet *dataSet, int position, TcxStyle *style);
    std::array<std::unique_ptr<TcxStyle>, StyleCount> m_repository;
    int m_styleSetId = 0;
};

// The window, created when asked for; nullptr from Existing() before that.
Tstyle_sheets_frm *StyleSheetsForm();
Tstyle_sheets_frm *ExistingStyleSheetsForm();
// Frees the window at the end of a session.
void FreeStyleSheetsForm();

// Rebuilds the sheets from rows of a style set. Rows that cannot be read (a missing
// or damaged value, a style type id outside 0 to 162) are left out with a log line.
void FillStyleSheets(TDataSet *dataSet);

// The colours of a list row from style N (N + 1: selected in a focused grid, N + 2:
// selected in a grid without focus). Colours the style leaves at the default stay.
void ApplyGridRowStyle(QColor &textColor, QColor &brushColor, int styleId, bool selected, bool focused);

// The height of one grid row in pixels: 19 before the first load, then derived from
// the content style's font size.
int GridRowHeight();
