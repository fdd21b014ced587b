/*
 * Runs the sales-pipeline report as one cycle: the filters become a JSON document, the server's
 * reply fills mdReport, the pivot reads that dataset through m_source, and the chart and tables
 * read the pivot. A filter changed by the user closes the dataset and disables printing and
 * export, so old rows do not stay under new criteria. While code sets the fields, m_loading mutes
 * that reaction. Saved criteria, whether picked by the user or loaded as the default set, are put
 * into the window by ApplyCriteria.
 */
#include "vehiclesales/negotiation/vhcnegpipeline.h"
#include "vehiclesales/negotiation/vhcnegpivottables.h"

#include "base/conversions.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zpivotchart.h"
#include "controls/zpivotgrid.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "shell/savedsearch.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace {

// Saving, loading and the lookup of the default set share this id; a changed value would no longer
// match the sets already stored.
constexpr int kPipelineFormId = 150;

// The fallback text is decoded as UTF-8 because the Hungarian captions hold accented letters.
QString npText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QPushButton *npButton(QWidget *parent, const char *name, int id, const char *text)
{
    auto *b = new QPushButton(npText(id, text), parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog an auto-default button takes over Enter when it gets the focus. Turning that off
    // leaves Enter to btnSearch, the one button the constructor makes the default.
    b->setAutoDefault(false);
    return b;
}

TZDateEdit *npDate(QWidget *parent, const char *name)
{
    auto *e = new TZDateEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// The source may be null, when a data module is absent; the box then simply gets no list. The null
// value is declared as -1 before the key value is set to -1, so the box starts with nothing
// selected.
TZDBCheckComboBox *npCheckCombo(QWidget *parent, const char *name, TDataSource *source, const char *key,
                                const char *list)
{
    auto *c = new TZDBCheckComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->SetName(QLatin1String(name));
    c->SetKeyField(QLatin1String(key));
    c->SetListField(QLatin1String(list));
    c->SetNullValue(-1);
    if (source)
        c->SetListSource(source);
    c->SetKeyValue(-1);
    return c;
}

QDate npDateOf(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

// The checked rows and the key value are set separately, so both are reset. NullValue() is the -1
// given in npCheckCombo, which brings the box back to its opening state.
void npUncheckAll(TZDBCheckComboBox *combo)
{
    combo->GetCheckedList()->Clear();
    combo->SetKeyValue(combo->NullValue());
}

} // namespace

TfrmVhcNegotiationReportSalesPipeline::TfrmVhcNegotiationReportSalesPipeline(QWidget *owner)
    : TZForm(owner), m_report(std::make_unique<TZRpcClientDBDataset>()), m_source(std::make_unique<TDataSource>())
{
    // Held until the presets are applied below, so that change signals raised while the window is
    // being built do not reach ClearReport.
    m_loading = true;
    setObjectName(QStringLiteral("frmVhcNegotiationReportSalesPipeline"));
    setWindowTitle(npText(4300089, "Jármű tárgyalási napló riport - Sales pipeline"));
    resize(1100, 720);
    // mdReport is a plain alias for the other methods; m_report owns the dataset.
    mdReport = m_report.get();
    mdReport->Name = QStringLiteral("mdReport");
    m_source->SetDataSet(mdReport);
    // Either instance may be null. Without lookups the salesman box gets no list, and without dm
    // the workers are asked for with site 0.
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    Tdata_mod *dm = Tdata_mod::Instance();

    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    lbSalesmanUser = new QLabel(npText(1008157, "Értékesítő"), this);
    dbccboxSalesmanUser =
        npCheckCombo(this, "dbccboxSalesmanUser",
                     lookups ? lookups->GetWorkersDS(QString(), 0, dm ? dm->CurrentSiteId() : 0, QString()) : nullptr,
                     "CUS_LINK_ID", "NAME");
    lbReportIntervalDate = new QLabel(npText(2102060, "Intervallum"), this);
    deReportIntervalDateFrom = npDate(this, "deReportIntervalDateFrom");
    deReportIntervalDateTo = npDate(this, "deReportIntervalDateTo");
    btnReportIntervalDate = npButton(this, "btnReportIntervalDate", 0, "&---");
    lbSalesCategory = new QLabel(npText(4300074, "Értékesítési kategória"), this);
    // The sales categories as the negotiation search offers them.
    TdmVhcNegotiation *negotiations = TdmVhcNegotiation::Instance();
    // The categories are loaded before their data source is handed to the box below.
    if (negotiations)
        negotiations->LoadSalesCategories();
    dbccboxSalesCategory =
        npCheckCombo(this, "dbccboxSalesCategory", negotiations ? negotiations->dsVHC_NEG_SALES_CATEGORY : nullptr,
                     "CUSTYPE_ID", "DESCRIPTION");
    // Each box names a selection of several rows in its own words.
    dbccboxSalesmanUser->MultipleText()->SetDefCaption(QStringLiteral("<Multiple Selected>"));
    dbccboxSalesCategory->MultipleText()->SetDefCaption(npText(4200078, "<Több kiválasztva>"));
    chbSalesCategoryNonCategorized = new QCheckBox(npText(4300081, "Nem kategorizált"), this);
    chbSalesCategoryNonCategorized->setObjectName(QStringLiteral("chbSalesCategoryNonCategorized"));
    lbRecordCreateDate = new QLabel(npText(2204556, "Rögzítés dátum"), this);
    deRecordCreateDateFrom = npDate(this, "deRecordCreateDateFrom");
    deRecordCreateDateTo = npDate(this, "deRecordCreateDateTo");
    btnRecordCreateDate = npButton(this, "btnRecordCreateDate", 0, "---");
    btnSearch = npButton(this, "btnSearch", 1005045, "&Keresés");
    btnSearch->setDefault(true);
    btnPrint = npButton(this, "btnPrint", 1010063, "&Nyomtatás");
    btnExport = npButton(this, "btnExport", 2204459, "Export");
    lbPrintDataSource = new QLabel(npText(4300091, "Nyomtatás/Export adatforrása"), this);
    cbPrintDataSource = new QComboBox(this);
    cbPrintDataSource->setObjectName(QStringLiteral("cbPrintDataSource"));
    btnLoadFilter = npButton(this, "btnLoadFilter", 1104549, "Feltételek");
    btnSaveFilter = npButton(this, "btnSaveFilter", 1002285, "Feltétel mentése");
    btnDeleteFilter = npButton(this, "btnDeleteFilter", 4200079, "Alap feltétel betöltés");
    btnClose = npButton(this, "btnClose", 1008353, "K&ilépés");
    top->addWidget(lbSalesmanUser, 0, 0);
    top->addWidget(dbccboxSalesmanUser, 0, 1, 1, 3);
    top->addWidget(lbReportIntervalDate, 1, 0);
    top->addWidget(deReportIntervalDateFrom, 1, 1);
    top->addWidget(deReportIntervalDateTo, 1, 2);
    top->addWidget(btnReportIntervalDate, 1, 3);
    top->addWidget(lbSalesCategory, 2, 0);
    top->addWidget(dbccboxSalesCategory, 2, 1, 1, 2);
    top->addWidget(chbSalesCategoryNonCategorized, 2, 3);
    top->addWidget(lbRecordCreateDate, 3, 0);
    top->addWidget(deRecordCreateDateFrom, 3, 1);
    top->addWidget(deRecordCreateDateTo, 3, 2);
    top->addWidget(btnRecordCreateDate, 3, 3);
    top->addWidget(btnSearch, 0, 4);
    top->addWidget(btnPrint, 1, 4);
    top->addWidget(btnExport, 2, 4);
    top->addWidget(lbPrintDataSource, 3, 4);
    top->addWidget(cbPrintDataSource, 3, 5);
    top->addWidget(btnLoadFilter, 0, 5);
    top->addWidget(btnSaveFilter, 1, 5);
    top->addWidget(btnDeleteFilter, 2, 5);
    top->addWidget(btnClose, 0, 6);
    layout->addLayout(top);

    pctrlPivotGrid = new QTabWidget(this);
    pctrlPivotGrid->setObjectName(QStringLiteral("pctrlPivotGrid"));
    tsPivotGrid = new QWidget(pctrlPivotGrid);
    tsPivotGrid->setObjectName(QStringLiteral("tsPivotGrid"));
    PivotGrid = new TZcxDBPivotGrid(tsPivotGrid);
    PivotGrid->setObjectName(QStringLiteral("PivotGrid"));
    // One pivot field per column of the server's reply that the pivot uses; the names must match
    // the reply's. Each field has an area to itself, which is why every area index is 0.
    const struct
    {
        const char *field;
        TcxPivotGridFieldArea area;
        int id;
        const char *caption;
    } fields[] = {{"report_date", faColumn, 2102060, "Intervallum"},
                  {"proportion_type_name", faRow, 2204280, "Típus"},
                  {"proportion_value", faData, 2001409, "Érték"},
                  {"proportion_data", faFilter, 0, ""}};
    for (const auto &f : fields) {
        TZcxDBPivotGridField *field = PivotGrid->CreateField();
        field->SetFieldName(QLatin1String(f.field));
        // Id 0 marks a field without a caption: proportion_data gets an empty one.
        field->SetCaption(f.id ? npText(f.id, f.caption) : QString());
        field->SetArea(f.area);
        field->SetAreaIndex(0);
        field->SetTotalsVisibility(tvNone);
        // The filter field is defined but hidden, so it takes no place in the pivot as first
        // shown.
        field->SetVisible(f.area != faFilter);
        // Only the column field holds dates; grouping by giDate makes a pivot column per day
        // rather than per distinct time.
        if (f.area == faColumn)
            field->SetGroupInterval(giDate);
    }
    PivotGrid->SetDataSource(m_source.get());
    btnPivotCustomizationSetVisible = npButton(tsPivotGrid, "btnPivotCustomizationSetVisible", 4300080,
                                               "Pivot testreszabás");
    pctrlSubPivotGrid = new QTabWidget(tsPivotGrid);
    pctrlSubPivotGrid->setObjectName(QStringLiteral("pctrlSubPivotGrid"));
    tsSummaryChart = new QWidget(pctrlSubPivotGrid);
    tsSummaryChart->setObjectName(QStringLiteral("tsSummaryChart"));
    SummaryChartView = new TZPivotChartView(tsSummaryChart);
    SummaryChartView->setObjectName(QStringLiteral("SummaryChartView"));
    SummaryChartView->SetPivotGrid(PivotGrid);
    // Supplies cbSourceData and cbSourceForCategorites, which have no value before this call. The
    // bar below adds them to its layout, so it has to come afterwards.
    CreatePivotChartChoosers(SummaryChartView, tsSummaryChart, cbSourceData, cbSourceForCategorites);
    {
        auto *bar = new QHBoxLayout;
        bar->addWidget(new QLabel(npText(4300084, "Grafikon adatforrása"), tsSummaryChart));
        bar->addWidget(cbSourceData);
        bar->addWidget(new QLabel(npText(4300085, "Grafikon kategóriája"), tsSummaryChart));
        bar->addWidget(cbSourceForCategorites);
        bar->addStretch(1);
        auto *v = new QVBoxLayout(tsSummaryChart);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(bar);
        v->addWidget(SummaryChartView, 1);
    }
    pctrlSubPivotGrid->addTab(tsSummaryChart, npText(4300086, "Grafikon nézet"));
    // Adds the summary and drill-down pages behind the chart tab. The object is a child of
    // pctrlSubPivotGrid, which deletes it, so m_tables is not an owning pointer.
    m_tables = new TVhcNegPivotTables(PivotGrid, pctrlSubPivotGrid, true);
    tsSummaryTable = m_tables->tsSummaryTable;
    tsDrillDownTable = m_tables->tsDrillDownTable;
    SummaryTableView = m_tables->SummaryTableView;
    DrillDownTableView = m_tables->DrillDownTableView;
    // The order matters: the pivot is the first pane and the tabs the second, and ApplyCriteria
    // passes its sizes in that order.
    splPivot = new QSplitter(Qt::Vertical, tsPivotGrid);
    splPivot->addWidget(PivotGrid);
    splPivot->addWidget(pctrlSubPivotGrid);
    {
        auto *bar = new QHBoxLayout;
        bar->addWidget(btnPivotCustomizationSetVisible);
        bar->addStretch(1);
        auto *v = new QVBoxLayout(tsPivotGrid);
        v->setContentsMargins(0, 0, 0, 0);
        v->addLayout(bar);
        v->addWidget(splPivot, 1);
    }
    pctrlPivotGrid->addTab(tsPivotGrid, npText(4300082, "Pivot nézet"));
    layout->addWidget(pctrlPivotGrid, 1);
    // The positions are used as values: btnPrintClick takes index 1 as the chart, and the index is
    // what a saved set stores.
    cbPrintDataSource->addItems({npText(4300082, "Pivot nézet"), npText(4300086, "Grafikon nézet")});
    // Both stay off until a search brings rows.
    btnPrint->setEnabled(false);
    btnExport->setEnabled(false);

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(true); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnPrintClick(false); });
    connect(btnReportIntervalDate, &QPushButton::clicked, this, [this] { btnReportIntervalDateClick(); });
    connect(btnRecordCreateDate, &QPushButton::clicked, this, [this] { btnRecordCreateDateClick(); });
    connect(btnSaveFilter, &QPushButton::clicked, this, [this] { btnSaveFilterClick(); });
    connect(btnLoadFilter, &QPushButton::clicked, this, [this] { btnLoadFilterClick(); });
    connect(btnDeleteFilter, &QPushButton::clicked, this, [this] { btnDeleteFilterClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { accept(); });
    connect(btnPivotCustomizationSetVisible, &QPushButton::clicked, this,
            [this] { PivotGrid->SetCustomizationVisible(!PivotGrid->CustomizationVisible()); });
    // Typing a date, picking one and applying a preset all end in OnChange, so this one connection
    // covers them.
    for (TZDateEdit *e : {deReportIntervalDateFrom, deReportIntervalDateTo, deRecordCreateDateFrom, deRecordCreateDateTo})
        connect(e, &TZCustomMaskEdit::OnChange, this, [this] { invalidate(); });
    for (TZDBCheckComboBox *c : {dbccboxSalesmanUser, dbccboxSalesCategory})
        connect(c, &TZDBLookupControl::OnKeyValueChanged, this, [this] { invalidate(); });
    // Clearing the categories is skipped while m_loading is set, so a saved set is restored
    // exactly as stored, even when it holds both this mark and categories.
    connect(chbSalesCategoryNonCategorized, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_loading)
            return;
        ClearReport();
        // The negotiations without a category exclude the categories chosen before.
        if (checked && qiro::CheckComboOf(dbccboxSalesCategory).CheckedCount() > 0)
            npUncheckAll(dbccboxSalesCategory);
    });

    // The current week and the current year.
    ApplyDateIntervalPreset(deReportIntervalDateFrom, deReportIntervalDateTo, m_reportPreset);
    ApplyDateIntervalPreset(deRecordCreateDateFrom, deRecordCreateDateTo, m_createPreset);
    // Released before the default set is loaded, because ApplyCriteria raises the flag itself and
    // drops it when it ends. Values from a default set replace the presets just applied.
    m_loading = false;
    LoadDefaultCriteria();
}

