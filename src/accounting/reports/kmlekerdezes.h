#pragma once
// The accounting query window ("Lekérdezések"): one window for browsing posted and
// waiting accounting documents. The user opens a document kind in the dimension tree,
// narrows it by dimension values, chooses the result columns and runs the query; the
// definition being edited lives on the server under the session's screen id and can be
// saved under a title and loaded again. The menu's modes open it on a built-in
// definition. The load and save dialogs of saved definitions are here too.

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmquerymodes.h"

#include "controls/zform.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

class TZCheckBox;
class QAction;
class QMenu;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

// One row of the dimension list: a kind or group, a dimension or a value.
struct TDTreeNode
{
    int levelKind = 0; // 0 kind or group, 1 dimension, 2 value
    int selState = 0;  // 0 none, 1 selected, 2 some below selected, 3 with all below
    int indent = 0;
    bool expandable = false;
    // A date dimension: selected with an interval, no values below it.
    bool isDate = false;
    bool opened = false;
    int kindType = 0;
    int nodeId = 0;
    int dimensionId = 0;
    int groupId = 0;
    QString value, code, name, flags;
};

class TKMLekerdezesForm : public TZForm
{
    Q_OBJECT
public:
    explicit TKMLekerdezesForm(QWidget *owner = nullptr);
    ~TKMLekerdezesForm() override;
    static TKMLekerdezesForm *Instance();

    // Applies the mode's key and sync panel, then reloads the mode's built-in definition.
    void set_mode(int mode);
    void ListReInit();

    // Commands.
    void RunQuery();
    // "&Frissítés": runs with live results, else switches them on.
    void Refresh();
    // Drops the columns the user hid from the definition and stores the widths.
    void SaveWidths();
    // The criteria as the where list shows them, one line each.
    QString CriteriaText() const;
    // False when the user cancelled or the server refused.
    bool SaveDefinition();
    void LoadDefinition();
    // False when the user cancelled (a save question or its dialog).
    bool ClearDefinition();
    void AddColumn();
    void DeleteColumn();
    // The result header's popup over a column (logical index): the column becomes the
    // selected one and the menu is made ready to show.
    QMenu *HeaderMenu(int logical);
    // The same over a column's button in the result's group-by box (the box's
    // coordinates); null where there is no button.
    QMenu *GroupBoxMenu(const QPoint &at);
    // The grid's column-position change: the definition column at logical moves to where
    // it was dropped.
    void MoveColumn(int logical, int oldVisual, int newVisual);
    // The result column the commands act on (its index in the definition), -1 for none.
    int SelectedColumn() const;
    // need 'N' none, 'F' with the rows, 'O' summary rows only; type ' ', 'F', 'Y', 'M', 'D'.
    void SetColumnSummary(int index, const QString &need, const QString &type);
    // "&Kontírozás" (viewOnly false; with several selected rows each in turn) and
    // "Lekérde&zés" (viewOnly true) on the result's document.
    void PostCurrentRow(bool viewOnly);
    // "Bizon&ylat törlés" (and Delete in the result): the focused or the selected rows'
    // documents leave the tray (or the books, in an open period) after a question.
    void DeleteDocuments();
    // Ctrl+Z in the result: the last deletion's call once more, after a question.
    void RepeatLastDeletion();
    // "Kont. nyomtat": the posting list of the posted row's document; "Bizt.Nyomtat": the
    // own miscellaneous document of the row.
    void PrintPostings();
    void PrintOwnDocument();
    // "Biz. másol": a copy of the row's own miscellaneous document (reversing on Yes) into
    // the posting window; the result is read again after.
    void CopyOwnDocument();
    // "Csak összegző sor": the summarised columns as summary rows only, or with the rows.
    void SetSummaryRowsOnly(bool on);
    // "Ú&j felvitel": a new own miscellaneous document, or opening items of the date
    // criterion's year; the result runs again when something was saved.
    void NewDocument();
    // "A&ut.kontirozás": the pre-posting window on this kind (new opening items for those).
    void AutomaticPosting();
    // "Könyvelt biz. ke&resése": one posted document by its number into the posting window.
    void FindPostedDocument();
    // The sync panel: how many documents of the mode's types wait for the booking side
    // ("Frissít"), and starting the synchronisation ("Szinkront indít").
    void RefreshSyncCount();
    void StartSync();
    // "SAP-ba küldés": the selected rows' documents to SAP; what was taken is reported.
    void SendToSap();
    // The year of the date criterion ("yyyy"), empty without one.
    QString CriterionYear() const;
    // The document the last posting worked on.
    QString CurrentDocId() const { return m_currentDocId; }
    // The result's row kinds by record: 0 plain, 1 already posted, 2 collector.
    const QList<int> &RowKinds() const { return m_rowKinds; }

