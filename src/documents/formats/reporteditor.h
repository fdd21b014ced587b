#pragma once
// The report editor (`TRiportEditorForm`): one language version of a print format as
// a picture of the page, its rows one under the other and their labels placed freely;
// rows and labels are selected, moved and resized with the mouse and the keys, their
// properties set from the toolbars, and the layout saved back row by row and label by
// label. The model is the renderer's (`Tbizform` loaded for editing).

#include "controls/zform.h"
#include "documents/print/bizlayout.h"

#include <QList>

#include <functional>
#include <QPoint>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TRiportEditorForm;

// The page picture; it paints the model and passes mouse events to the editor.
class TReportEditorPage : public QWidget
{
    Q_OBJECT
public:
    explicit TReportEditorPage(TRiportEditorForm *editor);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    TRiportEditorForm *m_editor;
};

class TRiportEditorForm : public TZForm
{
    Q_OBJECT
public:
    enum DragMode
    {
        dmNone,
        dmRight,
        dmLeft,
        dmMove,
        dmBottom
    };

    explicit TRiportEditorForm(QWidget *owner = nullptr);
    ~TRiportEditorForm() override;

    // Loads the layout for editing; false (after the loader's message) when it has no rows.
    bool Load(int formLangId, const QString &title);
    // Takes a layout already read (tests and the loader).
    void SetLayout(const Tbizform &layout);

    // Toolbar controls.
    QToolButton *SBtnSave = nullptr, *SBtnLineDel = nullptr, *SBtnsormas = nullptr, *SBtnNewCimke = nullptr,
                *SBtnCimkeDel = nullptr, *GridButton = nullptr, *sblapdob = nullptr, *spFooter = nullptr,
                *SpeedButton14 = nullptr, *UpDownNewLine = nullptr, *SBtnBold = nullptr, *SBtnItalic = nullptr,
                *SBtnUnderline = nullptr, *SBtnStrike = nullptr, *wwsp = nullptr, *auto_size = nullptr,
                *Balraigazit = nullptr, *Kozepreigazit = nullptr, *Jobbraigazit = nullptr, *Feligazit = nullptr,
                *Fkozepreigazit = nullptr, *Leigazit = nullptr, *SbtnFullframe = nullptr, *SBtnLineColor = nullptr,
                *SBtnCimkeColor = nullptr, *SBtnFontType = nullptr;
    // "előző/következő cimke": the upper button the next label, the lower the previous one.
    QToolButton *UpDown_label_next = nullptr, *UpDown_label_prev = nullptr;
    QToolButton *frameButtons[4] = {};
    QSpinBox *Sormagassag = nullptr, *labeltop = nullptr, *labelHeight = nullptr, *EditCimkeX = nullptr,
             *EditCimkeW = nullptr, *UpDownGrid = nullptr, *FontSize = nullptr;
    QComboBox *FontName = nullptr, *dbc_sorok = nullptr;
    QScrollArea *scroll = nullptr;
    TReportEditorPage *Image1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *mi_modify = nullptr, *mi_delete_label = nullptr, *mi_delete_row = nullptr, *mi_row_before = nullptr,
            *mi_row_after = nullptr, *mi_new_label = nullptr;
    QMenu *mi_frame = nullptr; // "Keret vastagság": Nincs, 1, 2, 3

    // The model and the editing state.
    int formLangId = 0;
    QString title;
    bool support = false;
    QList<TSorProperty> &Rows() { return m_layout.rows; }
    QList<QPair<int, int>> labelSelection; // (row, label) positions
    QList<int> rowSelection;
    QList<int> deletedRows, deletedLabels;
    int currentRow = -1;
    int currentLabel = -1;
    QPoint pressPos;
    int pressX = 0;
    QPoint lastMouse;
    DragMode dragMode = dmNone;
    bool Changed() const;
    int PageWidth() const { return m_pageWidth; }
    int PageHeight() const;

    // The editor's operations; `real` presses come from the mouse.
    void PagePress(const QPoint &p, Qt::KeyboardModifiers mods, bool real = true);
    void PageMove(const QPoint &p, Qt::KeyboardModifiers mods);
    void PageRelease(const QPoint &p, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void Save();
    void Restack();
    int get_hgrig_value(int v) const;
    void SetFrameWidth(int width);
    void NewLabel();
    void ModifyLabel();
    void DeleteLabels(bool fromKey);
    void InsertRow(bool after);
    void CopyRow();
    void DeleteRow();
    void Preview();
    // The colour of the selected rows / labels from the colour dialog.
    void ChooseRowColour();
    void ChooseLabelColour();
    // The font dialog for the selected text labels.
    void ChooseFont();
    // The next (1) or previous (-1) label of the first selected row.
    void StepLabel(int step);
    void SetChanged();
    void DrawPage(QPainter &p);
    Tlabelproperty *CurrentLabel();

    // The rectangle of a frame (see the editor's drawing rules).
    static QRect LabelFrameRect(int x, int y, bool inner, int frameWidth, int height, int width);

    // Closing asks about unsaved changes first.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    // The insert-row button: its upper half inserts before the selected row, the lower after.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // Asks about unsaved changes; false keeps the editor open.
    bool confirmClose();
    void buildToolbars();
    void showLabelProperties(const Tlabelproperty &l, bool shared);
    void forSelectedLabels(const std::function<void(Tlabelproperty &)> &fn);
    void remeasure(Tlabelproperty &l);
    void drawRow(QPainter &p, TSorProperty &row, int index);
    void refillRowPicker();
    // Moves the rows from `from` on (and their labels) down by delta.
    void shiftRows(int from, int delta);
    // Positions and row indexes after rows were added or removed.
    void renumberRows();
    Tbizform m_layout;
    int m_pageWidth = 736;
    bool m_quiet = false;
    int m_insertPressY = -1;
};

// Opens the editor modally on the language version of a format.
void ShowReportEditor(int formLangId, const QString &title);
