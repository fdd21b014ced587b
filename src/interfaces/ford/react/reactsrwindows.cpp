/*
 * Builds two modal windows around the REACT sales reports. The receive window holds nine tabs
 * whose views are bound by position to the record sources of the shared EDIFACT data module, and
 * an import is followed by a rebuild of the columns. The log window turns its filters into one
 * select over react_export_log, runs it on request and drops the rows as soon as a filter changes.
 * The functions at the end create the windows on the stack and run them; the receive window needs
 * the data module to exist first, since its views take their sources from there.
 */
#include "interfaces/ford/react/reactsrwindows.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "framework/sqlbuilders.h"
#include "interfaces/ford/edifact/edifactimporter.h"
#include "interfaces/ford/react/edifactdm.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The REACT SR file type of the importer's masks.
constexpr int ReactSrFileType = 128;

} // namespace

// Builds the tabs, grids and buttons but binds no data. The views stay without source and columns
// until CreateColumns runs, which ShowReactSrReceive does before the window is shown.
Tford_reactsr_receive_frm::Tford_reactsr_receive_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ford_reactsr_receive_frm"));
    setWindowTitle(GetLangText(2204767, QStringLiteral("REACTSR")) + QStringLiteral(" - ") +
                   GetLangText(2204769, QStringLiteral("REACTSR értékesítési riportok")));
    SetTopic(QStringLiteral("html/reactsr.html"));
    auto *layout = new QVBoxLayout(this);
    pc_reactsr = new QTabWidget(this);
    pc_reactsr->setObjectName(QStringLiteral("pc_reactsr"));
    // Captions, view names and the source list in CreateColumns are matched by index alone. A tab
    // moved or added in one of them has to change in all three, or a grid shows another record
    // type than its caption says.
    const char *const tabs[] = {"REACTSR", "VehicleData", "Labour", "Parts", "Others", "WorkshopComments",
                                "VehicleSales", "VehicleTradeIn", "VehicleFinance"};
    const char *const names[] = {"tvREACTSR", "tvREACTSR_VehicleData", "tvREACTSR_LabourLine",
                                 "tvREACTSR_PartsLine", "tvREACTSR_OtherLine", "tvREACTSR_WorkshopCommentsLine",
                                 "tvREACTSR_VehicleSalesLine", "tvREACTSR_VehicleTradeInLine",
                                 "tvREACTSR_VehicleFinanceLine"};
    // The bound repeats the length of both arrays, so a tenth tab needs a new number here as well.
    for (int i = 0; i < 9; ++i) {
        auto *page = new QWidget(pc_reactsr);
        auto *pageLayout = new QVBoxLayout(page);
        auto *grid = new TZcxGrid(page);
        TZcxGridDBTableView *view = grid->CreateView();
        view->setObjectName(QLatin1String(names[i]));
        views << view;
        pageLayout->addWidget(grid, 1);
        // The buttons are created in the first pass and sit on the first page only. The connects
        // after the loop rely on that pass having set the three pointers.
        if (i == 0) {
            auto *buttons = new QHBoxLayout;
            bImport = NamedButton(page, "bImport", 1005306, "Import");
            bCreateColumns = NamedButton(page, "bCreateColumns", 9890001, "Oszlopok létrehozása");
            bClose = NamedButton(page, "bClose", 1000037, "Close");
            buttons->addWidget(bImport);
            buttons->addWidget(bCreateColumns);
            buttons->addStretch();
            buttons->addWidget(bClose);
            pageLayout->addLayout(buttons);
        }
        // The two tabs whose record names are also words of the program read in Hungarian.
        const QString caption = i == 2   ? GetLangText(2212695, QStringLiteral("Munkadíj"))
                                : i == 3 ? GetLangText(2212694, QStringLiteral("Alkatrész"))
                                         : QLatin1String(tabs[i]);
        pc_reactsr->addTab(page, caption);
    }
    layout->addWidget(pc_reactsr);
    pc_reactsr->setCurrentIndex(0);
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(bCreateColumns, &QPushButton::clicked, this, [this] { CreateColumns(); });
    connect(bImport, &QPushButton::clicked, this, [this] {
        OpenEdifactImporter(ReactSrFileType, ReactSrFileType, QString(), QString());
        // Runs after the importer has returned, whatever its outcome, so that the views are bound
        // to their tables again.
        CreateColumns();
    });
    resize(1000, 600);
}

