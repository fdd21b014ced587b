#pragma once
// The list of the data errors that reading a price-list workbook or loading its vehicles logged:
// the user steps through them, marks the ones visited, exports the list as a TAB-separated text
// file, and may switch to an error-correcting mode in which the window becomes a strip across the
// bottom of the screen while the plug-in and the client are hidden. Closing it tells the caller
// whether it was closed with OK, whether the workbook was saved and whether any error was visited.

#include "controls/zform.h"

#include <QRect>

class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace ade {
class TADArray;
class TADLogObject;
} // namespace ade

namespace nuxo {

class TExcelObj;
class TLocationBrowser;

class TZALogFrm : public TZForm
{
    Q_OBJECT
public:
    enum : int { lfSaved = 1, lfOk = 2, lfVisited = 4 };
    static constexpr int kStripHeight = 240;

    explicit TZALogFrm(QWidget *owner = nullptr);
    ~TZALogFrm() override;

    void SetLogArray(ade::TADArray *logArray);
    // Selects a row of the log (0 the first error).
    void SelectRow(int row);
    void UpdateSelection();
    void GotoLocation();
    void ShowExcelBtnClick();
    // Saves the selected row's workbook when it has no unsaved changes, then closes with OK.
    void OkBtnClick();
    void SetErrorCorrectingMode(bool on);
    // Every row, the titles first, each cell followed by a TAB.
    bool ExportTo(const QString &fileName) const;
    void ExportBtnClick();
    // 2 when closed with OK, plus 1 when saved, plus 4 when an error was visited.
    int Answer() const;
    bool IsVisited(int row) const;

    bool ErrorCorrectingMode = false;
    bool Visited = false;
    bool Saved = false;
    // The selected row's workbook and location; not owned.
    TExcelObj *CurrentWorkbook = nullptr;
    TLocationBrowser *CurrentLocation = nullptr;
    QTableWidget *LogGrid() const { return m_grid; }
    QPlainTextEdit *CurrentError() const { return m_current; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void InitGrid();
    void FillRow(ade::TADLogObject *log, int row);

    ade::TADArray *m_logArray = nullptr;
    bool m_firstShow = true;
    QRect m_savedBounds;
    QTableWidget *m_grid = nullptr;
    QPlainTextEdit *m_current = nullptr;
    QToolButton *m_errorMode = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_showExcel = nullptr;
    QPushButton *m_goto = nullptr;
};

// Shows the log modally; the answer of the window (TZALogFrm::Answer).
int ShowLogWindow(ade::TADArray *logArray);

} // namespace nuxo