// The members m_source and m_report are destroyed before the base class deletes the child widgets,
// so the pivot would otherwise outlive the data source it points to.
TfrmVhcNegotiationReportSalesPipeline::~TfrmVhcNegotiationReportSalesPipeline()
{
    PivotGrid->SetDataSource(nullptr);
}

// The common reaction to a filter change. Code that sets filters under m_loading must empty the
// report itself if rows may be loaded.
void TfrmVhcNegotiationReportSalesPipeline::invalidate()
{
    if (!m_loading)
        ClearReport();
}

// Refresh comes after Close because the tables empty themselves when they find the dataset
// inactive. The buttons are turned off here and are turned on again only by a search that returns
// rows.
void TfrmVhcNegotiationReportSalesPipeline::ClearReport()
{
    mdReport->Close();
    btnPrint->setEnabled(false);
    btnExport->setEnabled(false);
    if (m_tables)
        m_tables->Refresh();
}

// Builds the request and the readable summary in one pass, so both describe the same filters. A
// filter left empty adds nothing to either. m_summary is kept for btnPrintClick, which prints it
// with the report.
QVariant TfrmVhcNegotiationReportSalesPipeline::BuildReportParams()
{
    QVariant doc;
    JsonNewObject(doc);
    m_summary.clear();
    // Puts the separator before every item except the first, so the summary has no leading or
    // trailing comma.
    const auto describe = [this](const QString &item) {
        if (!m_summary.isEmpty())
            m_summary += QStringLiteral(", ");
        m_summary += item;
    };
    JsonPut(doc, QStringLiteral("all_item_localized_name"), npText(4300088, "Tárgyalási naplók"));
    const auto dates = [&](QLabel *label, TZDateEdit *from, TZDateEdit *to, const char *fromName, const char *toName) {
        // Each end is sent on its own. With a start A and no end, only the from field goes into
        // the document and the summary reads "label = A-"; with both it reads "label = A-B". Both
        // ends are sent as the start of their day.
        const QDate f = npDateOf(from), t = npDateOf(to);
        if (f.isValid())
            JsonPut(doc, QLatin1String(fromName), DateToIsoVariant(f.startOfDay()));
        if (t.isValid())
            JsonPut(doc, QLatin1String(toName), DateToIsoVariant(t.startOfDay()));
        if (f.isValid() || t.isValid())
            describe(FormatB(QStringLiteral("%s = %s-%s"),
                             {label->text().remove(u'&'), f.isValid() ? from->text() : QString(),
                              t.isValid() ? to->text() : QString()}));
    };
    dates(lbReportIntervalDate, deReportIntervalDateFrom, deReportIntervalDateTo, "report_date_from", "report_date_to");
    dates(lbRecordCreateDate, deRecordCreateDateFrom, deRecordCreateDateTo, "record_create_date_from",
          "record_create_date_to");
    // The summary names the selection by its caption, while the document carries the keys.
    // Removing the ampersand drops the shortcut mark from the label.
    const auto keys = [&](QLabel *label, TZDBCheckComboBox *combo, const char *name) {
        const qiro::CheckComboOf checked(combo);
        // With nothing checked the field is left out entirely instead of being sent as an empty
        // list.
        if (checked.CheckedCount() == 0)
            return;
        QVariant value;
        LookupSelectionToVariant(combo, value);
        JsonPut(doc, QLatin1String(name), value);
        describe(FormatB(QStringLiteral("%s = %s"), {label->text().remove(u'&'), LookupSelectionCaption(checked)}));
    };
    keys(lbSalesmanUser, dbccboxSalesmanUser, "salesman_usr_id");
    keys(lbSalesCategory, dbccboxSalesCategory, "sales_category");
    // Sent only when checked; the document has no false value for it.
    if (chbSalesCategoryNonCategorized->isChecked()) {
        JsonPut(doc, QStringLiteral("sales_category_non_categorized"), true);
        describe(chbSalesCategoryNonCategorized->text().remove(u'&'));
    }
    return doc;
}