    // The dimension list.
    void OpenCurrentNode();
    void CloseCurrentNode();
    // "Ág nyitás/zárás" (and a double click on an expandable row).
    void ToggleCurrentNode();
    // The tree's popup over a row: the row becomes the current one and the menu is made
    // ready to show.
    QMenu *DimensionMenu(int row);
    // "Dátum módosítás": the listed date criterion with a new interval from the period dialog.
    void ChangeDateCriterion();
    // The dimension of the listed date criterion (0 for none).
    int DateDimension() const { return m_dateDimension; }
    // state: 1 select, 3 select branch, 0 unselect (with branch: the branch, Ctrl+Delete).
    // A date dimension selected with the interval it holds already (askInterval false)
    // skips the period dialog.
    void ApplyCurrentSelection(int state, bool branch = false, bool askInterval = true);
    void QuickSearch(const QString &text);
    void PageBy(int rows);
    // Page Down and Page Up of the dimension list: the selection moves by a page, and the
    // value rows move on where it would leave the page.
    void PageDown();
    // The font and background of a dimension list row by its place and selection.
    void styleRow(int row);
    void PageUp();

    // What the window shows.
    int Mode() const { return m_mode; }
    QString ModeKey() const { return m_modeKey; }
    QString KindFlags() const { return m_kindFlags; }
    int KindType() const { return m_kindType; }
    QString ReportId() const { return m_reportId; }
    QString Title() const { return m_title; }
    bool Modified() const { return m_modified; }
    const QList<TDTreeNode> &Rows() const { return m_rows; }
    int PathCount() const { return m_pathCount; }
    // The hint of a tree row: its name, then its selection state and sort of node; empty
    // below the last row.
    QString RowHint(int row) const;
    int PageSize() const;
    // The open value level's rows as the server counts them.
    int ValueCount() const { return m_valueCount; }
    int PageStart() const { return m_pageStart; }
    TZRpcClientDBQuery *Result() const { return m_result.get(); }
    // Opened from the unposted-documents list: no save question on closing, and the
    // first and last document dates preset a date criterion's interval ('yyyymmdd').
    bool FromUnpostedList() const { return m_fromUnpostedList; }
    void SetFromUnpostedList(bool value) { m_fromUnpostedList = value; }
    QString PeriodFrom() const { return m_periodFrom; }
    QString PeriodTo() const { return m_periodTo; }
    void SetPeriod(const QString &from, const QString &to);
    // The window's date for a new own document: the end of the remembered interval (its
    // start when it has no end); invalid without one.
    QDate PeriodDate() const;
    // The document kinds' group last loaded into the tree (1 posted kinds, 4 the tray's).
    int KindGroup() const { return m_kindGroup; }

