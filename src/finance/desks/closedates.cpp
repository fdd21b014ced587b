/*
 * Shows the close dates in one read-only grid whose data source points at either of two datasets:
 * the list of the kinds or the change history of one kind. The first show loads the list; the log
 * button asks the server for the history of the focused kind and swaps the source, and the back
 * button swaps it back without a new call. The chosen kind is kept in currentType, which stays
 * frozen while the history is shown, so that the way back can find its row again. The rights are
 * tested before the window is built.
 */
#include "finance/desks/closedates.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *cdButton(QWidget *owner, const char *name, int textId, const char *text)
{
    auto *button = new QPushButton(GetLangText(textId, QString::fromUtf8(text)), owner);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Lets exceptions through: LoadList and b_logClick catch them and return before they touch a
// dataset, which is why a failed call leaves the grid as it was.
QVariant cdCall(const QString &method, const QVariantList &args)
{
    return Tdata_mod::Instance()->GetAppSession()->Call(method, args);
}

} // namespace

Tclosedate_frm::Tclosedate_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("closedate_frm"));
    setWindowTitle(GetLangText(1010919, QStringLiteral("Zárás dátumok")));
    m_list = std::make_unique<TZRpcClientDBDataset>();
    m_history = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());
    lbl_central = new QLabel(GetLangText(1012049, QStringLiteral("Zárás a központi könyvelésben történik")), this);
    lbl_central->setObjectName(QStringLiteral("lbl_central"));
    m_grid = new TZcxGrid(this);
    tv = m_grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    // The user can't reorder the rows of either view, yet the code below still goes from grid row
    // to record through RowPosition.
    tv->OptionsCustomize.ColumnSorting = false;
    tv->OptionsCustomize.ColumnGrouping = false;
    AddDeskColumns(tv, {{"closetype", 1011953, "Zárás típusa"},
                        {"c_date", 1010923, "Zárás dátum"},
                        {"username", 1010925, "Ügyintéző"},
                        {"last_mode_d", 1010926, "Módosítás dátum"}});
    // Only the first pair names its type; the rest take theirs from it. The columns must have been
    // added before this, as the result of each lookup is used at once.
    for (const auto &[field, width] : {std::pair{"closetype", 160}, {"c_date", 110}, {"username", 170},
                                       {"last_mode_d", 150}})
        tv->ColumnByFieldName(QLatin1String(field))->SetWidth(width);
    tv->SetDataSource(m_source.get());
    b_log = cdButton(this, "b_log", 1000505, "&Napló");
    b_list = cdButton(this, "b_list", 1000934, "&Listáz");
    b_back = cdButton(this, "b_back", 9790060, "Vissza");
    b_exit = cdButton(this, "b_exit", 1000142, "Kilép");
    // Both stay off until there is something to act on: rowChanged enables the log for a focused
    // kind, LoadList enables the printing once rows arrived.
    b_log->setEnabled(false);
    b_list->setEnabled(false);
    b_back->hide();
    connect(b_log, &QPushButton::clicked, this, &Tclosedate_frm::b_logClick);
    connect(b_back, &QPushButton::clicked, this, &Tclosedate_frm::b_backClick);
    connect(b_list, &QPushButton::clicked, this, &Tclosedate_frm::b_listClick);
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_log);
    buttons->addWidget(b_back);
    buttons->addWidget(b_list);
    buttons->addStretch();
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl_central);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(640, 360);
}

Tclosedate_frm::~Tclosedate_frm()
{
    // The dataset and source members are destroyed before the base class deletes the child
    // widgets, so the view has to let go of the source first.
    tv->SetDataSource(nullptr);
}

void Tclosedate_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A window can be shown more than once. m_loaded is set only after a successful load, so a
    // failed one is tried again at the next show.
    if (!m_loaded)
        LoadList();
}

