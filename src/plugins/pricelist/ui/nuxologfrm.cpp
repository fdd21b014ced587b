/*
 * Shows a log array as a table with one row per entry and leads the user from a row to the place
 * in the workbook it belongs to. FillRow hangs the location and workbook pointers on the row's
 * cells, UpdateSelection reads them back whenever the current cell changes, and the buttons, the
 * double click and Enter act on what it found. The table holds plain pointers, so the logged
 * objects have to live as long as the window. ShowLogWindow gives the order of calls: fill,
 * select, run modally, then read the answer.
 */
#include "plugins/pricelist/ui/nuxologfrm.h"

#include "controls/zdialogs.h"
#include "controls/zmessagedlg.h"
#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/ade/adecore.h"
#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/core/vartree.h"
#include "plugins/pricelist/ui/nuxouitext.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

namespace nuxo {

namespace {

constexpr int kColumns = 5;
constexpr int kVisitedRole = Qt::UserRole + 1;
// The row's location rides in column 0, its workbook in column 1.
constexpr int kLogObjectRole = Qt::UserRole + 2;

// The stored void pointer is cast back unchecked, so T has to be exactly the type FillRow stored
// in that column. Row -1 (nothing selected), a missing item and an item without a pointer all give
// null.
template <class T> T *LogRowObject(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = row >= 0 ? grid->item(row, column) : nullptr;
    return item ? static_cast<T *>(item->data(kLogObjectRole).value<void *>()) : nullptr;
}

// Office failures of showing or saving the workbook are the user's to read; the window stays.
template <class F> bool LogOfficeAction(F f)
{
    try {
        f();
        return true;
    } catch (const ExcelError &e) {
        AppMessageDlg(e.Message(), mtError, mbOK);
        return false;
    }
}

// Visited rows are greyed, so the user sees which errors were already looked at.
class TLogCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The grid is found through the delegate's parent, so the delegate has to be created with
        // the grid as its parent; without it no row would count as current.
        const auto *grid = qobject_cast<const QTableWidget *>(parent());
        const bool selected = option.state & QStyle::State_Selected;
        const bool current = grid && grid->currentRow() == index.row();
        // The mark sits in column 2 alone, and the cells of the other columns look it up there, so
        // one flag greys the whole row.
        const bool visited = index.sibling(index.row(), 2).data(kVisitedRole).toBool();
        const QPalette &pal = option.palette;
        // The platform's silver and grey (Qt's own "gray" is a lighter shade).
        const QColor silver(0xC0, 0xC0, 0xC0), grey(0x80, 0x80, 0x80);
        QColor back = Qt::white, text = Qt::black;
        // Visited is tested first and so wins over the normal selection colours. A visited row
        // that is selected is grey with white text when it is also the current row and with silver
        // text when it is not; a row neither visited nor selected keeps black on white.
        if (visited && !selected) {
            back = silver;
            text = grey;
        } else if (visited) {
            back = grey;
            text = current ? QColor(Qt::white) : silver;
        } else if (selected && current) {
            back = pal.color(QPalette::Highlight);
            text = pal.color(QPalette::HighlightedText);
        } else if (selected) {
            back = pal.color(QPalette::Dark);
            text = pal.color(QPalette::HighlightedText);
        }
        painter->fillRect(option.rect, back);
        painter->setPen(text);
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data().toString());
    }
};

} // namespace