// Checks the interval, sends the filters and loads the reply. The start date is tested first and
// the first empty end stops the search, so two empty dates give a single message.
void TfrmVhcNegotiationReportSalesPipeline::btnSearchClick()
{
    // The report interval is required, both ends.
    for (TZDateEdit *edit : {deReportIntervalDateFrom, deReportIntervalDateTo})
        if (!npDateOf(edit).isValid()) {
            AppMessageDlg(FormatB(npText(2205198, "%s kötelező!"), {lbReportIntervalDate->text().remove(u'&')}),
                          mtWarning, mbOK);
            // A field that is hidden or disabled cannot take the focus, so only the message is
            // shown then.
            if (edit->isVisible() && edit->isEnabled())
                edit->setFocus();
            return;
        }
    // Built before the session is asked for, so the summary is renewed even when there is no
    // session and the method returns without a call.
    const QVariant doc = BuildReportParams();
    TZRpcClientDBSession *session = qiro::masterdata::RegisterSession();
    if (!session)
        return;
    // The call is finished before BeginUpdate, so the pivot is not locked while the server works.
    const QVariant reply =
        session->Call(QStringLiteral("VehicleInterface.get_negotiation_report_sales_pipeline"), {doc});
    PivotGrid->BeginUpdate();
    {
        // The guard ends the update even if loading throws. Its block closes before the tables are
        // refreshed below, since they read their cells from the updated pivot.
        const auto done = qScopeGuard([this] { PivotGrid->EndUpdate(); });
        mdReport->LoadJsonResult(reply);
    }
    // A reply without rows leaves both buttons off, as does one that did not open the dataset.
    const bool rows = mdReport->Active() && !mdReport->IsEmpty();
    btnPrint->setEnabled(rows);
    btnExport->setEnabled(rows);
    if (m_tables)
        m_tables->Refresh();
}