    QListWidget *lbDim = nullptr, *lbWhere = nullptr;
    QScrollBar *sbDim = nullptr;
    QLineEdit *edSearch = nullptr;
    QLabel *lblSearch = nullptr, *lblResult = nullptr, *lblSync = nullptr, *lblHint = nullptr;
    QLineEdit *edSyncCount = nullptr;
    TZButton *btnDatum = nullptr;
    QMenu *popmDimensions = nullptr;
    QAction *actKijeloles = nullptr, *actKijelolesMegsz = nullptr, *actAgKijeloles = nullptr,
            *actAgKijelolesMegsz = nullptr, *actDatumModositasa = nullptr, *actAgNyitas = nullptr,
            *actJelmagyarazat = nullptr;
    QWidget *pnlDimLegend = nullptr;
    TZButton *btnSyncRefresh = nullptr, *btnSyncStart = nullptr, *btnSap = nullptr;
    QWidget *pnlSync = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZCheckBox *cbLive = nullptr, *cbExport = nullptr, *cbOsszegzoSor = nullptr, *cbNemNullas = nullptr;
    QWidget *pnlLegend = nullptr;
    QLabel *lblExportFile = nullptr;
    QLineEdit *edExportFile = nullptr;
    TZButton *btnKontir = nullptr, *btnAutKontir = nullptr, *btnUjFelvitel = nullptr, *btnLekerdezes = nullptr,
             *btnLista = nullptr, *btnFrissites = nullptr, *btnTablazat = nullptr, *btnUjOszlop = nullptr, *btnOszlopTorles = nullptr, *btnBetoltes = nullptr,
             *btnMentes = nullptr, *btnTorles = nullptr, *btnKilepes = nullptr, *btnOsszegzes = nullptr,
             *btnKeresBiz = nullptr, *btnBizTorles = nullptr, *btnKontNyomtat = nullptr, *btnBizNyomtat = nullptr,
             *btnBizMasol = nullptr;
    QAction *actOsszegzes = nullptr, *actMegszuntetes = nullptr, *actEvente = nullptr, *actHavonta = nullptr,
            *actNaponta = nullptr;
    // The header popup: add, delete, the summaries, summary rows only, expand and collapse.
    QMenu *headerPopup = nullptr;
    QAction *actHozzaadas = nullptr, *actTorles = nullptr, *actOsszegzesMenu = nullptr, *actCsakOsszegzo = nullptr,
            *actKinyit = nullptr, *actBezar = nullptr;
    // The grid's own menu of the column in the header popup (none while summarised).
    QAction *actGridMenu = nullptr;
    // The header popup's item of the selected column: its caption (9002390 without one);
    // it gives the column its first summary or takes its summary away. "&Beszúrás"
    // (Ctrl+Insert) is kept hidden and says that columns are not inserted.
    QAction *actColumnName = nullptr, *actBeszuras = nullptr;
    // The popup over the result's rows. Both popups carry the document commands, each
    // group closed by its separator, and the switch of the row colours' legend.
    QMenu *rowPopup = nullptr;
    QAction *actKontirItem = nullptr, *actUjFelvitelItem = nullptr, *actLekerdezesItem = nullptr,
            *actSzinMagyarazat = nullptr;
    QAction *sepHeaderDocuments = nullptr, *sepRowDocuments = nullptr;
    // The rows' popup over a row (-1 for none): the row becomes the focused one and the
    // menu is made ready to show.
    QMenu *RowMenu(int row);
    // "&Kontírozás" of the popups and Ctrl+K: the focused row's document alone.
    void PostFocusedRow();

