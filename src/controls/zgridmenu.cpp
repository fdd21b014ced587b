// The column-header menu of the table views: the usual column operations (sort,
// group, footer, column chooser, alignment, best fit, filter) followed by the
// framework's own (auto width and height, line numbers, filtering, expand and
// collapse, selection, copies, exports, paste and the designed layout).

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/gridlayout.h"
#include "rpc/dataset.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QTemporaryFile>
#include <QUrl>

using qiro::grid::SheetFormat;
using qiro::grid::SortOrder;

// Returns a reference to one shared static, so assigning to the result replaces, for the whole
// program, how exported files are opened. Both callers test the hook before calling it, so an
// empty function turns the opening off while the file is still written.
std::function<void(const QString &fileName)> &GridOpenFileHook()
{
    static std::function<void(const QString &)> hook = [](const QString &fileName) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
    };
    return hook;
}

namespace {

// Every entry of the header menu is built here. The action belongs to the menu passed in, which
// may be a submenu, and the callback is moved into the connection, so it must own or capture by
// value all it needs when the user clicks later.
QAction *zgridMenuAction(QMenu *menu, int textId, const QString &text, std::function<void()> run, bool enabled = true)
{
    QAction *action = menu->addAction(GetLangText(textId, text));
    action->setEnabled(enabled);
    // The menu is the context object of the connection, so the callback goes away with it. A
    // callback that captured a column pointer still needs that column to exist for as long as the
    // menu can be clicked.
    QObject::connect(action, &QAction::triggered, menu, [run = std::move(run)] { run(); });
    return action;
}

// The check mark is a snapshot taken when the menu is built. The callbacks do not receive the new
// state; they flip the option itself when run.
QAction *zgridMenuToggle(QMenu *menu, int textId, const QString &text, bool checked, std::function<void()> run,
                         bool enabled = true)
{
    QAction *action = zgridMenuAction(menu, textId, text, std::move(run), enabled);
    // Checkable has to come first, because an action that is not checkable ignores setChecked.
    // Setting the mark does not run the callback: that hangs on triggered, which setChecked does
    // not emit.
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// Ties a sheet format to the file extension and to the name filter of the save dialog, the latter
// as a language id with its default text.
struct ZGridExportKind
{
    SheetFormat format;
    const char *extension;
    int filterId;
    const char *filter;
};

// ExportWithDialog searches this table by format and falls back to the first entry, so the order
// matters for a format that is not listed.
const ZGridExportKind zgridExportKinds[] = {
    {SheetFormat::Xlsx, "xlsx", -10332, "XLSX files (*.xlsx)"},
    {SheetFormat::Xml, "xml", -10331, "XML files (*.xml)"},
    {SheetFormat::Text, "txt", -10330, "TEXT files (*.txt)"},
    {SheetFormat::Html, "html", -10329, "HTML files (*.html)"},
};

} // namespace

// Builds a fresh menu for one header section; enabled states and check marks are worked out now
// and do not follow later changes. The parent owns the menu; with a null parent the caller has to
// delete it. The callbacks capture the view and its columns, so neither may be destroyed while the
// menu is in use.
QMenu *TZcxGridDBTableView::CreateHeaderMenu(int section, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("HeaderMenu"));
    // Can be null when the section has no column; the menu then holds just the operations of the
    // whole view.
    TZcxGridDBColumn *column = GetColumn(section);
    const bool hasRows = VisibleColumnCount() > 0 && RowCount() > 0;

