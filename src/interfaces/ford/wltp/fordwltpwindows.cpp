/*
 * Two modal windows query WLTP data: one lists catalogues by model year, nameplate and country,
 * the other lists emission values for a catalogue id and a features text. Each builds a JSON
 * request, turns the reply into rows of an in-memory table and shows them in a grid. The catalogue
 * window doubles as a picker whose chosen row fills the fields of the emission window.
 * WriteFordWltpForPrint uses the emission window without showing it: a stored procedure supplies
 * the inputs, Search fetches the rows, and a second procedure receives the numeric ones.
 */
#include "interfaces/ford/wltp/fordwltpwindows.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "interfaces/ford/core/fordwltprows.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "vehicles/register/fordwltp.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

QString wltpText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Removes the keyboard shortcut mark, so that "&Year" reads "Year" in subtitles and messages.
QString wltpCaption(const QLabel *label)
{
    return label->text().remove(u'&');
}

TZEdit *wltpEdit(QWidget *parent, const char *name, bool upper, bool readOnly = false)
{
    auto *edit = new TZEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    // textEdited comes only from typing and not from setText, so the rewrite below does not call
    // itself. For the same reason a text set by code keeps its case.
    if (upper)
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            if (text != text.toUpper())
                edit->setText(text.toUpper());
        });
    return edit;
}

// An emptied table with text columns of 255 characters, open.
void wltpResetTable(TZMemTable *table, const QStringList &fields)
{
    // Clears the old field definitions first, because Search calls this again on a table that
    // already has them. A grid showing the table should be detached beforehand, as both Search
    // methods do.
    ResetDataSetFields(table);
    for (const QString &f : fields)
        table->FieldDefs().Add(f, ftString, 255);
    table->RecreateFields();
    table->Open();
    table->EmptyTable();
}

// Values are matched to fields by position, so they must come in the order of the names given to
// wltpResetTable, and there must not be more of them than fields.
void wltpAppend(TZMemTable *table, const QStringList &values)
{
    table->Append();
    for (int i = 0; i < values.size(); ++i)
        table->Fields(i)->SetAsString(values.at(i));
    table->Post();
}

// Gives a text such as "nameplate = Focus, countryCode = HUN". An empty filter is still listed,
// with nothing after the equals sign.
QString wltpSubtitle(const QList<QPair<const QLabel *, QString>> &parts)
{
    QStringList out;
    for (const auto &[label, value] : parts)
        out << wltpCaption(label) + QStringLiteral(" = ") + value;
    return out.join(QStringLiteral(", "));
}

} // namespace

// --- Catalogue window --------------------------------------------------------------------