    // The hint line's text for the control that has the focus: one for the dimension
    // panel, one for the result and its buttons, one for the bottom buttons, none for the
    // criteria.
    QString HintFor(const QWidget *focused) const;

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void set_buttons_by_flags();
    void set_func_by_security();
    void loadKinds(int group, int indent);
    void loadDimensions(const TDTreeNode &kind);
    void loadValues(const TDTreeNode &opened);
    void showRows();
    void refreshSelectionStates();
    void load_where_list();
    void clearResult();
    void setCaption();
    bool askSaveWhenModified(int questionId, const QString &question);
    void openKindByType(int kindType);
    // The interval of a date dimension through the period dialog; false on cancel.
    bool askDateInterval(TDTreeNode &node);
    bool askDateInterval(TDTreeNode &node, QDate from, QDate to);
    QString storedDateValue(int dimensionId) const;
    void askDateCriteriaAgain();
    QList<QVariantMap> rows(const QStringList &sql, const QList<QPair<QString, QVariant>> &params) const;
    QString screenId() const { return m_screenId; }
    QString ownSite() const;
    struct TDefinitionColumn
    {
        QString caption, need, type;
        bool isDate = false;
        // The stored screen width (0 for none).
        int width = 0;
    };
    QList<TDefinitionColumn> definitionColumns() const;
    int columnPosition(int index) const;
    // The ids of the definition's columns in their order.
    QList<int> columnIds() const;
    void updateSummaryMenu();
    // The column-name item of the header popup: a first summary, or none any more.
    void toggleSelectedColumnSummary();
    void syncSummarySwitches(const QList<TDefinitionColumn> &columns);
    // Grouped and summarised columns bold, the others normal (after the user's grouping).
    void markGroupedColumns();
    // The result's header: 37 px high while the rows are grouped, else 17.
    void fitResultHeader();
    // The user grouped or ungrouped in the box: the grouped columns move to the front of
    // the definition in their groups' order, and the grouping stays over later runs.
    void userGroupingChanged();
    // The definition's column ids the user grouped by, in the groups' order.
    QList<int> m_userGroupIds;
    // Runs a shown result again, back on the same row (the last when it is gone).
    void rerunKeepingRow();
    // One row's document into the posting window (post_document); in a batch the grid is
    // left as it is for the caller.
    void postDocument(bool viewOnly, bool batch);
    // The received invoice's VAT data against its booked copy's; differences are shown
    // in the VAT log view.
    void compareVat(const QString &docId);
    // The kind letter and document of a posted line (9001207 unless exactly one line).
    bool postedDocumentOf(const QString &kontId, QString &kind, QString &docId) const;
    // The posting window on an own document of the kind ("N" the opening items of the
    // criterion's year, "V" a new own miscellaneous document); the result runs again
    // when something was saved.
    void openOwnDocument(const QString &kind);
    // After a kind was opened by a double click: the row its letter starts on, and on an
    // unselected date dimension there the current calendar year as criterion.
    void startOnKindRow(QChar letter);
    // The tray kinds' automatic posting of the selected rows' documents.
    void postSelectionAutomatically(const QList<int> &rows);
    // The result's data rows among the grid's selected rows (group rows left out).
    QList<int> selectedDataRows() const;
    // The document id of the focused row; empty when the result has no such column.
    QString focusedDocumentId() const;
    // Takes every row of the document off the shown result.
    void removeShownRows(const QString &docId);
    // Runs the result again and focuses the row of the document, else the last row.
    void rerunOnDocument(const QString &docId);
    // Whether a tray document (kind letter, id) still waits on the staging tray, not yet
    // taken over by the pre-posting batch.
    bool onStagingTray(QChar letter, const QString &docId) const;
    // Ticks or unticks the current row when it is a value or a date dimension; false for
    // a row that is not chosen so.
    bool toggleCurrentSelection();
    // Whether a node is chosen as a criterion: a value, or a date dimension's interval.
    static bool selectableNode(const TDTreeNode &node);
    // Tells the user what can be chosen when the current row cannot; false when it can.
    bool tellWhenNotSelectable();
    // Reads the open value level again, keeping the page and the current value.
    void reloadValueLevel();
    // The parameters of the last deletion, for Ctrl+Z.
    QList<QPair<QString, QVariant>> m_lastDeletion;
    // Hands the statement to the server as a background export and shows its job.
    void runExport(const QString &statement, const QString &fileName, const QList<TDefinitionColumn> &columns);