    // The column's own operations.
    if (column) {
        // Sorting needs the consent of both the view and the column.
        const bool sortable = OptionsCustomize.ColumnSorting && column->Sorting;
        zgridMenuAction(menu, -10198, QStringLiteral("Növekvő rendezés"), [this, column] {
            // Sorting from the menu leaves one sort column among the ungrouped ones. Grouped
            // columns (group index 0 or more) keep their order, since the groups are arranged by
            // it.
            for (TZcxGridDBColumn *c : std::as_const(m_columns))
                if (c != column && c->GroupIndex() < 0)
                    c->SetSortOrder(SortOrder::None);
            column->SetSortOrder(SortOrder::Ascending);
        }, sortable);
        zgridMenuAction(menu, -10199, QStringLiteral("Csökkenő rendezés"), [this, column] {
            for (TZcxGridDBColumn *c : std::as_const(m_columns))
                if (c != column && c->GroupIndex() < 0)
                    c->SetSortOrder(SortOrder::None);
            column->SetSortOrder(SortOrder::Descending);
        }, sortable);
        zgridMenuAction(menu, -10200, QStringLiteral("Rendezés törlése"), [column] { column->SetSortOrder(SortOrder::None); },
                        sortable && column->SortOrder() != SortOrder::None);
        menu->addSeparator();
        if (OptionsCustomize.ColumnGrouping) {
            if (column->GroupIndex() < 0)
                zgridMenuAction(menu, -10201, QStringLiteral("Csoportosítás e mező szerint"), [this, column] {
                    // The new group becomes the innermost one. An ungrouped column has index -1
                    // and contributes 0, so with nothing grouped next is 0; with columns grouped
                    // at 0 and 1 it is 2.
                    int next = 0;
                    for (TZcxGridDBColumn *c : std::as_const(m_columns))
                        next = std::max(next, c->GroupIndex() + 1);
                    column->SetGroupIndex(next);
                    // The callback runs after the index has changed, so it sees the new grouping.
                    // It is optional and may be empty.
                    if (OnUserGrouping)
                        OnUserGrouping();
                });
            else
                zgridMenuAction(menu, -10202, QStringLiteral("Eltávolítás a csoportosításból"), [this, column] {
                    column->SetGroupIndex(-1);
                    if (OnUserGrouping)
                        OnUserGrouping();
                });
        }
        zgridMenuToggle(menu, -10212, QStringLiteral("Lábléc"), OptionsView.Footer, [this] { SetFooterVisible(!OptionsView.Footer); });
        // Switched on, a group's footer shows while the group is unfolded.
        zgridMenuToggle(menu, -10213, QStringLiteral("Csoportláblécek"), OptionsView.GroupFooters != qiro::grid::gfInvisible,
                        [this] {
                            // Any mode other than invisible counts as switched on. Switching off
                            // and on again therefore ends in the expanded-only mode, whatever
                            // visible mode was set before.
                            SetGroupFootersMode(OptionsView.GroupFooters == qiro::grid::gfInvisible
                                                    ? qiro::grid::gfVisibleWhenExpanded
                                                    : qiro::grid::gfInvisible);
                        });
        menu->addSeparator();
        // Disabled for the last visible column, as hiding it would leave no header to open this
        // menu from.
        zgridMenuAction(menu, -10208, QStringLiteral("Oszlop elrejtése"), [column] { column->SetVisible(false); },
                        column->VisibleForCustomization() && VisibleColumnCount() > 1);
        QMenu *chooser = menu->addMenu(GetLangText(-10209, QStringLiteral("Mezőválasztó")));
        // Hidden columns are listed too, unchecked, which is how a column hidden by the entry
        // above comes back. Columns barred from customization are left out.
        for (TZcxGridDBColumn *c : std::as_const(m_columns)) {
            if (!c->VisibleForCustomization())
                continue;
            zgridMenuToggle(chooser, 0, c->Caption(), c->Visible(), [c] { c->SetVisible(!c->Visible()); });
        }
        QMenu *alignment = menu->addMenu(GetLangText(-10204, QStringLiteral("Igazítás")));
        // The alignment is a set of flags, so each mark tests its own bit; choosing an entry
        // replaces the whole value.
        zgridMenuToggle(alignment, -10205, QStringLiteral("Balra igazítás"), column->HeaderAlignment() & Qt::AlignLeft,
                        [column] { column->SetHeaderAlignment(Qt::AlignLeft); });
        zgridMenuToggle(alignment, -10206, QStringLiteral("Jobbra igazítás"), column->HeaderAlignment() & Qt::AlignRight,
                        [column] { column->SetHeaderAlignment(Qt::AlignRight); });
        zgridMenuToggle(alignment, -10207, QStringLiteral("Középre igazítás"), column->HeaderAlignment() & Qt::AlignHCenter,
                        [column] { column->SetHeaderAlignment(Qt::AlignHCenter); });
        zgridMenuAction(menu, -10210, QStringLiteral("Optimális szélesség"), [this, section] { resizeColumnToContents(section); });
        zgridMenuAction(menu, -10211, QStringLiteral("Optimális szélesség (minden oszlop)"), [this] { resizeColumnsToContents(); });
        if (OptionsCustomize.ColumnFiltering) {
            menu->addSeparator();
            zgridMenuAction(menu, 0, QStringLiteral("Szűrés..."), [this, column] {
                bool ok = false;
                const QString text = QInputDialog::getText(this, column->Caption(), GetLangText(-10300, QStringLiteral("Filtering")),
                                                           QLineEdit::Normal, QString(), &ok);
                // Cancel leaves the filter as it is, while accepting an empty text goes on and
                // removes this column's condition.
                if (!ok)
                    return;
                // The list is rebuilt without this column's conditions, so a new text replaces the
                // old one and other columns keep theirs. With conditions on A and B, entering "x"
                // for A leaves the one on B followed by "A contains x".
                std::vector<qiro::grid::FilterCondition> conditions;
                for (const auto &c : m_filter)
                    if (c.fieldName.compare(column->FieldName(), Qt::CaseInsensitive) != 0)
                        conditions.push_back(c);
                if (!text.isEmpty())
                    conditions.push_back({column->FieldName(), qiro::grid::FilterCondition::Contains, text});
                SetFilterConditions(conditions);
            });
            // Clears the conditions of all columns, not just of the clicked one, and is enabled as
            // soon as any column has a condition.
            zgridMenuAction(menu, 0, QStringLiteral("Szűrés törlése"), [this] { SetFilterConditions({}); }, !m_filter.empty());
        }
    }