Tfrm_ford_wltp_catalog::Tfrm_ford_wltp_catalog(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_ford_wltp_catalog"));
    setWindowTitle(wltpText(4300656, "WLTP katalógus adatok"));
    mdCatalog = std::make_unique<TZMemTable>();
    dsCatalog = std::make_unique<TDataSource>();
    dsCatalog->SetDataSet(mdCatalog.get());
    // specMarket has no grid column below, but it must stay in the table: TakeSelection reads it,
    // and the picker hands it back as the features text.
    wltpResetTable(mdCatalog.get(), {QStringLiteral("catalogId"), QStringLiteral("specMarket"),
                                     QStringLiteral("marketingModelYear"), QStringLiteral("nameplate"),
                                     QStringLiteral("salesMarket")});
    lb_year = new QLabel(wltpText(4300657, "marketingModelYear"), this);
    lb_nameplate = new QLabel(wltpText(4300658, "nameplate"), this);
    lb_country = new QLabel(wltpText(4300659, "countryCode"), this);
    eb_marketingModelYear = wltpEdit(this, "eb_marketingModelYear", true);
    eb_marketingModelYear->setPlaceholderText(wltpText(4300665, "Ex.: 2019"));
    eb_nameplate = wltpEdit(this, "eb_nameplate", false);
    eb_nameplate->setPlaceholderText(wltpText(4300666, "Ex.: Focus"));
    eb_countryCode = wltpEdit(this, "eb_countryCode", false);
    eb_countryCode->setPlaceholderText(wltpText(4300667, "Ex.: HUN (ISO3AN)"));
    b_search = NamedButton(this, "b_search", 1000038, "Keres");
    b_search->setDefault(true);
    b_print = NamedButton(this, "b_print", 1010063, "Nyomtatás");
    b_export = NamedButton(this, "b_export", 2204459, "Export");
    b_close = NamedButton(this, "b_close", 1000142, "Kilép");
    b_choose = NamedButton(this, "b_choose", 1000519, "&Kiválaszt");
    // Visibility of this button is the mode switch of the window. Only ChooseFordWltpCatalog shows
    // it; in plain viewing it stays hidden and a double click does nothing.
    b_choose->hide();
    grid = new TZcxGrid(this);
    using Column = qiro::masterdata::TRegisterColumn;
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {Column{QStringLiteral("catalogId"), 4300660, QStringLiteral("catalogId"), true},
         Column{QStringLiteral("marketingModelYear"), 4300657, QStringLiteral("marketingModelYear")},
         Column{QStringLiteral("nameplate"), 4300658, QStringLiteral("nameplate")},
         Column{QStringLiteral("salesMarket"), 4300659, QStringLiteral("countryCode")}},
        dsCatalog.get());
    tv->IncSearchItem = tv->ColumnByFieldName(QStringLiteral("marketingModelYear"));

    auto *filters = new QGridLayout;
    filters->addWidget(lb_year, 0, 0);
    filters->addWidget(eb_marketingModelYear, 0, 1);
    filters->addWidget(lb_nameplate, 1, 0);
    filters->addWidget(eb_nameplate, 1, 1);
    filters->addWidget(lb_country, 2, 0);
    filters->addWidget(eb_countryCode, 2, 1);
    filters->addWidget(b_search, 0, 2);
    filters->setColumnStretch(3, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(b_print);
    bottom->addWidget(b_export);
    bottom->addStretch(1);
    bottom->addWidget(b_choose);
    bottom->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(760, 520);
    // Nothing can be printed or exported until a search has returned rows; Search sets both
    // buttons again each time.
    b_print->setEnabled(false);
    b_export->setEnabled(false);

    connect(b_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(b_choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_choose->isVisible())
            accept();
    });
    // Keeps the Sel fields in step with the focused row. While Search rebuilds the table its
    // fields are removed and created again, so row changes are ignored then, and Search calls
    // TakeSelection itself at the end.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_filling)
            TakeSelection();
    });
    connect(b_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), Subtitle(), true, false); });
    connect(b_export, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), Subtitle(), false, true); });
}

Tfrm_ford_wltp_catalog::~Tfrm_ford_wltp_catalog()
{
    // The table and its source are members and are destroyed before the base class deletes the
    // grid, so the view must be detached here.
    tv->SetDataSource(nullptr);
}

QString Tfrm_ford_wltp_catalog::Subtitle() const
{
    return wltpSubtitle({{lb_year, eb_marketingModelYear->text()},
                         {lb_nameplate, eb_nameplate->text()},
                         {lb_country, eb_countryCode->text()}});
}

// Copies the current row into plain strings, which the picker's caller reads after the window has
// closed. With a closed or empty table all five become empty, so an old choice can't survive a
// search without results.
void Tfrm_ford_wltp_catalog::TakeSelection()
{
    const bool rows = mdCatalog->Active() && !mdCatalog->IsEmpty();
    const auto field = [this, rows](const char *name) {
        return rows ? mdCatalog->FieldByName(QLatin1String(name))->AsString() : QString();
    };
    SelCatalogId = field("catalogId");
    SelSpecMarket = field("specMarket");
    SelModelYear = field("marketingModelYear");
    SelNameplate = field("nameplate");
    SelSalesMarket = field("salesMarket");
}

