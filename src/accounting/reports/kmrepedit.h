#pragma once
// The report editor: one user-defined report laid out as pages of rows and labels, with
// its stored layout read and saved (records under the temporary key, then the server's
// finalisation), the computed values or the BOX identifiers, page turning, and the
// labels selected, moved and resized on the canvas with the grid. Without the edit right
// nothing of the layout can be saved.

#include "accounting/core/repdefinition.h"
#include "accounting/core/replayout.h"
#include "controls/zform.h"
#include "documents/output/printsetupdialog.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

namespace qiro::report {
class TZBandReport;
}
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QFontComboBox;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class TZButton;
class TkmRiportEditorForm;
struct masol_rec;

struct TKMLabelProperty
{
    int seq = 0, rowNumber = 0, index = 0;
    int spare = 0, flag = 0;
    bool selected = false;
    int hAlign = 0, vAlign = 2;
    int x = 0, y = 0, width = 0, height = 16;
    int frameWord = 0;
    TRepLabelFont font;
    QColor background = Qt::white;
    QString key, text, templateText, rowKey, excelId, description, boxId;
    QChar kind = u' ';
    // For a label of an expanded cycle row ('-'): the kind of the label it copies.
    QChar sourceKind = u' ';
    QString conditions;
    // A picture label's bitmap (null when its picture is not found).
    QImage picture;
};

struct TKMSorProperty
{
    int y = 0, page = 1, height = 16, flags = 0, number = 0;
    bool selected = false, temporary = false;
    // A copy of a header row at the top of a page in list mode.
    bool headerCopy = false;
    QColor color = Qt::white;
    QList<int> labels; // indexes into the window's labels, in X order
    QString key;
    int cycleDim = 0, cycleLevel = 0, innerLevel = 0;
    QString cycleCaption;
    QChar kind = u' ';
};

// The "Preview" page: the printed report's pages, one at a time.
class TRepPreview : public QWidget
{
    Q_OBJECT
public:
    explicit TRepPreview(TkmRiportEditorForm *editor);
    QSize sizeHint() const override;
    int page = 0;
    // The whole page, the page width or 100 %, fitted into the visible area.
    enum ZoomMode { ZoomFit, ZoomWidth, Zoom100 };
    ZoomMode zoomMode = Zoom100;
    double zoom = 1;
    void ApplyZoom(ZoomMode mode, const QSize &visible);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TkmRiportEditorForm *m_editor;
};

// The page canvas: draws the rows of the current page and takes the mouse.
class TRepCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit TRepCanvas(TkmRiportEditorForm *editor);
    QSize sizeHint() const override;
    // The row of the current page under the point and the label of it there (-1: none).
    void HitAt(const QPoint &at, int &row, int &label) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum Drag { None, Move, RightEdge, LeftEdge, BottomEdge };
    // Which part of a label the point is on (Move inside, None outside every label).
    Drag partAt(const QPoint &at) const;
    TkmRiportEditorForm *m_editor;
    int m_dragLabel = -1;
    Drag m_drag = None;
    // With Ctrl held at the press the other selected labels follow the dragged one.
    bool m_group = false;
    int m_lastX = 0, m_lastY = 0;
};

// The print settings of the report window: the shared print dialog and what it asks.
using TRepPrintSetupDialog = TPrintSetupDialog;
using TRepPrintSettings = TPrintSettings;

class TkmRiportEditorForm : public TZForm
{
    Q_OBJECT
public:
    explicit TkmRiportEditorForm(QWidget *parent = nullptr);
    ~TkmRiportEditorForm() override;

