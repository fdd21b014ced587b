/*
 * Lists the imported versions of the master-data files and lets one of them be deleted. The
 * constructor builds the type boxes, the two date ranges and a grid bound through a data source to
 * one query, which is the state the actions share. A search rebuilds the SQL from the filters and
 * reopens that query. A delete takes the identifier from the query's current row, removes the
 * version through the data module's query and searches again. Clicking a type box closes the
 * query, so the grid keeps no rows that contradict the boxes.
 */
#include "interfaces/ford/edifact/edifactimportlog.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Gives the edit its object name as well as its parent, so that it can be found by name like the
// other controls of the window.
TZDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *edit = new TZDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

// Builds the window without running a search: the query has no SQL until bSearchClick, so the grid
// starts empty.
Tedifact_importlog_frm::Tedifact_importlog_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("edifact_importlog_frm"));
    setWindowTitle(GetLangText(1010888, QStringLiteral("edifact importok log")));
    SetTopic(QStringLiteral("html/edifact_import_log.html"));
    qryEdifactImportHistory = std::make_unique<TZRpcClientDBQuery>();
    qryEdifactImportHistory->SetOwner(this);
    // Without a data module the query is left without a session; the window can still be built.
    if (Tdata_mod::Instance())
        qryEdifactImportHistory->SetSession(Tdata_mod::Instance()->GetAppSession());
    dsEdifactImportHistory = std::make_unique<TDataSource>();
    dsEdifactImportHistory->SetDataSet(qryEdifactImportHistory.get());

    auto *layout = new QVBoxLayout(this);
    auto *filters = new QHBoxLayout;
    auto *types = new QGroupBox(this);
    auto *typeLayout = new QVBoxLayout(types);
    // Takes the member pointer by reference, so one call both creates the box and fills the field
    // that typeBoxes reads later. All boxes start checked, which means that the first search
    // covers every listed type.
    const auto box = [&](TZCheckBox *&target, const char *name, int textId, const char *text) {
        target = new TZCheckBox(GetLangText(textId, QString::fromUtf8(text)), types);
        target->setObjectName(QLatin1String(name));
        target->setChecked(true);
        typeLayout->addWidget(target);
        // A changed choice empties the list until the next search.
        connect(target, &QCheckBox::clicked, this, [this] { qryEdifactImportHistory->Close(); });
    };
    box(cb_partsfull, "cb_partsfull", 1010889, "Cikkszámok / full");
    box(cb_partsamd, "cb_partsamd", 1010890, "Cikkszámok / amendment");
    box(cb_lon, "cb_lon", 1000870, "Munkaszámok");
    box(cb_fcj, "cb_fcj", 1000869, "FCJ számok");
    box(cb_vista, "cb_vista", 1010896, "VISTA");
    box(cb_billingdata, "cb_billingdata", 1000872, "Parts Billing Data");
    box(cb_vehicle_billing_data, "cb_vehicle_billing_data", 2204764, "Vehicle Billing Data");
    filters->addWidget(types);

    auto *dates = new QGridLayout;
    deImportDateFrom = dateEdit(this, "deImportDateFrom");
    deImportDateTo = dateEdit(this, "deImportDateTo");
    deFileDateFrom = dateEdit(this, "deFileDateFrom");
    deFileDateTo = dateEdit(this, "deFileDateTo");
    bImportDates = NamedButton(this, "bImportDates", QStringLiteral("&---"));
    bFileDates = NamedButton(this, "bFileDates", QStringLiteral("&---"));
    const QString importCaption = GetLangText(1010893, QStringLiteral("Import dátuma"));
    const QString fileCaption = GetLangText(1010892, QStringLiteral("File dátuma"));
    dates->addWidget(new QLabel(importCaption, this), 0, 0);
    dates->addWidget(deImportDateFrom, 0, 1);
    dates->addWidget(deImportDateTo, 0, 2);
    dates->addWidget(bImportDates, 0, 3);
    dates->addWidget(new QLabel(fileCaption, this), 1, 0);
    dates->addWidget(deFileDateFrom, 1, 1);
    dates->addWidget(deFileDateTo, 1, 2);
    dates->addWidget(bFileDates, 1, 3);
    dates->setRowStretch(2, 1);
    filters->addLayout(dates);
    filters->addStretch();
    layout->addLayout(filters);

    grid = new TZcxGrid(this);
    // The field names must match the column aliases of the SELECT in bSearchClick. The version's
    // identifier is selected there too but has no column here; only bDeleteClick needs it.
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{QStringLiteral("EDI_FILE_TYPE_DESC"), 1010891, QStringLiteral("File tipusa"), true},
         {QStringLiteral("EDI_IMPORT_DATE"), 1010893, QStringLiteral("Import dátuma")},
         {QStringLiteral("EDI_VERSION_DATE"), 1010892, QStringLiteral("File dátuma")},
         {QStringLiteral("FINALIZED"), 1010894, QStringLiteral("Végl."), false, false, true, 0, false, QString(), true},
         {QStringLiteral("FINALIZE_DATE"), 1010895, QStringLiteral("Végl. dátuma")}},
        dsEdifactImportHistory.get());
    layout->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    bSearch = NamedButton(this, "bSearch", 1000038, "Keres");
    // As the default button it is pressed by Enter, so a changed filter can be searched from the
    // keyboard.
    bSearch->setDefault(true);
    bDelete = NamedButton(this, "bDelete", 1000356, "Delete");
    bClose = NamedButton(this, "bClose", 1000037, "Close");
    buttons->addStretch();
    buttons->addWidget(bSearch);
    buttons->addWidget(bDelete);
    buttons->addWidget(bClose);
    layout->addLayout(buttons);

    connect(bSearch, &QPushButton::clicked, this, [this] { bSearchClick(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { bDeleteClick(); });
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(bImportDates, &QPushButton::clicked, this, [this] {
        // The preset is local to the click, so a choice made in the dialog is not carried to its
        // next opening; the dates themselves stay in the two edits.
        int preset = -1;
        ShowDateIntervalDialog(GetLangText(1010893, QStringLiteral("Import dátuma")), deImportDateFrom,
                               deImportDateTo, preset);
    });
    connect(bFileDates, &QPushButton::clicked, this, [this] {
        int preset = -1;
        ShowDateIntervalDialog(GetLangText(1010892, QStringLiteral("File dátuma")), deFileDateFrom, deFileDateTo,
                               preset);
    });
    resize(820, 520);
}

Tedifact_importlog_frm::~Tedifact_importlog_frm()
{
    // Closes the query while the data source still exists; the members are destroyed only after
    // this body, the source before the query it points to.
    qryEdifactImportHistory->Close();
}

// Pairs each box with the edi_file_type_code it stands for in the search. A new box has to be
// added here as well, or checking it has no effect on the result.
QList<std::pair<TZCheckBox *, QString>> Tedifact_importlog_frm::typeBoxes() const
{
    return {{cb_partsfull, QStringLiteral("PARTSMFF")}, {cb_partsamd, QStringLiteral("PARTSAMD")},
            {cb_lon, QStringLiteral("LABMAST")},        {cb_fcj, QStringLiteral("FCJMAST")},
            {cb_vista, QStringLiteral("VISTAOTD")},     {cb_billingdata, QStringLiteral("PARTSBILL")},
            {cb_vehicle_billing_data, QStringLiteral("VEHICBILL")}};
}

// Closes the old result first, so a search with no type checked ends with an empty list. For the
// two price file types a null finalized shows as "N", 'w' as blank and other values as "Y", while
// the date appears only for 'y'. The "1 = 1" gives the conditions that follow something to be
// joined to.
void Tedifact_importlog_frm::bSearchClick()
{
    qryEdifactImportHistory->Close();
    // Only parts price versions are finalised: the others show "N" and no date.
    QString sql = QStringLiteral(
        "select t.edi_file_type_desc, v.edi_version_id, v.edi_version_date, v.edi_import_date,\r\n"
        "  case when t.edi_file_type_code in ('PARTSMFF', 'PARTSAMD') and v.finalized = 'y' then v.finalize_date "
        "end finalize_date,\r\n"
        "  case when t.edi_file_type_code in ('PARTSMFF', 'PARTSAMD') then (case when v.finalized is null then 'N' "
        "when v.finalized = 'w' then null else 'Y' end) else 'N' end finalized\r\n"
        "from edi_version v join edi_file_type t on t.edi_file_type_id = v.edi_file_type_id\r\n"
        "where 1 = 1");
    AddDateFromCondition(sql, QStringLiteral("v.edi_import_date"), true, qiro::ToOptionalQDate(deImportDateFrom->Date()));
    AddDateToCondition(sql, QStringLiteral("v.edi_import_date"), true, qiro::ToOptionalQDate(deImportDateTo->Date()));
    AddDateFromCondition(sql, QStringLiteral("v.edi_version_date"), true, qiro::ToOptionalQDate(deFileDateFrom->Date()));
    AddDateToCondition(sql, QStringLiteral("v.edi_version_date"), true, qiro::ToOptionalQDate(deFileDateTo->Date()));
    QStringList codes;
    for (const auto &[box, code] : typeBoxes())
        if (box->isChecked())
            codes << code;
    // No checked type means no rows. Going on would leave an empty condition inside the subselect,
    // which is no valid SQL.
    if (codes.isEmpty())
        return;
    QStringList alternatives;
    // The codes become numbered parameters. With only cb_lon and cb_vista checked, code0 is
    // LABMAST and code1 is VISTAOTD, and the text reads "edi_file_type_code = :code0 or
    // edi_file_type_code = :code1".
    for (int i = 0; i < codes.size(); ++i)
        alternatives << QStringLiteral("edi_file_type_code = :code%1").arg(i);
    sql += QStringLiteral("\r\nand v.edi_file_type_id in (select edi_file_type_id from edi_file_type where ") +
           alternatives.join(QStringLiteral(" or ")) + QStringLiteral(")");
    qryEdifactImportHistory->SetSql({sql});
    // The index must run over the same list as the loop that wrote the names, so that every :codeN
    // in the text gets its value.
    for (int i = 0; i < codes.size(); ++i)
        qiro::masterdata::SetRegisterParam(*qryEdifactImportHistory, QStringLiteral("code%1").arg(i), codes[i]);
    qryEdifactImportHistory->Open();
}

// Deletes the version of the grid's current row. It does nothing when no search is open or the
// result is empty, since there is no row to read the identifier from.
void Tedifact_importlog_frm::bDeleteClick()
{
    if (!qryEdifactImportHistory->Active() || qryEdifactImportHistory->IsEmpty())
        return;
    const int id = qryEdifactImportHistory->FieldByName(QStringLiteral("EDI_VERSION_ID"))->AsInteger();
    // Zero is taken as no identifier, and no statement is sent.
    if (id == 0)
        return;
    TZRpcClientDBQuery *q = Tdata_mod::Instance()->Q();
    // This query belongs to the data module and may hold an earlier result, so it is closed before
    // it gets new SQL.
    q->Close();
    // The delete and its commit travel in one block, so the deletion is permanent once ExecSQL
    // returns.
    q->SetSql({QStringLiteral("begin delete edi_version where edi_version_id = :id; commit; end;")});
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("id"), id);
    q->ExecSQL();
    // Reads the list again with the filters as they are now, which takes the deleted row out of
    // the grid.
    bSearchClick();
}

void ShowEdifactImportLog()
{
    // The window lives on the stack: exec returns only when it is closed, and the window and its
    // query are gone when this function ends.
    Tedifact_importlog_frm window(QApplication::activeWindow());
    window.exec();
}