// Leaves through one of the two early returns if the settings check or the request fails; the
// previous rows and selection are then kept.
void Tfrm_ford_wltp_catalog::Search()
{
    if (!CheckFordWltpSettings(false))
        return;
    QVariant request;
    JsonNewObject(request);
    // The filters are sent as they stand, blank ones included; none is compulsory here, unlike in
    // the emission window.
    JsonPut(request, QStringLiteral("marketingModelYear"), eb_marketingModelYear->text());
    JsonPut(request, QStringLiteral("nameplate"), eb_nameplate->text());
    JsonPut(request, QStringLiteral("countryCode"), eb_countryCode->text());
    QVariant reply;
    if (!FordWltpGetCatalogs(request, reply))
        return;
    {
        // The flag is held only for this block, and the guard clears it even if reading the reply
        // throws.
        m_filling = true;
        const auto done = qScopeGuard([this] { m_filling = false; });
        tv->SetDataSource(nullptr);
        wltpResetTable(mdCatalog.get(), {QStringLiteral("catalogId"), QStringLiteral("specMarket"),
                                         QStringLiteral("marketingModelYear"), QStringLiteral("nameplate"),
                                         QStringLiteral("salesMarket")});
        // The order of the values follows the field list just above; swapping two of them would
        // put texts into the wrong columns without any error.
        for (const qiro::ford::TWltpCatalogRow &r : qiro::ford::FordWltpCatalogRows(reply))
            wltpAppend(mdCatalog.get(),
                       {r.catalogId, r.specMarket, r.marketingModelYear, r.nameplate, r.salesMarket});
        mdCatalog->First();
        tv->SetDataSource(dsCatalog.get());
    }
    // The table stands on its first row now, so pressing the choose button straight after a search
    // returns that row.
    TakeSelection();
    const bool rows = !mdCatalog->IsEmpty();
    b_print->setEnabled(rows);
    b_export->setEnabled(rows);
}

// --- Emission window ---------------------------------------------------------------------

Tfrm_ford_wltp_emission::Tfrm_ford_wltp_emission(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_ford_wltp_emission"));
    setWindowTitle(wltpText(4300655, "WLTP emissziós adatok"));
    mdEmission = std::make_unique<TZMemTable>();
    dsEmission = std::make_unique<TDataSource>();
    dsEmission->SetDataSet(mdEmission.get());
    wltpResetTable(mdEmission.get(), {QStringLiteral("key"), QStringLiteral("value"), QStringLiteral("measurement_unit")});
    lb_catalog = new QLabel(wltpText(4300660, "catalogId"), this);
    lb_features = new QLabel(wltpText(4300661, "features"), this);
    lb_year = new QLabel(wltpText(4300657, "marketingModelYear"), this);
    lb_nameplate = new QLabel(wltpText(4300658, "nameplate"), this);
    lb_country = new QLabel(wltpText(4300659, "countryCode"), this);
    eb_catalogId = new TZComboEdit(this);
    eb_catalogId->setObjectName(QStringLiteral("eb_catalogId"));
    eb_features = wltpEdit(this, "eb_features", false);
    // These three are read-only and are filled by the picker. They appear in the subtitle and
    // prefill the next pick, but Search does not send them.
    eb_year = wltpEdit(this, "eb_year", false, true);
    eb_nameplate = wltpEdit(this, "eb_nameplate", false, true);
    eb_country = wltpEdit(this, "eb_country", false, true);
    b_search = NamedButton(this, "b_search", 1000038, "Keres");
    b_search->setDefault(true);
    b_print = NamedButton(this, "b_print", 1010063, "Nyomtatás");
    b_export = NamedButton(this, "b_export", 2204459, "Export");
    b_close = NamedButton(this, "b_close", -104, "&Kilép");
    grid = new TZcxGrid(this);
    using Column = qiro::masterdata::TRegisterColumn;
    Column value{QStringLiteral("value"), 4300663, QStringLiteral("value")};
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {Column{QStringLiteral("key"), 4300662, QStringLiteral("key"), true}, value,
         Column{QStringLiteral("measurement_unit"), 4300664, QStringLiteral("unit")}},
        dsEmission.get());
    tv->ColumnByFieldName(QStringLiteral("value"))->SetHeaderAlignment(Qt::AlignRight);
    tv->ColumnByFieldName(QStringLiteral("value"))->ContentAlignment = Qt::AlignRight;
    tv->IncSearchItem = tv->ColumnByFieldName(QStringLiteral("value"));

    auto *fields = new QGridLayout;
    const QList<QPair<QLabel *, QWidget *>> rows{{lb_catalog, eb_catalogId}, {lb_features, eb_features},
                                                 {lb_year, eb_year},         {lb_nameplate, eb_nameplate},
                                                 {lb_country, eb_country}};
    for (int i = 0; i < rows.size(); ++i) {
        fields->addWidget(rows.at(i).first, i, 0);
        fields->addWidget(rows.at(i).second, i, 1);
    }
    fields->addWidget(b_search, 0, 2);
    fields->setColumnStretch(3, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(b_print);
    bottom->addWidget(b_export);
    bottom->addStretch(1);
    bottom->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(720, 560);

    // Typing makes the id upper case and drops the custom value, which belonged to the id chosen
    // before. ChooseCatalog sets the text by code, which does not fire this signal, so its custom
    // value is kept.
    connect(eb_catalogId, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper())
            eb_catalogId->setText(text.toUpper());
        eb_catalogId->SetCustomValue(QString());
    });
    connect(eb_catalogId, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseCatalog(); });
    connect(b_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), Subtitle(), true, false); });
    connect(b_export, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), Subtitle(), false, true); });
}

