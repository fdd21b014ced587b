/*
 * Asks the server for a performance report between opening and invoicing dates and shows the one
 * reply in two grids, work orders on one tab and workers on the other. The date boxes are turned
 * into texts together with the format they were written in. Both grids carry the work order id in
 * a hidden column, through which the focused row opens its work order. Window size and the first
 * grid's layout are loaded at the start and saved on closing.
 */
#include "frontoffice/scheduling/wkfworkworkerreport.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "frontoffice/core/scheduleboard.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/gridlayouts.h"
#include "shell/logindialog.h"
#include "shell/neighbourservices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

using qiro::masterdata::TRegisterColumn;

namespace {

const char kNumber[] = ",##0.00;-,##0.00";

// WKF_ID is only hidden, not left out. Columns without the number flag keep their default display.
TRegisterColumn wrColumn(const char *field, const char *caption, bool number = false)
{
    TRegisterColumn c{QLatin1String(field), 0, QString::fromUtf8(caption)};
    if (number)
        c.displayFormat = QLatin1String(kNumber);
    if (qstrcmp(field, "WKF_ID") == 0)
        c.visible = false;
    return c;
}

// Sums each column from the given index to the last one, so text and date columns have to stand in
// front of the number columns.
void wrSums(TZcxGridDBTableView *view, int fromColumn)
{
    for (int i = fromColumn; i < view->ColumnCount(); ++i) {
        view->GetColumn(i)->FooterKind = qiro::grid::skSum;
        view->GetColumn(i)->FooterFormat = QLatin1String(kNumber);
    }
}

// A date box as the server reads it with the short date format sent beside it; an empty
// box is an empty text.
QString wrDate(const TZDateEdit *edit)
{
    // The const_cast is there for calling Date() through a const pointer.
    const QDate day = qiro::ToOptionalQDate(const_cast<TZDateEdit *>(edit)->Date());
    if (!day.isValid())
        return QString();
    // The same short date format goes out as psort_date_format in RequestValues. The two have to
    // agree, or the server would read the day and month by another pattern.
    const TFormatSettings settings = TFormatSettings::Current();
    return qiro::FormatDateText(QDateTime(day, QTime(0, 0)), settings.ShortDateFormat, settings);
}

} // namespace