    // The framework's operations.
    menu->addSeparator();
    zgridMenuToggle(menu, -10303, QStringLiteral("Auto align (all columns)"), OptionsView.ColumnAutoWidth, [this] {
        OptionsView.ColumnAutoWidth = !OptionsView.ColumnAutoWidth;
        ColumnsChanged();
    });
    zgridMenuToggle(menu, -10310, QStringLiteral("Auto cell height"), OptionsView.CellAutoHeight, [this] {
        OptionsView.SetCellAutoHeight(!OptionsView.CellAutoHeight);
    });
    menu->addSeparator();
    // Line numbers can be switched only while the view is neither grouped nor showing its group-by
    // box.
    const bool numbersEnabled = !OptionsView.GroupByBox() && !IsGrouped();
    zgridMenuToggle(menu, -10308, QStringLiteral("Show line numbers"), OptionsView.LineNumbers(),
                    [this] { OptionsView.SetLineNumbers(!OptionsView.LineNumbers()); }, numbersEnabled)
        ->setObjectName(QStringLiteral("LineNumbers"));
    zgridMenuToggle(menu, -10309, QStringLiteral("Show total line numbers"), OptionsView.LineNumbersTotal(),
                    [this] { OptionsView.SetLineNumbersTotal(!OptionsView.LineNumbersTotal()); }, numbersEnabled)
        ->setObjectName(QStringLiteral("LineNumbersTotal"));
    menu->addSeparator();
    zgridMenuToggle(menu, -10300, QStringLiteral("Filtering"), OptionsCustomize.ColumnFiltering,
                    [this] { SetColumnFiltering(!OptionsCustomize.ColumnFiltering); });
    if (OptionsCustomize.ColumnGrouping) {
        menu->addSeparator();
        zgridMenuAction(menu, -10347, QStringLiteral("Full Expand"), [this] { FullExpand(); }, hasRows);
        zgridMenuAction(menu, -10346, QStringLiteral("Full Collapse"), [this] { FullCollapse(); }, hasRows);
    }
    if (OptionsSelection.MultiSelect) {
        menu->addSeparator();
        QMenu *selection = menu->addMenu(GetLangText(-10345, QStringLiteral("Selection")));
        zgridMenuAction(selection, -10344, QStringLiteral("Select all"), [this] { SelectAll(); }, hasRows);
        zgridMenuAction(selection, -10343, QStringLiteral("Unselect all"), [this] { ClearSelection(); }, hasRows);
    }
    if (OptionsData.Copying) {
        QMenu *copy = menu->addMenu(GetLangText(-10342, QStringLiteral("Copy")));
        copy->setObjectName(QStringLiteral("CopyMenu"));
        // The caption option is set for the duration of the copy and then put back, so a choice
        // made in the menu does not alter the view's own setting. The entries capture this lambda
        // by value because the local one is gone by the time they are clicked.
        const auto copyRows = [this](bool selected, bool captions) {
            const bool remembered = OptionsBehavior.CopyCaptionsToClipboard;
            OptionsBehavior.CopyCaptionsToClipboard = captions;
            QGuiApplication::clipboard()->setText(CopyText(selected, captions));
            OptionsBehavior.CopyCaptionsToClipboard = remembered;
        };
        zgridMenuAction(copy, -10341, QStringLiteral("Copy to clipboard (all rows)"), [copyRows] { copyRows(false, false); }, hasRows);
        zgridMenuAction(copy, -10340, QStringLiteral("Copy to clipboard (selected rows only)"), [copyRows] { copyRows(true, false); }, hasRows);
        QMenu *withHeader = menu->addMenu(GetLangText(-10339, QStringLiteral("Copy with header")));
        zgridMenuAction(withHeader, -10338, QStringLiteral("Copy to clipboard with header (all rows)"), [copyRows] { copyRows(false, true); }, hasRows);
        zgridMenuAction(withHeader, -10337, QStringLiteral("Copy to clipboard with header (selected rows only)"), [copyRows] { copyRows(true, true); }, hasRows);
        QMenu *sheet = menu->addMenu(GetLangText(-10336, QStringLiteral("Copy to spreadsheet")));
        zgridMenuAction(sheet, -10335, QStringLiteral("Copy to spreadsheet (all rows)"), [this] { CopyToSpreadsheet(false); }, hasRows);
        zgridMenuAction(sheet, -10334, QStringLiteral("Copy to spreadsheet (selected rows only)"), [this] { CopyToSpreadsheet(true); }, hasRows);
        QMenu *exportMenu = menu->addMenu(GetLangText(-10333, QStringLiteral("Export")));
        exportMenu->setObjectName(QStringLiteral("ExportMenu"));
        zgridMenuAction(exportMenu, -10332, QStringLiteral("XLSX"), [this] { ExportWithDialog(SheetFormat::Xlsx); }, hasRows);
        zgridMenuAction(exportMenu, -10331, QStringLiteral("XML"), [this] { ExportWithDialog(SheetFormat::Xml); }, hasRows);
        zgridMenuAction(exportMenu, -10330, QStringLiteral("TXT"), [this] { ExportWithDialog(SheetFormat::Text); }, hasRows);
        zgridMenuAction(exportMenu, -10329, QStringLiteral("HTML"), [this] { ExportWithDialog(SheetFormat::Html); }, hasRows);
    }
    // Only the grid's pasting option offers it: a grid that lets rows be appended by hand
    // does not take lines from the clipboard.
    if (OptionsData.Pasting) {
        TDataSet *dataSet = DataSet();
        // The clipboard is read twice: now to decide whether the entry is enabled, and again on
        // the click, so what gets pasted is the text present at that moment.
        zgridMenuAction(menu, -10328, QStringLiteral("Paste"), [this] { PasteText(QGuiApplication::clipboard()->text()); },
                        !QGuiApplication::clipboard()->text().isEmpty() && dataSet && dataSet->Active());
    }
    if (OptionsView.LayoutdataSet)
        zgridMenuAction(menu, 0, QStringLiteral("Eredeti elrendezés visszaállítása"), [this] { RecoverDesignLayout(); });
    return menu;
}