Tfrm_ford_wltp_emission::~Tfrm_ford_wltp_emission()
{
    // Same reason as in the catalogue window: the source is destroyed before the grid is.
    tv->SetDataSource(nullptr);
}

QString Tfrm_ford_wltp_emission::Subtitle() const
{
    return wltpSubtitle({{lb_catalog, eb_catalogId->text()},
                         {lb_features, eb_features->text()},
                         {lb_year, eb_year->text()},
                         {lb_nameplate, eb_nameplate->text()},
                         {lb_country, eb_country->text()}});
}

// Works on copies passed by reference. If the picker is cancelled they come back unchanged, so
// writing them to the edits leaves the texts as they were.
void Tfrm_ford_wltp_emission::ChooseCatalog()
{
    QString id = eb_catalogId->text(), features = eb_features->text(), year = eb_year->text(),
            nameplate = eb_nameplate->text(), country = eb_country->text();
    qiro::ford::ChooseFordWltpCatalog(id, features, year, nameplate, country);
    eb_catalogId->setText(id);
    eb_catalogId->SetCustomValue(id);
    eb_features->setText(features);
    eb_year->setText(year);
    eb_nameplate->setText(nameplate);
    eb_country->setText(country);
}

void Tfrm_ford_wltp_emission::Search()
{
    if (!CheckFordWltpSettings(false))
        return;
    // Names the missing field by its label without the shortcut mark and moves the focus there;
    // the caller has to return by itself.
    const auto required = [](QLabel *label, QWidget *edit) {
        AppMessageDlg(FormatB(GetLangText(-30089, QStringLiteral("%s required!")), {wltpCaption(label)}), mtWarning,
                      mbOK);
        edit->setFocus();
    };
    // Blanks alone count as empty. The checks run one after the other, so only the first missing
    // field is reported.
    if (eb_catalogId->text().trimmed().isEmpty()) {
        required(lb_catalog, eb_catalogId);
        return;
    }
    if (eb_features->text().trimmed().isEmpty()) {
        required(lb_features, eb_features);
        return;
    }
    QVariant request;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("catalogId"), eb_catalogId->text().trimmed());
    JsonPut(request, QStringLiteral("features"), eb_features->text().trimmed());
    QVariant reply;
    // A failed request leaves the table untouched. In a window that has not searched yet it is
    // therefore still empty, which WriteFordWltpForPrint relies on.
    if (!FordWltpGetEmissions(request, reply))
        return;
    tv->SetDataSource(nullptr);
    wltpResetTable(mdEmission.get(), {QStringLiteral("key"), QStringLiteral("value"), QStringLiteral("measurement_unit")});
    // Key, value and unit are stored as text, so a value that is not a number can be shown as
    // well; the conversion happens only when writing for print.
    for (const qiro::ford::TWltpEmissionRow &r : qiro::ford::FordWltpEmissionRows(reply))
        wltpAppend(mdEmission.get(), {r.key, r.value, r.unit});
    mdEmission->First();
    tv->SetDataSource(dsEmission.get());
}