// Serves both buttons: true prints and false exports, and the last two arguments of the call are
// always opposites. The check of the button also stops direct callers while there is nothing to
// output.
void TfrmVhcNegotiationReportSalesPipeline::btnPrintClick(bool print)
{
    if (!(print ? btnPrint : btnExport)->isEnabled())
        return;
    QWidget *control = cbPrintDataSource->currentIndex() == 1 ? static_cast<QWidget *>(SummaryChartView)
                                                              : static_cast<QWidget *>(PivotGrid);
    ShowGridExportPrint(this, control, QString(), m_summary, print, !print);
}

// The dialog gets the same preset member that btnSaveFilterClick stores, so the report interval
// and its preset belong together. The creation date below has its own pair.
void TfrmVhcNegotiationReportSalesPipeline::btnReportIntervalDateClick()
{
    ShowDateIntervalDialog(lbReportIntervalDate->text(), deReportIntervalDateFrom, deReportIntervalDateTo,
                           m_reportPreset);
}

void TfrmVhcNegotiationReportSalesPipeline::btnRecordCreateDateClick()
{
    ShowDateIntervalDialog(lbRecordCreateDate->text(), deRecordCreateDateFrom, deRecordCreateDateTo, m_createPreset);
}

// Each value is stored under a number that ApplyCriteria reads back; the two lists must change
// together, and a number in use must not be given a new meaning. The date presets are stored, not
// the dates, so a set saved with the current-week preset gives the week in which it is loaded.
void TfrmVhcNegotiationReportSalesPipeline::btnSaveFilterClick()
{
    Tssc_saveform save(this);
    save.Set_formid(kPipelineFormId, QString());
    save.add_int(10, m_reportPreset);
    save.add_int(20, m_createPreset);
    save.add_lookup_keys(30, dbccboxSalesmanUser);
    save.add_lookup_keys(40, dbccboxSalesCategory);
    save.add_checkbox(50, chbSalesCategoryNonCategorized->isChecked(), false);
    save.add_int(110, cbSourceForCategorites->currentIndex());
    save.add_int(120, cbSourceData->currentIndex());
    save.add_int(130, cbPrintDataSource->currentIndex());
    save.add_pivot_layout(1200, PivotGrid);
    save.add_int(1300, pctrlSubPivotGrid->height());
    save.exec();
}