// May be called any number of times: the old columns are removed before new ones are made, so
// nothing doubles. Without a data module it returns at once and leaves the views as they are.
void Tford_reactsr_receive_frm::CreateColumns()
{
    qiro::ford::TedifactDM *dm = qiro::ford::edifactDM();
    if (!dm)
        return;
    // The data module keeps ownership; these are plain pointers to its sources. The list has to be
    // as long as views, because the loop reads sources.at(i) for each view.
    const QList<TDataSource *> sources{dm->dsREACTSR_Record.get(),
                                       dm->dsREACTSR_VehicleData_Record.get(),
                                       dm->dsREACTSR_LabourLine_Record.get(),
                                       dm->dsREACTSR_PartsLine_Record.get(),
                                       dm->dsREACTSR_OtherLine_Record.get(),
                                       dm->dsREACTSR_WorkshopCommentsLine_Record.get(),
                                       dm->dsREACTSR_VehicleSalesLine_Record.get(),
                                       dm->dsREACTSR_VehicleTradeInLine_Record.get(),
                                       dm->dsREACTSR_VehicleFinanceLine_Record.get()};
    for (int i = 0; i < views.size(); ++i) {
        TZcxGridDBTableView *view = views.at(i);
        view->SetDataSource(sources.at(i));
        // Deletes the first column until none is left. Counting an index upwards would skip every
        // second column, because the rest move down after each deletion.
        while (view->ColumnCount() > 0)
            view->DeleteColumn(view->GetColumn(0));
        // Has to follow SetDataSource, because the columns come from the fields of the source just
        // bound.
        view->CreateAllColumns();
        for (int c = 0; c < view->ColumnCount(); ++c)
            view->GetColumn(c)->SetWidth(80);
    }
}