namespace qiro::ford {

void OpenFordWltpCatalog()
{
    Tfrm_ford_wltp_catalog window(QApplication::activeWindow());
    window.exec();
}

void OpenFordWltpEmission()
{
    Tfrm_ford_wltp_emission window(QApplication::activeWindow());
    window.exec();
}

// The three filter arguments go in as well as out, while catalogId and features are only written.
// After a cancel none of them is changed.
bool ChooseFordWltpCatalog(QString &catalogId, QString &features, QString &modelYear, QString &nameplate,
                           QString &countryCode)
{
    Tfrm_ford_wltp_catalog window(QApplication::activeWindow());
    window.b_choose->show();
    // Only prefills the filters; no search is started, so the list is empty until the user presses
    // the search button.
    window.eb_marketingModelYear->setText(modelYear);
    window.eb_nameplate->setText(nameplate);
    window.eb_countryCode->setText(countryCode);
    if (window.exec() != QDialog::Accepted)
        return false;
    catalogId = window.SelCatalogId;
    // The features text is taken from the row's specMarket.
    features = window.SelSpecMarket;
    modelYear = window.SelModelYear;
    nameplate = window.SelNameplate;
    countryCode = window.SelSalesMarket;
    // Accepting the window without any rows gives an empty id, and so false, although the
    // arguments have already been overwritten.
    return !catalogId.isEmpty();
}

void WriteFordWltpForPrint(const QString &basicDataId, int printHistId)
{
    // This window is never executed; it only lends its input fields, Search and result table to
    // this function.
    Tfrm_ford_wltp_emission window(QApplication::activeWindow());
    TZRpcClientDBStoredProc *sp = Tdata_mod::Instance()->stpCommon();
    sp->SetStoredProcName(QStringLiteral("get_ncar_wers_for_wltp"));
    // The procedure object is shared through the data module, so parameters left by an earlier
    // call are cleared before new ones are added.
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pbasic_data_id")) = {QStringLiteral("pbasic_data_id"), ftString,
                                                         qiro::ParamType::Input, basicDataId};
    sp->ParamByName(QStringLiteral("pcat_id")) = {QStringLiteral("pcat_id"), ftString, qiro::ParamType::Output, QVariant()};
    sp->ParamByName(QStringLiteral("pwers")) = {QStringLiteral("pwers"), ftString, qiro::ParamType::Output, QVariant()};
    sp->ExecProc();
    // Read before the parameters are cleared for the second call below.
    const QString catalogId = sp->ParamByName(QStringLiteral("pcat_id")).value.toString();
    window.eb_catalogId->setText(catalogId);
    window.eb_catalogId->SetCustomValue(catalogId);
    window.eb_features->setText(sp->ParamByName(QStringLiteral("pwers")).value.toString());
    // Search would open a warning box for a missing id or features text. Leaving here first means
    // that a vehicle without these data is skipped quietly.
    if (catalogId.trimmed().isEmpty() || window.eb_features->text().trimmed().isEmpty())
        return;
    window.Search();
    TZMemTable *rows = window.mdEmission.get();
    // Search returns nothing, so a failed or empty request is recognised by the table having no
    // rows; nothing is written in that case.
    if (!rows->Active() || rows->RecordCount() == 0)
        return;
    // The same object now serves the second procedure, with its name replaced and the inputs and
    // outputs of the first one removed.
    sp->SetStoredProcName(QStringLiteral("write_ncar_wltp_for_print"));
    sp->Params().clear();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // An empty name means that the key has no parameter in the print procedure; such rows are
        // left out.
        const QString parameter = FordWltpPrintParameter(rows->FieldByName(QStringLiteral("key"))->AsString());
        bool number = false;
        const double value =
            rows->FieldByName(QStringLiteral("value"))->AsString().trimmed().replace(u',', u'.').toDouble(&number);
        if (!parameter.isEmpty() && number)
            sp->ParamByName(parameter) = {parameter, ftFloat, qiro::ParamType::Input, value};
    }
    // Added after the loop and independent of it, so the call is made with this id even if no row
    // supplied a parameter.
    sp->ParamByName(QStringLiteral("pPRINT_HIST_ID")) = {QStringLiteral("pPRINT_HIST_ID"), ftInteger,
                                                          qiro::ParamType::Input, printHistId};
    sp->ExecProc();
}

void RegisterFordWltp()
{
    // Both openers ignore the owner and arguments they receive and use the active window as
    // parent. They return true once the modal window is closed, whatever the user did in it.
    TModuleOpeners::Register(QStringLiteral("Open_ford_wltp_catalog"), [](QWidget *, const QVariantList &) {
        OpenFordWltpCatalog();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ford_wltp_emission"), [](QWidget *, const QVariantList &) {
        OpenFordWltpEmission();
        return true;
    });
}

} // namespace qiro::ford