Tworkform_work_worker_report_frm::Tworkform_work_worker_report_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("workform_work_worker_report_frm"));
    setWindowTitle(GetLangText(2060546, QStringLiteral("Szerviz teljesítmény riport")));
    m_wkfs = std::make_unique<TZRpcClientDBDataset>();
    m_workers = std::make_unique<TZRpcClientDBDataset>();
    ds_wkfs = std::make_unique<TDataSource>();
    ds_wkfs->SetDataSet(m_wkfs.get());
    ds_workers = std::make_unique<TDataSource>();
    ds_workers->SetDataSet(m_workers.get());

    auto *page = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    // Builds one row of date filter and fills the members passed by reference. The boxes are
    // assigned before the connect because the click handler copies their pointers. The preset is
    // passed by address since the click comes long after the constructor and has to reach the
    // member itself.
    const auto range = [this, filters](int row, const char *label, TZDateEdit *&from, TZDateEdit *&to, TZButton *&button,
                                       const char *fromName, const char *toName, const char *buttonName, int *preset) {
        from = new TZDateEdit(this);
        from->setObjectName(QLatin1String(fromName));
        to = new TZDateEdit(this);
        to->setObjectName(QLatin1String(toName));
        button = NamedButton(this, buttonName, QStringLiteral("&---"));
        const QString caption = QString::fromUtf8(label);
        filters->addWidget(new QLabel(caption, this), row, 0);
        filters->addWidget(from, row, 1);
        filters->addWidget(to, row, 2);
        filters->addWidget(button, row, 3);
        connect(button, &QPushButton::clicked, this, [from, to, caption, preset] {
            ShowDateIntervalDialog(caption, from, to, *preset);
        });
    };
    range(0, "Nyitás dátum", de_cre_date_from, de_cre_date_to, b_cre_interval, "de_cre_date_from", "de_cre_date_to",
          "b_cre_interval", &m_crePreset);
    range(1, "Számlázás dátuma", de_inv_date_from, de_inv_date_to, b_inv_interval, "de_inv_date_from", "de_inv_date_to",
          "b_inv_interval", &m_invPreset);
    b_search = NamedButton(this, "b_search", GetLangText(1000038, QStringLiteral("Keres")));
    filters->addWidget(b_search, 1, 4);
    filters->setColumnStretch(5, 1);
    page->addLayout(filters);

    pc_main = new QTabWidget(this);
    pc_main->setObjectName(QStringLiteral("pc_main"));
    grid_wkfs = new TZcxGrid(pc_main);
    grid_wkfs->setObjectName(QStringLiteral("grid_wkfs"));
    tv_wkfs = qiro::masterdata::CreateRegisterView(
        grid_wkfs,
        {wrColumn("WKF_ID", ""), wrColumn("WKF_NUMBER", "Munkalap"), wrColumn("WKF_PREFIX", "Prefix"),
         wrColumn("ADVICE_USR_NAME", "Munkafelvevő"), wrColumn("CRE_DATE", "Nyitás dátum"),
         wrColumn("INV_DATE", "Számlázás dátuma"), wrColumn("SCHEDULED_TIME", "Tervezett idő", true),
         wrColumn("PRODUKTIVE_TIME", "Produktív óraszám", true), wrColumn("LAB_QUNTITY", "Eladott munkaórák összesen", true),
         wrColumn("INV_VALUE", "Számlázott ért.", true), wrColumn("INV_LAB", "Számlázott munka", true),
         wrColumn("ELABE_PART", "Alkatrész beszerzés ára", true), wrColumn("INV_PART", "Eladott alkatrész ára", true),
         wrColumn("PART_PROFIT", "Alkatrész nyereség", true), wrColumn("INV_OTHER", "Egyébb eladás", true),
         wrColumn("ELABE_OTHER", "Egyébb beszerzés", true), wrColumn("OTHER_PROFIT", "Egyébb nyereség", true),
         wrColumn("GROSS_PROFIT", "Bruttó nyereség", true)},
        ds_wkfs.get());
    tv_wkfs->setObjectName(QStringLiteral("tv_wkfs"));
    // Counting from WKF_ID as 0, column 6 is SCHEDULED_TIME, the first number column. A column
    // added in front of it moves this index.
    wrSums(tv_wkfs, 6);
    pc_main->addTab(grid_wkfs, QStringLiteral("Munkalapok"));
    grid_workers = new TZcxGrid(pc_main);
    grid_workers->setObjectName(QStringLiteral("grid_workers"));
    tv_workers = qiro::masterdata::CreateRegisterView(
        grid_workers,
        {wrColumn("WKF_ID", ""), wrColumn("WKF_NUMBER", "Munkalap"), wrColumn("WKF_PREFIX", "Prefix"),
         wrColumn("ADVICE_USR_NAME", "Munkafelvevő"), wrColumn("WORKER_USR_NAME", "Dolgozó"),
         wrColumn("CRE_DATE", "Nyitás dátum"), wrColumn("INV_DATE", "Számlázás dátuma"),
         wrColumn("SCHEDULED_TIME", "Tervezett idő", true), wrColumn("PRODUKTIVE_TIME", "Produktív óraszám", true),
         wrColumn("LAB_QUNTITY", "Eladott munkaórák összesen", true), wrColumn("INV_LAB", "Számlázott munka", true)},
        ds_workers.get());
    tv_workers->setObjectName(QStringLiteral("tv_workers"));
    // One higher than in the first grid, because WORKER_USR_NAME stands between the names and the
    // dates here.
    wrSums(tv_workers, 7);
    pc_main->addTab(grid_workers, QStringLiteral("Dolgozók"));
    page->addWidget(pc_main, 1);

    auto *buttons = new QHBoxLayout;
    b_view = NamedButton(this, "b_view", QStringLiteral("Megtekint"));
    b_close = NamedButton(this, "b_close", GetLangText(1000037, QStringLiteral("&Bezárás")));
    buttons->addWidget(b_view);
    buttons->addStretch();
    buttons->addWidget(b_close);
    page->addLayout(buttons);
    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 600);
    // Comes after the grids are built, since the layout is applied to existing columns. The two
    // keys have to match those in closeEvent, or the saved settings would not be found again.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this, false, QStringLiteral("workform_work_worker_report"));
        LoadGridLayout(QStringLiteral("WKF_WORK_WRK_REPORT"), tv_wkfs);
    }
    FinishCreate();
}