// Builds the filters, the grid and the query behind it. The query and its data source come first
// because the register view is given dsLog when it is created. No statement is set or opened here,
// so the list stays empty until the first search.
Tford_reactsr_log_frm::Tford_reactsr_log_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ford_reactsr_log_frm"));
    setWindowTitle(GetLangText(4000852, QStringLiteral("REACTSR napló")));
    SetTopic(QStringLiteral("html/reactsr_log.html"));
    qryLog = std::make_unique<TZRpcClientDBQuery>();
    qryLog->SetOwner(this);
    // Without a data module instance the window is still built, but the query has no session.
    if (Tdata_mod::Instance())
        qryLog->SetSession(Tdata_mod::Instance()->GetAppSession());
    dsLog = std::make_unique<TDataSource>();
    dsLog->SetDataSet(qryLog.get());

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QGridLayout;
    deDateFrom = new TZDateEdit(this);
    deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    deDateTo = new TZDateEdit(this);
    deDateTo->setObjectName(QStringLiteral("deDateTo"));
    bDates = NamedButton(this, "bDates", QStringLiteral("&---"));
    eReference = new TZEdit(this);
    eReference->setObjectName(QStringLiteral("eReference"));
    // Five characters can be typed at most. A shorter piece is enough, since the search looks for
    // it anywhere in the reference.
    eReference->setMaxLength(5);
    // Makes a filter box with three states: checked asks for runs with the flag, unchecked for
    // runs without it, and the partial state leaves the flag out of the search. Boxes start
    // partial, so the first search is not narrowed by them.
    const auto threeState = [this](const char *name, int id, const char *text) {
        auto *box = new TZCheckBox(GetLangText(id, QString::fromUtf8(text)), this);
        box->setObjectName(QLatin1String(name));
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        return box;
    };
    cbTest = threeState("cbTest", 1003487, "Teszt");
    cbAutomatic = threeState("cbAutomatic", 4300115, "Automata export");
    const QString dateCaption = GetLangText(4000853, QStringLiteral("Export dátuma"));
    filters->addWidget(new QLabel(dateCaption, this), 0, 0);
    filters->addWidget(deDateFrom, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("-"), this), 0, 2);
    filters->addWidget(deDateTo, 0, 3);
    filters->addWidget(bDates, 0, 4);
    filters->addWidget(new QLabel(GetLangText(2204775, QStringLiteral("REACTSR ref.szám")), this), 1, 0);
    filters->addWidget(eReference, 1, 1);
    filters->addWidget(cbTest, 0, 5);
    filters->addWidget(cbAutomatic, 1, 5);
    filters->setColumnStretch(6, 1);
    layout->addLayout(filters);

    grid = new TZcxGrid(this);
    using Column = qiro::masterdata::TRegisterColumn;
    // A check box column over one of the _IND fields, which the select in bSearchClick computes as
    // 'Y' or 'N' from the stored flag.
    const auto flag = [](const char *field, int id, const char *caption) {
        Column c{QLatin1String(field), id, QString::fromUtf8(caption)};
        c.checkBox = true;
        return c;
    };
    // The field names here have to appear in the select of bSearchClick, either as table columns
    // or as aliases.
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {Column{QStringLiteral("EXPORT_BEGIN_DATE"), 4000853, QStringLiteral("Export dátuma"), true},
         Column{QStringLiteral("EXPORT_USER_NAME"), 1000348, QStringLiteral("Ügyintéző")},
         Column{QStringLiteral("FORD_ILN_NUMBER"), 1003475, QStringLiteral("Ford ILN szám")},
         Column{QStringLiteral("INTERCHANGE_REFERENCE_NUMBER"), 2204775, QStringLiteral("REACTSR ref.szám")},
         Column{QStringLiteral("EXPORT_FILE_DIR"), 4000858, QStringLiteral("Export könyvtár")},
         Column{QStringLiteral("INVOICE_DATE_FROM"), 4000854, QStringLiteral("Számla kelte (tól)")},
         Column{QStringLiteral("INVOICE_DATE_TO"), 4000855, QStringLiteral("Számla kelte (ig)")},
         Column{QStringLiteral("INVOICE_NUMBER_FROM"), 4000856, QStringLiteral("Számlaszám (tól)")},
         Column{QStringLiteral("INVOICE_NUMBER_TO"), 4000857, QStringLiteral("Számlaszám (ig)")},
         flag("TEST_FLAG_IND", 1003487, "Teszt"), flag("AUTOMATIC_EXPORT_IND", 4300115, "Automata export"),
         Column{QStringLiteral("INVOICE_COUNT"), 4300114, QStringLiteral("Exportált bizonylat (db)")}},
        dsLog.get());
    tv->IncSearchItem = tv->ColumnByFieldName(QStringLiteral("EXPORT_USER_NAME"));
    layout->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    bSearch = NamedButton(this, "bSearch", 1000038, "Keres");
    bSearch->setDefault(true);
    bClose = NamedButton(this, "bClose", 1000037, "Bezár");
    buttons->addStretch();
    buttons->addWidget(bSearch);
    buttons->addWidget(bClose);
    layout->addLayout(buttons);

    connect(bSearch, &QPushButton::clicked, this, [this] { bSearchClick(); });
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
    // The preset is local and starts at -1 with every click, so an interval chosen earlier is not
    // carried into the dialog. The caption is captured by value because the handler outlives the
    // constructor.
    connect(bDates, &QPushButton::clicked, this, [this, dateCaption] {
        int preset = -1;
        ShowDateIntervalDialog(dateCaption, deDateFrom, deDateTo, preset);
    });
    // A changed filter empties the list until the next search.
    const auto stale = [this] { qryLog->Close(); };
    // Connected after the boxes got their partial state, so building the window does not call the
    // handler.
    connect(deDateFrom, &TZDateEdit::OnChange, this, stale);
    connect(deDateTo, &TZDateEdit::OnChange, this, stale);
    connect(eReference, &QLineEdit::textChanged, this, stale);
    connect(cbTest, &QCheckBox::stateChanged, this, stale);
    connect(cbAutomatic, &QCheckBox::stateChanged, this, stale);
    resize(1100, 560);
}