    // The tree's search: a text typed in the list, and its end (the box emptied).
    void typeSearch(const QString &text);
    void clearSearch();
    // The statement an error report names as the user's (empty: none).
    static void setReportedStatement(const QString &statement);
    // The where list as high as its lines, up to a limit.
    void fitWhereList();
    QWidget *m_dimPanel = nullptr, *m_resultPanel = nullptr;
    int m_mode = 0;
    QString m_modeKey, m_syncTypes, m_kindFlags, m_screenId, m_reportId, m_title, m_systemKey, m_openedKindName;
    int m_kindType = 0, m_kindGroup = 0;
    bool m_modified = false, m_liveResults = false, m_fromUnpostedList = false, m_syncingSwitches = false;
    bool m_rowColours = false, m_movingColumn = false;
    QList<int> m_rowKinds;
    QString m_currentDocId;
    // "Biz. másol": the copy's document id posted instead of the row's, and the posting
    // window told that it shows a copy.
    QString m_copyDocId;
    bool m_copyMode = false;
    // The kind type of the loaded built-in definition (0 for none or a user's own).
    int m_builtInMainType = 0;
    int m_dateDimension = 0;
    // The grid's own menus are offered while no column is summarised.
    bool m_gridMenus = true;
    QPointer<QMenu> m_gridMenu;
    // The text of the result's n-th column (from 0) in the focused row.
    QString resultColumnText(int n) const;
    // What the previous one-document search left: site, number, kind and bank account.
    TPostingDocumentSearch m_lastSearch;
    QString m_periodFrom, m_periodTo;
    // The level below node: kinds, dimensions or values, read into m_rows / m_values.
    void loadLevelBelow(const TDTreeNode &node);
    // Runs change on the tree's rows; when it throws, the rows are as before.
    void keepTreeOnFailure(const std::function<void()> &change);
    QList<TDTreeNode> m_rows;
    int m_pathCount = 0;
    // The current value level: all its values, of which one page is in the list.
    QList<TDTreeNode> m_values;
    int m_valueCount = 0;
    int m_pageStart = 0;
    std::unique_ptr<TZRpcClientDBQuery> m_result;
    std::unique_ptr<TDataSource> m_resultSource;
};

// Opens the window in the mode (brings an existing one forward) and reloads the mode.
void ShowAccountingQuery(int mode, QWidget *owner = nullptr);
// The same from the unposted-documents list, for the documents of that date span.
void ShowAccountingQueryFromUnposted(int mode, const QDate &from, const QDate &to);

// The save dialog ("Riport mentése"): the title typed or picked from the saved ones.
class TKMRiportSaveForm : public QDialog
{
    Q_OBJECT
public:
    TKMRiportSaveForm(const QList<kmquery::TSavedQuery> &saved, const QString &currentId, const QString &site,
                      QWidget *owner = nullptr);
    QLineEdit *edTitle = nullptr;
    QListWidget *lbTitles = nullptr;
    TZButton *btnSave = nullptr, *btnCancel = nullptr;
    void btnSaveClick();
    // After OK: the trimmed title and the id and key of the definition it replaces.
    kmquery::TSavedQuery Chosen() const { return m_chosen; }

private:
    QList<kmquery::TSavedQuery> m_saved;
    QString m_site;
    kmquery::TSavedQuery m_chosen;
};

// The load dialog ("Lekérdezés betöltése"): the saved definitions the user may run or edit.
class TKMRiportLoadForm : public QDialog
{
    Q_OBJECT
public:
    TKMRiportLoadForm(const QString &site, QWidget *owner = nullptr);
    QListWidget *lbTitles = nullptr;
    QLabel *lblModifiable = nullptr, *lblKind = nullptr;
    // The current definition's clerk, last change and creation.
    QLabel *lblClerk = nullptr, *lblModified = nullptr, *lblCreated = nullptr;
    TZButton *btnLoad = nullptr, *btnCancel = nullptr, *btnDelete = nullptr;
    // False when the user may see none (the dialog then does not open).
    bool Refresh();
    void btnDeleteClick();
    struct TChoice
    {
        // query.title is the title shown; storedTitle the one saved, which orders the list.
        kmquery::TSavedQuery query;
        QString storedTitle;
        int mainType = 0;
        QString clerk, modified, created;
    };
    TChoice Current() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_site;
    QList<TChoice> m_list;
};