// Kept in this file because the data set and data source types are complete here, which deleting
// the unique_ptr members needs.
Tworkform_work_worker_report_frm::~Tworkform_work_worker_report_frm() = default;

// All values are texts, and an empty date box is sent as an empty text under its key, not left
// out.
QVariantMap Tworkform_work_worker_report_frm::RequestValues() const
{
    return {{QStringLiteral("pcre_date_from"), wrDate(de_cre_date_from)},
            {QStringLiteral("pcre_date_to"), wrDate(de_cre_date_to)},
            {QStringLiteral("pinv_date_from"), wrDate(de_inv_date_from)},
            {QStringLiteral("pinv_date_to"), wrDate(de_inv_date_to)},
            {QStringLiteral("psort_date_format"), TFormatSettings::Current().ShortDateFormat}};
}

void Tworkform_work_worker_report_frm::b_searchClick()
{
    Tfrm_Connecting wait(this);
    wait.setWindowTitle(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    // The call below blocks the event loop, so the notice has to be painted now. It is not shown
    // when the report itself is not visible.
    if (isVisible()) {
        wait.show();
        wait.repaint();
    }
    // The lists keep their rows when the call fails.
    QVariant reply;
    try {
        reply = qiro::masterdata::RegisterSession()->Call(
            QStringLiteral("WorkformWorkWorkerReportInterface.WorkformWorkWorkerReport"),
            {qiro::frontoffice::ScheduleDocument(RequestValues())});
    } catch (const std::exception &e) {
        // The notice goes first, so it does not stand beside the error message.
        wait.close();
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // Both lists are replaced from the same reply, so the two tabs belong to the same search.
    m_wkfs->LoadJsonResult(JsonReadVar(reply, QStringLiteral("wkfs")));
    m_workers->LoadJsonResult(JsonReadVar(reply, QStringLiteral("workers")));
    // Puts each list on its first row, so b_viewClick has a row to open straight after a search.
    // The keyboard focus then goes to the grid of the open tab.
    tv_wkfs->SetFocusedRowIndex(0);
    tv_workers->SetFocusedRowIndex(0);
    (pc_main->currentIndex() == 0 ? tv_wkfs : tv_workers)->setFocus();
}

void Tworkform_work_worker_report_frm::b_viewClick()
{
    // Tab 1 is the workers' page by the order of the addTab calls. Data set and view are chosen
    // together, because a row number of one grid means nothing in the other.
    const bool workers = pc_main->currentIndex() == 1;
    TZRpcClientDBDataset *rows = workers ? m_workers.get() : m_wkfs.get();
    TZcxGridDBTableView *view = workers ? tv_workers : tv_wkfs;
    // Covers the time before the first search, an empty result and a grid without a focused row.
    if (!rows->Active() || rows->RecordCount() == 0 || view->FocusedRowIndex() < 0)
        return;
    // The view may order its rows differently from the data set, so the focused row is translated
    // to a record position before fields are read.
    const int position = view->RowPosition(view->FocusedRowIndex());
    TWorkformOpenRequest request;
    request.owner = this;
    // Both grids have WKF_ID and WKF_NUMBER, so the same two reads serve either tab.
    request.workOrderId = int(rows->ValueAt(position, rows->FieldByName(QStringLiteral("WKF_ID"))).toDouble());
    request.text = rows->ValueAt(position, rows->FieldByName(QStringLiteral("WKF_NUMBER"))).toString();
    TNeighbourServices::OpenWorkform(request);
    // Gives the keyboard back to the grid the request came from.
    view->setFocus();
}

// Saves under the keys the constructor loads from, and only the work order grid has its layout
// kept. Without the data module nothing is saved, just as nothing was loaded. The base class
// handles the event last.
void Tworkform_work_worker_report_frm::closeEvent(QCloseEvent *event)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->SaveFormDimensions(this, QStringLiteral("workform_work_worker_report"), true);
        SaveGridLayout(QStringLiteral("WKF_WORK_WRK_REPORT"), tv_wkfs);
    }
    TZForm::closeEvent(event);
}

// Runs the report modally and returns once it is closed; without an owner the active window takes
// that place.
void ShowWorkByWorkerReport(QWidget *owner)
{
    Tworkform_work_worker_report_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