    QTabWidget *pages = nullptr;
    TRepCanvas *canvas = nullptr;
    QScrollArea *canvasScroll = nullptr;
    TRepPreview *preview = nullptr;
    QScrollArea *previewScroll = nullptr;
    TZButton *ZoomToFitBtn = nullptr, *ZoomToWidthBtn = nullptr, *ZoomTo100Btn = nullptr;
    // The preview page's printing: directly with the print settings, and the settings.
    TZButton *SpeedButton14 = nullptr, *SpeedButton13 = nullptr;
    TRepPrintSettings printSettings;
    TZButton *SBtnSave = nullptr, *SBtnFirstPage = nullptr, *SBtnPrevPage = nullptr, *SBtnNextPage = nullptr,
             *SBtnLastPage = nullptr, *btnBoxId = nullptr, *GridButton = nullptr, *SBtnPrint = nullptr;
    QSpinBox *UpDownGrid = nullptr, *UpDownLineHeight = nullptr;
    QLabel *lblPage = nullptr;
    // Row and label commands, formatting.
    TZButton *SBtnNewLineAbove = nullptr, *SBtnNewLineBelow = nullptr, *SBtnLineDel = nullptr,
             *SBtnLineUp = nullptr, *SBtnLineDown = nullptr, *SBtn_headerline = nullptr,
             *SBtn_lined_line = nullptr, *SBtnLapdobas = nullptr, *SBtnNewCimke = nullptr,
             *SBtnCimkeMod = nullptr, *SBtnCimkeDel = nullptr, *BoldButton = nullptr, *ItalicButton = nullptr,
             *UnderlineButton = nullptr, *Balraigazit = nullptr, *Kozepreigazit = nullptr,
             *Jobbraigazit = nullptr, *Framew0 = nullptr, *Framew1 = nullptr, *Framew2 = nullptr,
             *Framew3 = nullptr, *StrikeoutButton = nullptr, *SBtnFontType = nullptr,
             *SBtnCimkeColor = nullptr, *SBtnLineColor = nullptr, *Feligazit = nullptr,
             *Fkozepreigazit = nullptr, *Leigazit = nullptr, *SbtnFullframe = nullptr,
             *SBtn_frame_top = nullptr, *SBtn_frame_right = nullptr, *SBtn_frame_bottom = nullptr,
             *SBtn_frame_left = nullptr;
    QFontComboBox *FontName = nullptr;
    QSpinBox *UpDownFontHeight = nullptr;
    // The selected label's distance from the left margin and its width.
    QLineEdit *EditCimkeX = nullptr, *EditCimkeW = nullptr;
    // List mode and outputs.
    TZButton *SBtn_editor = nullptr, *SBtn_szamitas = nullptr, *SBtndatum = nullptr, *aimnev = nullptr,
             *aimert = nullptr, *ZSpeedButton2 = nullptr, *btn_xml_export = nullptr, *sbtn_make_chart = nullptr,
             *ZSpeedButton1 = nullptr, *SBtnBoxKeplet = nullptr,
             *SBtnSegedCimkek = nullptr, *SBtnKonstansok = nullptr, *sbtn_orientation = nullptr;
    // The X of the last click in a row: a new label goes there.
    int lastClickX = 0;

    void NewRow(bool below);
    void DeleteRow();
    void MoveRow(bool up);
    void NewLabel(const QString &startText = QString());
    void ChangeLabel();
    void DeleteLabel();
    void SetRowFlag(int flag, bool on);
    void SetRowHeight(int height);
    void SetAlignment(int horizontal);
    void SetFontStyle(int style, bool on); // 0 bold, 1 italic, 2 underline, 3 strikeout
    // The font goes to every selected label, which grows to hold its text.
    void SetLabelFont(const TRepLabelFont &font);
    void SetFontName(const QString &name);
    void SetFontSize(int points);
    // The font dialog, on the labels' common font.
    void SBtnFontTypeClick();
    // The colour dialog: the selected labels' background, or the selected rows' colour.
    void SBtnCimkeColorClick();
    void SBtnLineColorClick();
    void SetFrameWidth(int width);
    // The frame sides of the four side buttons, the full-height flag and the vertical
    // alignment (1 top, 5 middle, 2 bottom) of the selected labels.
    void SetFrameSides();
    void SetFullHeight(bool on);
    void SetVerticalAlignment(int vertical);
    // After a click: the row and label controls show the selection.
    void SelectionChanged();
    QList<int> SelectedRows() const;
    QList<int> SelectedLabels() const;
    void RecountCycleLevels();
    // List mode: computes, shows the values and repeats every cycle for its dimension's
    // values (or the period's buckets), with "Kimaradt adatok" and "Összesen" rows.
    void Compute();
    void ExpandCycles();
    // Edit mode (true) or list mode.
    void SetEditMode(bool edit);
    bool EditMode() const { return m_editMode; }
    void RunParameters();
    // Landscape (true) or portrait; the report's stored orientation follows.
    void SetOrientation(bool landscape);
    QChar Orientation() const { return m_orientation; }
    // One line per computed label: its BOX id, ";" and its value.
    void WriteBoxValuesFile(const QString &path);
    // The template with every "#BOX#" replaced, written as UTF-8.
    void FillXmlTemplate(const QString &templatePath, const QString &outPath);
    void AimValues();
    // The chart window with the labels the report puts into its charts.
    void MakeChart();
    // The selected computed label's formula in the message window.
    void ShowBoxFormula();
    // The label id of the one selected computed label; empty otherwise.
    QString SelectedBoxLabelId() const;
    // The selected BOX's composition; a change recomputes the report in list mode.
    void EditBoxComposition();
    // The canvas's popup with the BOX commands and the checks against the ledger.
    QMenu *popup = nullptr;
    QAction *actBoxKepletSzerk = nullptr, *actBoxKepletMutat = nullptr, *actBoxAnalitika = nullptr,
            *actBoxKepletLista = nullptr, *actChkSum = nullptr, *actFkvLista = nullptr, *actMindenAnalitika = nullptr,
            *actSegedCimkek = nullptr, *actKonstansok = nullptr;
    // The label commands (frame width, delete, change) and the row commands (delete, new row
    // above and below, new label) of the popup.
    QMenu *popupFrame = nullptr;
    QAction *actKeretVastagsag = nullptr, *actKeret1 = nullptr, *actCimkeTorles = nullptr,
            *actCimkeModositasa = nullptr, *actSorTorlese = nullptr, *actUjSorElott = nullptr,
            *actUjSorUtan = nullptr, *actUjCimke = nullptr;
    // The popup at a point of the canvas: over a label its label commands, elsewhere the row
    // commands; each as enabled as its button.
    void PopupAt(const QPoint &at);
    // The items behind the selected BOX, with the conditions kept with its label.
    void ShowSelectedBoxAnalytics();
    // The rows and labels as a workbook: one column per label span, whole numbers as
    // numbers.
    void ExportSpreadsheet(const QString &path);
    void RemoveTemporaryRows();
    // The report as printed: one band per row with its labels, on A4 with 10 mm margins.
    qiro::report::TZBandReport &PrintReport();
    void Print();
    // Prints the report on the settings' printer (the default one when none was chosen),
    // their pages, as many times as their copies.
    void PrintDirect();
    // The picture of that name from the picture table (read once per window); a null
    // image when there is none.
    QImage Picture(const QString &name);
    // The print settings dialog, its last page set to the page count; confirmed, its pages,
    // copies and printer become the print settings (cancelled, nothing changes).
    void EditPrintSettings();