void TfrmVhcNegotiationReportSalesPipeline::btnLoadFilterClick()
{
    mdReport->Close();
    Tsscload_frm load(this);
    // Has to be the id used in btnSaveFilterClick.
    load.Set_formid(kPipelineFormId);
    if (load.exec() == QDialog::Accepted)
        ApplyCriteria(&load);
}

// Puts an opened set into the window. The caller must have opened load, either through its dialog
// or with open_ssc. Changes made here do not clear the report, so rows already loaded must be
// closed by the caller first.
void TfrmVhcNegotiationReportSalesPipeline::ApplyCriteria(Tsscload_frm *load)
{
    m_loading = true;
    // The flag is dropped on every way out, exceptions included; left set, it would keep later
    // filter changes from clearing the report.
    const auto done = qScopeGuard([this] { m_loading = false; });
    // A set without this number gives -1, the same value btnDeleteFilterClick uses for no preset.
    m_reportPreset = load->get_int(10, -1);
    ApplyDateIntervalPreset(deReportIntervalDateFrom, deReportIntervalDateTo, m_reportPreset);
    m_createPreset = load->get_int(20, -1);
    ApplyDateIntervalPreset(deRecordCreateDateFrom, deRecordCreateDateTo, m_createPreset);
    load->load_lookup_selection(30, dbccboxSalesmanUser, false);
    load->load_lookup_selection(40, dbccboxSalesCategory, false);
    load->load_checkbox(50, chbSalesCategoryNonCategorized, false);
    // A saved index may exceed the entries the box has now, so it is limited to the last one. For
    // cbPrintDataSource with two entries, a stored 5 becomes 1 and a missing value becomes 0.
    cbSourceForCategorites->setCurrentIndex(qBound(0, load->get_int(110, 0), cbSourceForCategorites->count() - 1));
    cbSourceData->setCurrentIndex(qBound(0, load->get_int(120, 0), cbSourceData->count() - 1));
    cbPrintDataSource->setCurrentIndex(qBound(0, load->get_int(130, 0), cbPrintDataSource->count() - 1));
    // The layout passes through a table of the data module. It is applied only if it holds rows; a
    // set saved without a layout leaves the pivot as it is.
    if (TdmVhcNegotiation *m = TdmVhcNegotiation::Instance()) {
        load->load_layout_table(1200, m->mdPivotGidWidths);
        if (m->mdPivotGidWidths->Active() && m->mdPivotGidWidths->RecordCount() > 0)
            Tsscload_frm::ssc_apply_pivot_layout(PivotGrid, m->mdPivotGidWidths);
    }
    const int height = load->get_int(1300, -1);
    if (height >= 0) {
        // Before the window is shown the splitter may be lower than the saved height, and the
        // difference must not go negative. A height of 300 in a splitter of 500 gives 200 and 300;
        // a height of 600 raises the total to 600 and gives 0 and 600.
        const int total = qMax(height, splPivot->height());
        splPivot->setSizes({total - height, height});
    }
}