// Closes the query while the data source still exists. The two unique_ptr members are destroyed
// before the base class deletes the child widgets, so the grid outlives them.
Tford_reactsr_log_frm::~Tford_reactsr_log_frm()
{
    qryLog->Close();
}

// Builds the statement by appending conditions that each start with "and"; the base condition on
// id gives them something to follow. With Test checked and Automatic unchecked the end reads
// "where id is not null and test_flag is not null and automatic_export is null".
void Tford_reactsr_log_frm::bSearchClick()
{
    qryLog->Close();
    QString sql = QStringLiteral(
        "select id, export_user_name, export_begin_date, export_end_date, ford_iln_number, "
        "interchange_reference_number, export_file_dir, invoice_date_from, invoice_date_to, invoice_number_from, "
        "invoice_number_to, test_flag, automatic_export, invoice_count, "
        "case when test_flag is null then 'N' else 'Y' end test_flag_ind, "
        "case when automatic_export is null then 'N' else 'Y' end automatic_export_ind "
        "from react_export_log where id is not null");
    // Tests the stored column for null and not the computed 'Y' or 'N', which exists only as an
    // alias in the select list. A partial box adds nothing.
    const auto flagCondition = [&sql](const TZCheckBox *box, const char *column) {
        if (box->checkState() == Qt::Checked)
            sql += QStringLiteral(" and %1 is not null").arg(QLatin1String(column));
        else if (box->checkState() == Qt::Unchecked)
            sql += QStringLiteral(" and %1 is null").arg(QLatin1String(column));
    };
    flagCondition(cbTest, "test_flag");
    flagCondition(cbAutomatic, "automatic_export");
    // Both bounds apply to the start of the run, so an export is found by the day it began, not by
    // when it ended.
    AddDateFromCondition(sql, QStringLiteral("export_begin_date"), true, qiro::ToOptionalQDate(deDateFrom->Date()));
    AddDateToCondition(sql, QStringLiteral("export_begin_date"), true, qiro::ToOptionalQDate(deDateTo->Date()));
    // Trimmed first, so a box holding only spaces counts as no filter. The text goes in as a bound
    // parameter and can therefore hold quotes; "ab1" finds "XAB12", because both sides are
    // upper-cased and the match may lie anywhere.
    const QString reference = eReference->text().trimmed();
    if (!reference.isEmpty())
        sql += QStringLiteral(" and upper(interchange_reference_number) like '%' || upper(:preference) || '%'");
    // The statement is set before its parameter, and the parameter is filled under the same test
    // that added the placeholder, so the two occur together.
    qryLog->SetSql({sql});
    if (!reference.isEmpty())
        qiro::masterdata::SetRegisterParam(*qryLog, QStringLiteral("preference"), reference);
    qryLog->Open();
}

// The checks run from left to right: without the session object or the user right the data module
// is not created. In each of these cases the function returns without opening a window.
void ShowReactSrReceive()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("srv_func_ford_react")) || !qiro::ford::CreateEdifactDM())
        return;
    Tford_reactsr_receive_frm window(QApplication::activeWindow());
    window.CreateColumns();
    window.exec();
}

// The window lives on the stack, so leaving exec destroys it, and its destructor closes the query.
void ShowReactSrLog()
{
    Tford_reactsr_log_frm window(QApplication::activeWindow());
    window.exec();
}