TZALogFrm::TZALogFrm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ZALogFrm"));
    setWindowTitle(UiText(1100301, "Naplók"));
    auto *v = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    m_grid = new QTableWidget(split);
    m_grid->setObjectName(QStringLiteral("LogGrid"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setItemDelegate(new TLogCellDelegate(m_grid));
    // Enter has to be caught before the table and the dialog handle it; see eventFilter.
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { UpdateSelection(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { GotoLocation(); });
    m_current = new QPlainTextEdit(split);
    m_current->setObjectName(QStringLiteral("CurrentError"));
    m_current->setReadOnly(true);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    v->addWidget(split, 1);
    auto *foot = new QHBoxLayout;
    m_errorMode = new QToolButton(this);
    m_errorMode->setObjectName(QStringLiteral("ErrorCorrectingModeBtn"));
    m_errorMode->setText(UiText(1101052, "Hibajavító mód"));
    m_errorMode->setCheckable(true);
    // The click has already flipped the button's check, so the new mode is worked out from the
    // field, and SetErrorCorrectingMode then sets the check to match it.
    connect(m_errorMode, &QToolButton::clicked, this, [this] { SetErrorCorrectingMode(!ErrorCorrectingMode); });
    foot->addWidget(m_errorMode);
    foot->addStretch(1);
    m_showExcel = UiButton(this, foot, "ShowExcelBtn", UiText(1100001, "Megtekintés"));
    m_showExcel->setEnabled(false);
    connect(m_showExcel, &QPushButton::clicked, this, [this] { ShowExcelBtnClick(); });
    m_goto = UiButton(this, foot, "GotoBtn", UiText(1101053, "Ugrás a hibára"));
    m_goto->setEnabled(false);
    connect(m_goto, &QPushButton::clicked, this, [this] { GotoLocation(); });
    QPushButton *exportBtn = UiButton(this, foot, "ExportBtn", UiText(1101210, "Exportálás"));
    connect(exportBtn, &QPushButton::clicked, this, [this] { ExportBtnClick(); });
    m_ok = UiButton(this, foot, "OkBtn", GetLangText(-102, QStringLiteral("OK"), true));
    connect(m_ok, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    v->addLayout(foot);
    InitGrid();
    resize(900, 500);
    FinishCreate();
}

TZALogFrm::~TZALogFrm()
{
    // The mode hides the plug-in and client windows. Leaving it here brings them back when the log
    // is closed while the mode is still on.
    if (ErrorCorrectingMode)
        SetErrorCorrectingMode(false);
}

void TZALogFrm::InitGrid()
{
    // clear() drops the header items together with the cells, which is why the titles are set
    // again on each fill.
    m_grid->clear();
    m_grid->setColumnCount(kColumns);
    m_grid->setRowCount(0);
    static const char *const titles[kColumns] = {"Munkafüzet", "Munkalap", "Cella", "Hely", "Hibaüzenet"};
    QStringList headers;
    // The text numbers follow the column: column 0 takes 1101230 and column 4 takes 1101234, so
    // titles and numbers have to keep the same order.
    for (int c = 0; c < kColumns; ++c)
        headers << UiText(1101230 + c, titles[c]);
    m_grid->setHorizontalHeaderLabels(headers);
}

void TZALogFrm::SetLogArray(ade::TADArray *logArray)
{
    m_logArray = logArray;
    InitGrid();
    if (!logArray)
        return;
    m_grid->setRowCount(logArray->Count());
    for (int i = 0; i < logArray->Count(); ++i) {
        // The five items are made before FillRow, which writes to them without checking. An entry
        // that is no log object leaves a blank row, so row numbers stay equal to the indexes in
        // the array.
        for (int c = 0; c < kColumns; ++c)
            m_grid->setItem(i, c, new QTableWidgetItem);
        if (auto *log = dynamic_cast<ade::TADLogObject *>(logArray->Items(i)))
            FillRow(log, i);
    }
}

// Sorts the entry's related objects by type, in whatever order they come. A later one of the same
// type replaces an earlier one, and the file name in column 0 is that of the last location or
// workbook met. The row's cells have to exist already.
void TZALogFrm::FillRow(ade::TADLogObject *log, int row)
{
    CurrentLocation = nullptr;
    for (int i = 0; i < log->RelatedCount(); ++i) {
        ade::TADRoot *related = log->RelatedItem(i);
        if (auto *location = dynamic_cast<TLocationBrowser *>(related)) {
            CurrentLocation = location;
            m_grid->item(row, 1)->setText(location->Sheet);
            m_grid->item(row, 2)->setText(location->SelectedCell());
            m_grid->item(row, 0)->setText(QFileInfo(location->Workbook).fileName());
            m_grid->item(row, 0)->setData(kLogObjectRole, QVariant::fromValue<void *>(location));
        } else if (auto *workbook = dynamic_cast<TExcelObj *>(related)) {
            CurrentWorkbook = workbook;
            m_grid->item(row, 1)->setData(kLogObjectRole, QVariant::fromValue<void *>(workbook));
            m_grid->item(row, 0)->setText(QFileInfo(workbook->FileName()).fileName());
        }
    }
    m_grid->item(row, 3)->setText(log->GetDataValue().toString());
    m_grid->item(row, 4)->setText(log->GetMessageText());
}

void TZALogFrm::SelectRow(int row)
{
    if (row >= 0 && row < m_grid->rowCount())
        m_grid->setCurrentCell(row, 0);
    // Setting a cell that is already current emits no signal, and a row out of range sets nothing,
    // so the update is called directly as well.
    UpdateSelection();
}

void TZALogFrm::UpdateSelection()
{
    const int row = m_grid->currentRow();
    // Both pointers are read anew from the row, so they are null when it has none or when no row
    // is current. A row with a workbook but no location enables the show button and leaves the
    // jump button off.
    CurrentLocation = LogRowObject<TLocationBrowser>(m_grid, row, 0);
    CurrentWorkbook = LogRowObject<TExcelObj>(m_grid, row, 1);
    m_goto->setEnabled(CurrentLocation != nullptr);
    m_showExcel->setEnabled(CurrentLocation || CurrentWorkbook);
    // A row without a location can only be marked.
    if (CurrentLocation && m_grid->item(row, 4))
        m_current->setPlainText(m_grid->item(row, 4)->text());
    else
        m_current->clear();
}

void TZALogFrm::GotoLocation()
{
    const int row = m_grid->currentRow();
    if (row < 0 || !m_grid->item(row, 2))
        return;
    // This flag belongs to the whole window and ends up in Answer, while the role set below
    // belongs to the row. Both are set before the location is looked at, so a row without one
    // counts as visited too.
    Visited = true;
    m_grid->item(row, 2)->setData(kVisitedRole, true);
    // The data change repaints its own cell, but the colours of the other cells in the row depend
    // on it as well.
    m_grid->viewport()->update();
    // Excel comes to the front with the workbook, its macro selecting the cell; a workbook
    // that cannot select stays as it is.
    if (CurrentLocation)
        CurrentLocation->Select();
}

void TZALogFrm::ShowExcelBtnClick()
{
    // The workbook is preferred; the location's way to it is the fallback for a row that carries
    // no workbook object.
    if (CurrentWorkbook)
        LogOfficeAction([this] { CurrentWorkbook->ShowExcel(); });
    else if (CurrentLocation)
        LogOfficeAction([this] { CurrentLocation->ShowWorkbook(); });
}

void TZALogFrm::OkBtnClick()
{
    // Only a workbook without unsaved changes counts as corrected and saved: one whose
    // changes the user has not saved is neither saved nor reported as saved.
    TExcelObj *workbook = CurrentWorkbook;
    // An office error in the check or in the save has been shown by LogOfficeAction, and the
    // window then stays open. Without a workbook, or with unsaved changes in it, nothing is
    // written and the window closes with OK.
    if (workbook && !LogOfficeAction([&] {
            if (workbook->IsSaved()) {
                // In place: under the name it was opened with (or, for a workbook that was
                // open already, its own).
                workbook->SaveWorkbook(workbook->FileName());
                Saved = true;
            }
        }))
        return;
    accept();
}

bool TZALogFrm::IsVisited(int row) const
{
    const QTableWidgetItem *item = m_grid->item(row, 2);
    return item && item->data(kVisitedRole).toBool();
}

void TZALogFrm::SetErrorCorrectingMode(bool on)
{
    TPluginShared &shared = PluginShared();
    if (on) {
        m_errorMode->setChecked(true);
        ErrorCorrectingMode = true;
        // Changing a window flag hides a visible window in Qt, so both branches call show()
        // afterwards.
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (shared.MainWindow)
            shared.MainWindow->hide();
        if (shared.HostWindow)
            shared.HostWindow->hide();
        // pos() includes the window frame and size() does not. The way back uses move() and
        // resize(), which divide the bounds in the same way, so the window returns to its old
        // place.
        m_savedBounds = QRect(pos(), size());
        const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->geometry();
        show();
        // On a screen of 1920 by 1080 at the origin the top is 1080 - 240 - 30 = 810, so the strip
        // covers 810 to 1049 and leaves 30 pixels free below it.
        setGeometry(screen.left(), screen.top() + screen.height() - kStripHeight - 30, screen.width(), kStripHeight);
        // The mode starts from row 0 whatever was selected before, and that row is marked as
        // visited at once.
        SelectRow(0);
        GotoLocation();
    } else {
        m_errorMode->setChecked(false);
        ErrorCorrectingMode = false;
        if (shared.HostWindow)
            shared.HostWindow->show();
        if (shared.MainWindow)
            shared.MainWindow->show();
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
        resize(m_savedBounds.size());
        move(m_savedBounds.topLeft());
    }
}

bool TZALogFrm::ExportTo(const QString &fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (int c = 0; c < kColumns; ++c)
        out << m_grid->horizontalHeaderItem(c)->text() << '\t';
    out << '\n';
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        // A missing item is written as an empty field, so each line has five TABs and the columns
        // stay aligned.
        for (int c = 0; c < kColumns; ++c)
            out << (m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString()) << '\t';
        out << '\n';
    }
    return true;
}

void TZALogFrm::ExportBtnClick()
{
    TZSaveDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Export"));
    dialog.setNameFilter(QStringLiteral("Tabulated Text (*.txt)"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setDirectory(GlobalOptions().DLDir);
    dialog.SetFolderMustExist(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    // After a failed export the message is shown and the remembered folder stays as it was.
    if (!ExportTo(file)) {
        AppMessageDlg(UiText(9605018, "A fájl nem írható: %1").arg(file), mtError, mbOK);
        return;
    }
    // The chosen folder becomes the next starting folder unless the option for the working folder
    // is on.
    if (!GlobalOptions().DLUseWorkDir)
        GlobalOptions().SetDLDir(QFileInfo(file).absolutePath());
}

// Closed with OK after a jump to an error, the answer is 2 + 4 = 6, and 7 if the workbook was
// saved as well; the close box after the same jump gives 4.
int TZALogFrm::Answer() const
{
    // Each flag stands on its own: a window left by its close box still tells that the
    // user went to an error.
    return (result() == QDialog::Accepted ? lfOk : 0) | (Saved ? lfSaved : 0) | (Visited ? lfVisited : 0);
}

void TZALogFrm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The correcting mode shows the window again on each switch, so the flag keeps the notice to
    // the first time. It is queued because a modal message opened here would hold up the show
    // event before the list appears.
    if (m_firstShow) {
        m_firstShow = false;
        QMetaObject::invokeMethod(this, [] {
            AppMessageDlg(UiText(1101100, "Az adatok ellenőrzése hibákat talált. A hibák listája következik."),
                          mtError, mbOK);
        }, Qt::QueuedConnection);
    }
}

void TZALogFrm::resizeEvent(QResizeEvent *event)
{
    TZForm::resizeEvent(event);
    // Whole-number division: a viewport of 882 pixels gives five columns of 176 and leaves 2 over.
    const int width = m_grid->viewport()->width() / kColumns;
    for (int c = 0; c < kColumns; ++c)
        m_grid->setColumnWidth(c, width);
}

void TZALogFrm::keyPressEvent(QKeyEvent *event)
{
    // The OK button is the window's cancel button: Escape closes it with OK.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Going through the button runs OkBtnClick, so Escape also saves where OK would and also
        // stays open on an office error.
        m_ok->click();
        return;
    }
    TZForm::keyPressEvent(event);
}

bool TZALogFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            GotoLocation();
            // The key ends here; passed on to the dialog, Enter could press its default button.
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

int ShowLogWindow(ade::TADArray *logArray)
{
    TZALogFrm window(QApplication::activeWindow());
    window.SetLogArray(logArray);
    // With an empty or null log no row can be selected, and the call leaves both pointers null and
    // both workbook buttons off.
    window.SelectRow(0);
    window.exec();
    return window.Answer();
}

} // namespace nuxo