bool Tclosedate_frm::ShowsHistory() const
{
    // The source itself tells which view is on; there is no separate flag to keep in step with it.
    return m_source->DataSet() == m_history.get();
}

void Tclosedate_frm::LoadList()
{
    QVariant rows;
    try {
        QVariant doc;
        JsonNewObject(doc);
        rows = cdCall(QStringLiteral("acc_document.get_closedate_mod"), {doc});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // Saved before the datasets change, because rowChanged overwrites currentType when the focus
    // moves.
    const int kept = currentType;
    m_list->Close();
    m_list->LoadJsonResult(rows);
    m_loaded = true;
    m_source->SetDataSet(m_list.get());
    // Puts the focus back on the kind that had it: with 3 kept and rows of types 1, 3, 5 the
    // second row is focused. On the first load kept is 0 and the search is skipped.
    if (kept > 0)
        for (int row = 0; row < tv->RowCount(); ++row)
            if (m_list->ValueAt(tv->RowPosition(row), m_list->FieldByName(QStringLiteral("type"))).toInt() == kept) {
                tv->SetFocusedRowIndex(row);
                break;
            }
    // Called directly so that currentType and the log button are right even if no focus change was
    // signalled.
    rowChanged();
    b_list->setEnabled(m_list->RecordCount() > 0);
    tv->setFocus();
}

void Tclosedate_frm::rowChanged()
{
    // History rows must not change the kind: b_backClick needs the one whose history was opened.
    if (ShowsHistory())
        return;
    const int row = tv->FocusedRowIndex();
    const int record = row >= 0 ? tv->RowPosition(row) : -1;
    const TField *type = m_list->FindField(QStringLiteral("type"));
    // Without a focused row, or without a "type" field as before the first load, the kind becomes
    // 0, which also switches the log button off.
    currentType = record >= 0 && type ? m_list->ValueAt(record, type).toInt() : 0;
    b_log->setEnabled(currentType > 0);
}

void Tclosedate_frm::b_logClick()
{
    if (currentType <= 0)
        return;
    QVariant rows;
    try {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("pdate_type"), currentType);
        rows = cdCall(QStringLiteral("acc_document.get_closedate_modlog"), {doc});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // Only the history dataset is refilled; m_list keeps its rows for the way back.
    m_history->Close();
    m_history->LoadJsonResult(rows);
    m_source->SetDataSet(m_history.get());
    b_log->hide();
    b_back->show();
}

void Tclosedate_frm::b_backClick()
{
    // Read before the swap, since from then on rowChanged follows the list again and may replace
    // currentType.
    const int kept = currentType;
    m_source->SetDataSet(m_list.get());
    for (int row = 0; row < tv->RowCount(); ++row)
        if (m_list->ValueAt(tv->RowPosition(row), m_list->FieldByName(QStringLiteral("type"))).toInt() == kept)
            tv->SetFocusedRowIndex(row);
    rowChanged();
    b_back->hide();
    b_log->show();
}

void Tclosedate_frm::b_listClick()
{
    qiro::masterdata::ShowRegisterList(this, tv);
}

void ShowCloseDates(QWidget *owner)
{
    // Either right is enough. This first pass asks without reporting, so a user who has just one
    // of them sees no message about the other.
    if (!HasRight(QStringLiteral("close_dates_view"), false) && !HasRight(QStringLiteral("close_dates"), false)) {
        // Each missing right is reported.
        HasRight(QStringLiteral("close_dates_view"), true);
        HasRight(QStringLiteral("close_dates"), true);
        return;
    }
    Tclosedate_frm window(owner ? owner : QApplication::activeWindow());
    window.exec();
}

void RegisterCloseDates()
{
    // The opener ignores its arguments and returns true even when the missing rights kept the
    // window from opening.
    TModuleOpeners::Register(QStringLiteral("Open_closedate"), [](QWidget *owner, const QVariantList &) {
        ShowCloseDates(owner);
        return true;
    });
}