    void OpenReport(const QString &id, const QString &title, int roundType, QChar orientation, bool compute,
                    bool withParams, bool copy, const QList<masol_rec> &copySources);
    void Save();
    void ApplyRights();
    // Shows the values, or the BOX identifiers of the computed labels.
    void ShowLabels(bool boxIds);
    void SetPage(int page);

    QString ReportId() const { return m_id; }
    QString ReportKey() const { return m_key; }
    bool EditRight() const { return m_editRight; }
    int CurrentPage() const { return m_page; }
    int PageCount() const { return m_pageCount; }
    QSize PageSize() const;
    // The texts of a row's shown labels, in X order.
    QStringList RowTexts(int row) const;
    QList<TKMSorProperty> &Rows() { return m_rows; }
    QList<TKMLabelProperty> &Labels() { return m_labels; }
    int GridSize() const;
    // The row's labels in ascending X order.
    void SortRowLabels(int row) { sortRow(m_rows[row]); }
    // "Sormagasság" shows the height without setting it anew.
    void SetRowHeightField(int height);
    void Changed();
    void Paginate();
    int TextWidth(const TKMLabelProperty &l, const QString &text) const;
    static QFont FontOf(const TRepLabelFont &f);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The preview page's keys: pages by Page Up/Down (with Ctrl the first and the last),
    // scrolling by Home/End and the arrows (with Ctrl to the left and right end).
    bool previewKey(const QKeyEvent *key);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The side and full-height buttons show the first selected label's frame.
    void showFrameOfSelection();
    void build(const QList<QStringList> &rowLines, const QList<TRepLayoutRecord> &records);
    QString storedLayout(const QString &key);
    void refreshPageControls();
    void removeLabels(const QList<int> &labels);
    void renumberRows();
    void sortRow(TKMSorProperty &row);
    void addRowLineLabels(TKMSorProperty &row, const QString &rowLine, int startX);
    void enableEditing();
    int organiseCycle(int start, QList<TRepCycleLevel> &levels);
    // Every page-number variable of the list shows the page its row lies on.
    void showPageNumbers();
    // Counts the pages with a copy of every header row at the top of each new page.
    void paginateWithHeaders();
    TKMSorProperty copyOfRow(const TKMSorProperty &source);
    struct TCycleValue
    {
        QString name1, id, tech;
        QDate start, end;
    };
    QList<TCycleValue> cycleValues(int dimensionId, QChar rowKind, QChar &kind, QString &column,
                                   QStringList &validValues);
    // Repeats the template rows for every value of the cycle's dimension at pos (the first
    // value in the template rows themselves when inPlace); returns the position after them.
    int makeCycle(const QList<TKMSorProperty> &templateRows, int pos, bool inPlace, QList<TRepCycleLevel> &levels,
                  bool &anyData);
    // The texts and amounts of one row for a value; true when the row counts as data.
    bool fillCycleRow(TKMSorProperty &row, const TCycleValue &value, const QString &condition,
                      QStringList &collectors);
    // The change on every selected label; false when there is none or no edit right.
    bool forSelectedLabels(const std::function<void(TKMLabelProperty &)> &change);

    QHash<QString, QImage> m_pictures;
    QString m_id, m_key, m_title;
    QChar m_orientation = u'P';
    // The toolbars are being set from the selection: their change signals change nothing.
    bool m_showingSelection = false;
    bool m_editRight = false, m_runRight = false, m_boxIds = false, m_editMode = true, m_needDims = false;
    int m_page = 1, m_pageCount = 1;
    QList<TKMSorProperty> m_rows;
    QList<TKMLabelProperty> m_labels;
    // Values and variable texts by label key, as the computation gave them.
    QHash<QString, QString> m_values;
    std::unique_ptr<qiro::report::TZBandReport> m_report;
    int m_printRow = 0;
};