// Writes the rows to a new xlsx file in the temporary folder and hands it to the open hook.
// Returns the file name, or an empty string after showing the error when the temporary file or the
// export fails.
QString TZcxGridDBTableView::CopyToSpreadsheet(bool selectedOnly)
{
    QString folder = QDir::tempPath();
    if (!QFileInfo(folder).isDir())
        folder = QDir::currentPath();
    // The temporary file serves only to obtain a unique name: the X's are replaced on opening,
    // giving for example expAb12Cd.tmp and from it expAb12Cd.tmp.xlsx. The name must therefore be
    // read after open has succeeded.
    QTemporaryFile temp(folder + QStringLiteral("/expXXXXXX.tmp"));
    temp.setAutoRemove(false);
    if (!temp.open()) {
        AppMessageDlg(temp.errorString(), mtError, mbOK);
        return QString();
    }
    const QString fileName = temp.fileName() + QStringLiteral(".xlsx");
    temp.close();
    // The empty placeholder is removed by hand, as automatic removal is off. The xlsx file stays
    // on disk, because the program that opens it needs it after this method returns.
    QFile::remove(temp.fileName());
    try {
        ExportToFile(SheetFormat::Xlsx, fileName, selectedOnly);
    } catch (const ESheetExportError &error) {
        AppMessageDlg(error.Message(), mtError, mbOK);
        return QString();
    }
    if (QFileInfo::exists(fileName) && GridOpenFileHook())
        GridOpenFileHook()(fileName);
    return fileName;
}