// Opens the user's default set without a dialog. With no data module, no default set or a set that
// does not open, the criteria stay as they are.
void TfrmVhcNegotiationReportSalesPipeline::LoadDefaultCriteria()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    const QString setId = m ? m->UserDefaultCriteriaSet(kPipelineFormId) : QString();
    if (setId.isEmpty())
        return;
    Tsscload_frm load(this);
    if (load.open_ssc(setId))
        ApplyCriteria(&load);
}

// Deletes no stored set: it resets the criteria and then loads the default set again. The print
// source and the pivot layout are not reset here and change only if the default set is loaded.
void TfrmVhcNegotiationReportSalesPipeline::btnDeleteFilterClick()
{
    ClearReport();
    // The report is already empty, so the handlers can be muted while the boxes are reset. The
    // block ends before LoadDefaultCriteria, which sets the flag again for itself.
    m_loading = true;
    {
        const auto done = qScopeGuard([this] { m_loading = false; });
        // The dates stay as they are; the presets no longer stand for them.
        m_reportPreset = -1;
        m_createPreset = -1;
        npUncheckAll(dbccboxSalesmanUser);
        npUncheckAll(dbccboxSalesCategory);
        chbSalesCategoryNonCategorized->setChecked(false);
        cbSourceForCategorites->setCurrentIndex(0);
        cbSourceData->setCurrentIndex(0);
    }
    LoadDefaultCriteria();
}

// The modules are ensured before the window is built because its constructor takes the sales
// categories from the negotiation module. If either fails, no window opens. exec() blocks, so the
// window can live on the stack.
void ShowVhcNegotiationSalesPipeline()
{
    if (!EnsureDmVHC() || !EnsureDmVhcNegotiation())
        return;
    TfrmVhcNegotiationReportSalesPipeline window(nullptr);
    window.exec();
}