// Asks for a file name, exports all rows regardless of the selection and opens the result through
// the hook. Cancelling the dialog writes nothing.
void TZcxGridDBTableView::ExportWithDialog(SheetFormat format)
{
    const ZGridExportKind *kind = &zgridExportKinds[0];
    for (const ZGridExportKind &k : zgridExportKinds)
        if (k.format == format)
            kind = &k;
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Completes a name typed without an extension: "report" becomes "report.xlsx" for the xlsx
    // format.
    dialog.setDefaultSuffix(QString::fromLatin1(kind->extension));
    dialog.setNameFilter(GetLangText(kind->filterId, QString::fromLatin1(kind->filter)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    try {
        ExportToFile(format, fileName, false);
    } catch (const ESheetExportError &error) {
        AppMessageDlg(error.Message(), mtError, mbOK);
        return;
    }
    if (QFileInfo::exists(fileName) && GridOpenFileHook())
        GridOpenFileHook()(fileName);
}

// Reads the layout data set into name and value pairs and applies them as ApplyLayoutRows does for
// any layout. Without an open data set nothing happens; columns that have no record in it are not
// reset.
void TZcxGridDBTableView::RecoverDesignLayout()
{
    TDataSet *layout = OptionsView.LayoutdataSet;
    if (!layout || !layout->Active())
        return;
    TField *key = layout->FindField(QStringLiteral("key_value"));
    TField *value = layout->FindField(QStringLiteral("data_value"));
    if (!key || !value) {
        qiro::grid::LogGridInput(QStringLiteral("Design layout ignored: it has no key_value and data_value"));
        return;
    }
    QList<QPair<QString, QString>> rows;
    for (int i = 0; i < layout->RecordCount(); ++i)
        rows.append({layout->ValueAt(i, key).toString(), layout->ValueAt(i, value).toString()});
    ApplyLayoutRows(rows);
}

// The counterpart of ApplyLayoutRows: one pair of field name and formatted layout for each
// customizable column. The pairs follow the column order, which lets the moves on applying rebuild
// that order step by step.
QList<QPair<QString, QString>> TZcxGridDBTableView::LayoutRows() const
{
    QList<QPair<QString, QString>> rows;
    for (TZcxGridDBColumn *c : m_columns) {
        if (!c->VisibleForCustomization())
            continue;
        qiro::grid::ColumnLayout layout;
        layout.width = c->Width();
        layout.index = c->Index();
        layout.sortIndex = c->SortIndex();
        layout.visible = c->Visible();
        layout.sortOrder = int(c->SortOrder());
        rows.append({c->FieldName(), qiro::grid::FormatColumnLayout(layout)});
    }
    return rows;
}

// Applies the rows one after another and updates the view once at the end. Rows with an unknown
// column, an unreadable value or a column barred from customization are skipped, and columns
// without a row keep their settings, though moves of others can shift them.
void TZcxGridDBTableView::ApplyLayoutRows(const QList<QPair<QString, QString>> &rows)
{
    // Set while the columns are only partly changed. The loop leaves a row with continue, never
    // with return, so the flag is always cleared below.
    m_syncing = true;
    for (const auto &[name, value] : rows) {
        TZcxGridDBColumn *column = nullptr;
        // Field names are compared as the data set compares them, without case.
        for (TZcxGridDBColumn *c : std::as_const(m_columns))
            if (!column && c->FieldName().compare(name, Qt::CaseInsensitive) == 0)
                column = c;
        if (!column) {
            qiro::grid::LogGridInput(QStringLiteral("Grid layout of column '%1' ignored: the grid has no such column").arg(name));
            continue;
        }
        const auto parsed = qiro::grid::ParseColumnLayout(name, value);
        if (!parsed || !column->VisibleForCustomization())
            continue;
        // A stored width other than the designed one is the user's: kept even where it
        // cuts the caption.
        if (parsed->width != column->Width())
            column->m_userSized = true;
        column->SetWidth(parsed->width);
        // These fields are written directly, without the column's setters; the calls after the
        // loop bring the view in line with them.
        column->m_sortIndex = parsed->sortIndex;
        column->m_sortOrder = SortOrder(parsed->sortOrder);
        // A column without a place in the sort sequence cannot keep a direction: a stored index of
        // -1 with an ascending order ends up unsorted.
        if (column->m_sortIndex < 0)
            column->m_sortOrder = SortOrder::None;
        column->m_visible = parsed->visible;
        // A negative index leaves the column where it is, and one past the end is cut to the last
        // place: with 10 columns, 12 becomes 9. Rows in ascending order restore the sequence: from
        // C, A, B, moving A to 0 gives A, C, B, and moving B to 1 gives A, B, C.
        if (parsed->index >= 0)
            m_columns.move(column->Index(), std::min(parsed->index, int(m_columns.size()) - 1));
    }
    // Cleared before the two calls below, so they run on the finished columns with the flag off.
    m_syncing = false;
    ColumnsChanged();
    ApplyArrangement();
}
