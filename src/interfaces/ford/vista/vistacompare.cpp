/*
 * Pairs the dealer's own vehicle orders with VISTA records and lets the user link or unlink the
 * pairs. A search builds one SQL statement from the chosen basis, the two date ranges and the
 * linked filter, and its result feeds the grid through the data source. Linking, details and
 * export work on that open result, so changing a filter closes it and disables their buttons until
 * the next search. Linking itself is done by stored procedures on the server, one row at a time.
 * The window is opened by name through the module openers.
 */
#include "interfaces/ford/vista/vistacompare.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdialogs.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The position in this list is the basis number given to VistaCompareBasisCondition, so the order
// here and the cases there must change together.
const char *const kBasisCaptions[] = {"Azonos gyári rendelésszám és azonos alvázszám",
                                      "Azonos gyári rendelésszám vagy azonos alvázszám",
                                      "Azonos gyári rendelésszám",
                                      "Azonos alvázszám",
                                      "Azonos gyári rendelésszám és különböző alvázszám",
                                      "Azonos alvázszám és különböző gyári rendelésszám"};

// Runs a stored procedure in the application's session with text inputs. The output parameter
// "result" is declared when withResult is set; without it the procedure is run for its effect and
// the answer is empty.
QString vcProcResult(const QString &name, const QList<QPair<QString, QString>> &inputs, bool withResult)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(Tdata_mod::Instance()->GetAppSession());
    sp.SetStoredProcName(name);
    for (const auto &[param, value] : inputs)
        sp.ParamByName(param) = {param, ftString, qiro::ParamType::Input, value};
    if (withResult)
        sp.ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftString, qiro::ParamType::Output, {}};
    sp.ExecProc();
    return withResult ? sp.ParamByName(QStringLiteral("result")).value.toString() : QString();
}

} // namespace

// Each condition starts with AND, so it must follow an existing where clause that uses the aliases
// n (order), c (car) and v (VISTA record). Basis 0 and any number without a case get the strictest
// match, where order number and VIN both agree.
QString VistaCompareBasisCondition(int basis)
{
    switch (basis) {
    case 1:
        // The outer brackets keep the OR together; without them the date and linked filters added
        // later would bind to the VIN half alone.
        return QStringLiteral(" AND ((v.dealerordernumber = n.factory_order_number) OR (c.vin_number = v.vin))");
    case 2:
        return QStringLiteral(" AND (v.dealerordernumber = n.factory_order_number)");
    case 3:
        return QStringLiteral(" AND (c.vin_number = v.vin)");
    case 4:
        // In SQL a comparison with NULL is not true, so a pair where either VIN is NULL does not
        // count as different and is not listed. The same holds for the order numbers in the next
        // case.
        return QStringLiteral(" AND ((v.dealerordernumber = n.factory_order_number) AND (c.vin_number <> v.vin))");
    case 5:
        return QStringLiteral(" AND ((v.dealerordernumber <> n.factory_order_number) AND (c.vin_number = v.vin))");
    default:
        return QStringLiteral(" AND ((v.dealerordernumber = n.factory_order_number) AND (c.vin_number = v.vin))");
    }
}

// Builds the filters, the grid and the buttons, sets the default dates and ends with a closed
// result. Signals are connected along the way, so closeResult can already run before the later
// widgets exist.
TfrmNcarVistaOTDCompare::TfrmNcarVistaOTDCompare(QWidget *owner)
    : TZForm(owner), qrySearch(std::make_unique<TZRpcClientDBQuery>()), dsSearch(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("frmNcarVistaOTDCompare"));
    setWindowTitle(GetLangText(0, QStringLiteral("VISTA és UGK kartonok összehasonlítása / összerendelése")));
    if (Tdata_mod *dm = Tdata_mod::Instance())
        qrySearch->SetSession(dm->GetAppSession());
    dsSearch->SetDataSet(qrySearch.get());

    // Shared by the four date fields, so a change to either range drops the result that was found
    // with the old dates.
    const auto dateEdit = [this](const char *name) {
        auto *d = new TZDateEdit(this);
        d->setObjectName(QLatin1String(name));
        connect(d, &TZDateEdit::OnChange, this, [this] { closeResult(); });
        return d;
    };
    deQiroDateFrom = dateEdit("deQiroDateFrom");
    deQiroDateTo = dateEdit("deQiroDateTo");
    deVistaDateFrom = dateEdit("deVISTADateFrom");
    deVistaDateTo = dateEdit("deVISTADateTo");
    btnQiroDate = new TZButton(QStringLiteral("&---"), this);
    btnQiroDate->setObjectName(QStringLiteral("btnQiroDate"));
    btnVISTADate = new TZButton(QStringLiteral("&---"), this);
    btnVISTADate->setObjectName(QStringLiteral("btnVISTADate"));
    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(GetLangText(0, QStringLiteral("Qiro rend. dátum")), this), 0, 0);
    dates->addWidget(deQiroDateFrom, 0, 1);
    dates->addWidget(deQiroDateTo, 0, 2);
    dates->addWidget(btnQiroDate, 0, 3);
    dates->addWidget(new QLabel(GetLangText(0, QStringLiteral("VISTA adat dátum")), this), 1, 0);
    dates->addWidget(deVistaDateFrom, 1, 1);
    dates->addWidget(deVistaDateTo, 1, 2);
    dates->addWidget(btnVISTADate, 1, 3);
    cbLinkedToo = new QCheckBox(GetLangText(0, QStringLiteral("Összerendeltek is.")), this);
    cbLinkedToo->setObjectName(QStringLiteral("cbLinkedToo"));
    dates->addWidget(cbLinkedToo, 2, 1, 1, 3);
    auto *basisBox = new QGroupBox(GetLangText(0, QStringLiteral("Összehasonlítás alapja")), this);
    auto *basisLayout = new QVBoxLayout(basisBox);
    for (const char *caption : kBasisCaptions) {
        auto *rb = new QRadioButton(GetLangText(0, QString::fromUtf8(caption)), basisBox);
        // The list's size before the button is added serves as its number, giving rbBasis0 to
        // rbBasis5 in the order of the captions.
        rb->setObjectName(QStringLiteral("rbBasis%1").arg(basis.size()));
        basis << rb;
        basisLayout->addWidget(rb);
        // Choosing another basis toggles two buttons, the old one off and the new one on; testing
        // for on closes the result once.
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                closeResult();
        });
    }
    // This fires toggled, and so closeResult, while the select-all box and the result buttons are
    // not yet created.
    basis.first()->setChecked(true);
    connect(cbLinkedToo, &QCheckBox::toggled, this, [this] { closeResult(); });
    auto *filters = new QHBoxLayout;
    filters->addLayout(dates);
    filters->addWidget(basisBox);
    filters->addStretch(1);

    grid = new TZcxGrid(this);
    tvSearch = qiro::masterdata::CreateRegisterView(
        grid,
        {{QStringLiteral("OWN_ORDER_NUMBER"), 0, QStringLiteral("Rendelés szám"), true},
         {QStringLiteral("ORBITNUMBER"), 0, QStringLiteral("Orbitszám")},
         {QStringLiteral("QIRO_ORDER_DATE"), 0, QStringLiteral("Qiro rend.dát.")},
         {QStringLiteral("VISTA_DATA_DATE"), 0, QStringLiteral("VISTA adat.dát.")},
         {QStringLiteral("QIRO_ORDERNO"), 0, QStringLiteral("Gyári rend.sz.")},
         {QStringLiteral("VISTA_ORDERNO"), 0, QStringLiteral("VISTA rend.sz.")},
         {QStringLiteral("QIRO_VIN"), 0, QStringLiteral("Qiro alv.szám")},
         {QStringLiteral("VISTA_VIN"), 0, QStringLiteral("VISTA alv.szám")},
         {QStringLiteral("QIRO_MODEL"), 0, QStringLiteral("Qiro modell")},
         {QStringLiteral("VISTA_MODEL"), 0, QStringLiteral("VISTA modell")}},
        dsSearch.get());
    // Lets several pairs be linked or unlinked in one go; btnLinkClick walks the selected rows.
    tvSearch->SetMultiSelect(true);

    btnSearch = new TZButton(GetLangText(0, QStringLiteral("&Keresés")), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnShow = new TZButton(GetLangText(0, QStringLiteral("Részletek")), this);
    btnShow->setObjectName(QStringLiteral("btnShow"));
    btnLink = new TZButton(GetLangText(0, QStringLiteral("Összerendelés")), this);
    btnLink->setObjectName(QStringLiteral("btnLink"));
    btnUnlink = new TZButton(GetLangText(0, QStringLiteral("Szétkapcsolás")), this);
    btnUnlink->setObjectName(QStringLiteral("btnUnlink"));
    btnPrint = new TZButton(GetLangText(0, QStringLiteral("Nyomtatás")), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnExport = new TZButton(GetLangText(0, QStringLiteral("Export")), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    cbSelectAll = new QCheckBox(GetLangText(0, QStringLiteral("Mindent kijelöl")), this);
    cbSelectAll->setObjectName(QStringLiteral("cbSelectAll"));
    auto *close = new TZButton(GetLangText(1000007, QStringLiteral("&Kilép")), this);
    close->setObjectName(QStringLiteral("btnClose"));
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btnSearch, btnShow, btnLink, btnUnlink, btnPrint, btnExport, cbSelectAll})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    resize(1200, 640);

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(); });
    connect(btnLink, &QPushButton::clicked, this, [this] { btnLinkClick(true); });
    connect(btnUnlink, &QPushButton::clicked, this, [this] { btnLinkClick(false); });
    connect(btnShow, &QPushButton::clicked, this, [this] { btnShowClick(); });
    // A double click follows the state of the details button, so it does nothing while there is no
    // result.
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnShow->isEnabled())
            btnShowClick();
    });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, true);
    });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    // clicked comes from the user and not from setChecked, so when closeResult unticks the box
    // this handler does not run.
    connect(cbSelectAll, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            tvSearch->SelectAll();
        else
            tvSearch->ClearSelection();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The preset is a local copy, so each opening of the interval dialog starts from the same
    // value and the choice made there is not kept.
    const auto interval = [this](TZDateEdit *from, TZDateEdit *to, const QString &title) {
        int preset = 7;
        ShowDateIntervalDialog(title, from, to, preset);
    };
    connect(btnQiroDate, &QPushButton::clicked, this,
            [this, interval] { interval(deQiroDateFrom, deQiroDateTo, GetLangText(0, QStringLiteral("Qiro rend. dátum"))); });
    connect(btnVISTADate, &QPushButton::clicked, this, [this, interval] {
        interval(deVistaDateFrom, deVistaDateTo, GetLangText(0, QStringLiteral("VISTA adat dátum")));
    });
    // The current year in both ranges.
    const QDate today = qiro::ClockToday();
    // In 2024, for example, both ranges run from 2024-01-01 to 2024-12-31.
    for (TZDateEdit *from : {deQiroDateFrom, deVistaDateFrom})
        from->SetDate(qiro::ToDateTime(QDate(today.year(), 1, 1)));
    for (TZDateEdit *to : {deQiroDateTo, deVistaDateTo})
        to->SetDate(qiro::ToDateTime(QDate(today.year(), 12, 31)));
    closeResult();
}

// The query is closed while the data source and the grid still exist: the members go after this
// body, and the grid, a child widget, later still in the base class.
TfrmNcarVistaOTDCompare::~TfrmNcarVistaOTDCompare()
{
    qrySearch->Close();
}

// Drops the result once a filter no longer matches it, so that nothing is linked or exported from
// a list found with other settings. The null checks are needed because the constructor triggers it
// before every widget is made.
void TfrmNcarVistaOTDCompare::closeResult()
{
    if (qrySearch)
        qrySearch->Close();
    if (cbSelectAll)
        cbSelectAll->setChecked(false);
    if (btnShow)
        updateButtons();
}

// The search button and the select-all box are left out, as a search must stay possible without a
// result.
void TfrmNcarVistaOTDCompare::updateButtons()
{
    const bool rows = qrySearch->Active() && !qrySearch->IsEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{btnShow, btnLink, btnUnlink, btnPrint, btnExport})
        w->setEnabled(rows);
}

void TfrmNcarVistaOTDCompare::btnSearchClick()
{
    // One radio button is checked from construction on; should none be, 0 stands for the strictest
    // basis.
    int chosen = 0;
    for (int i = 0; i < basis.size(); ++i)
        if (basis.at(i)->isChecked())
            chosen = i;
    // Orders and cars are joined by car_guid, but nothing here ties the VISTA records to them; the
    // basis condition does that, and without it each order would pair with every VISTA record. One
    // order can therefore appear on several rows. customer_status has no grid column and is read
    // by btnShowClick.
    QString sql = QStringLiteral(
        "select n.own_order_number, n.customer_status, v.orbitnumber, n.order_date qiro_order_date, "
        "v.documentdate vista_data_date, n.factory_order_number qiro_orderno, v.dealerordernumber vista_orderno, "
        "c.vin_number qiro_vin, v.vin vista_vin, c.cartype_desc qiro_model, v.build_details vista_model\n"
        "from vehicle_order n, car c, vistaotd v\n"
        "where c.car_guid = n.car_guid and c.deleted is null and v.deleted is null");
    sql += VistaCompareBasisCondition(chosen);
    AddDateFromCondition(sql, QStringLiteral("n.order_date"), true, qiro::ToOptionalQDate(deQiroDateFrom->Date()));
    AddDateToCondition(sql, QStringLiteral("n.order_date"), true, qiro::ToOptionalQDate(deQiroDateTo->Date()));
    AddDateFromCondition(sql, QStringLiteral("v.documentdate"), true, qiro::ToOptionalQDate(deVistaDateFrom->Date()));
    AddDateToCondition(sql, QStringLiteral("v.documentdate"), true, qiro::ToOptionalQDate(deVistaDateTo->Date()));
    // An order counts as linked once it has an orbit number; unless the box is ticked, those
    // orders are left out.
    if (!cbLinkedToo->isChecked())
        sql += QStringLiteral(" AND n.orbitnumber IS NULL");
    // Must come after the last condition, as nothing can be added to the where clause behind it.
    // The leading line break also separates it from the text before.
    sql += QStringLiteral("\norder by n.own_order_number, v.orbitnumber, v.orderversion");
    qrySearch->Close();
    qrySearch->SetSql({sql});
    qrySearch->Open();
    // Done before the message, so the buttons are already disabled while the user reads that
    // nothing was found.
    updateButtons();
    if (qrySearch->IsEmpty()) {
        AppMessageDlg(GetLangText(1002276, QStringLiteral("Nem talált adatot!")), mtInformation, mbOK);
        return;
    }
    qrySearch->First();
}

// Links the selected rows to their VISTA records, or unlinks them. Both directions call the same
// procedure with the order number: linking passes the row's orbit number, unlinking an empty one
// and without the check for another order. The result is not queried again, so the list keeps
// showing the state of the last search.
void TfrmNcarVistaOTDCompare::btnLinkClick(bool link)
{
    if (!qrySearch->Active() || qrySearch->IsEmpty())
        return;
    m_selected.clear();
    // The rows are gathered before any work, so moving the focus in the loop below cannot change
    // the list being walked. Group headings carry no record and are left out.
    for (int row : tvSearch->SelectedRows())
        if (!tvSearch->IsGroupRow(row))
            m_selected << row;
    if (m_selected.isEmpty())
        return;
    // Remembered because the loop moves the focus to each row in turn; it is put back after the
    // last one.
    const int focused = tvSearch->FocusedRowIndex();
    for (int row : std::as_const(m_selected)) {
        // The row's record becomes the current one of the result.
        tvSearch->SetFocusedRowIndex(row);
        const QString order = qrySearch->FieldByName(QStringLiteral("OWN_ORDER_NUMBER"))->AsString().trimmed();
        QString orbit;
        if (link) {
            orbit = qrySearch->FieldByName(QStringLiteral("ORBITNUMBER"))->AsString().trimmed();
            const QString carrier =
                vcProcResult(QStringLiteral("GET_NCAR_ORDERNO_BY_ORBIT"), {{QStringLiteral("pORBITNUMBER"), orbit}}, true)
                    .trimmed();
            // An orbit number may belong to one order. An empty answer means it is free, and the
            // row's own order number means this pair is linked already, so both go on.
            if (!carrier.isEmpty() && carrier != order) {
                AppMessageDlg(FormatB(GetLangText(2204462, QStringLiteral("A \"%s\" orbitszámot más karton(ok)ra "
                                                                          "(\"%s\") is berögzítették már!")),
                                      {orbit, carrier}),
                              mtWarning, mbOK);
                // Stops at the first conflict. With rows 3, 5 and 7 selected and a conflict on 5,
                // row 3 has already been sent and 7 is not tried; the selection stays and the
                // focus rests on row 5, the one refused.
                return;
            }
        }
        vcProcResult(QStringLiteral("VISTAOTD_COMPARE"),
                     {{QStringLiteral("pORBITNUMBER"), orbit}, {QStringLiteral("pOWN_ORDER_NUMBER"), order}}, false);
    }
    tvSearch->ClearSelection();
    tvSearch->SetFocusedRowIndex(focused);
    AppMessageDlg(link ? GetLangText(2204993, QStringLiteral("A kijelölt karton(ok) Összerendelése sikeresen "
                                                             "befejeződött!"))
                       : GetLangText(2204994, QStringLiteral("A kijelölt karton(ok) Szétkapcsolása sikeresen "
                                                             "befejeződött!")),
                  mtInformation, mbOK);
}

// Writes the grid's rows as UTF-8 text to a file the user picks, then opens that file. An existing
// file is overwritten.
void TfrmNcarVistaOTDCompare::btnExportClick()
{
    if (!qrySearch->Active() || qrySearch->IsEmpty())
        return;
    TZSaveDialog dialog(this);
    dialog.SetName(QStringLiteral("sdExport"));
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilter(QStringLiteral("txt (*.txt)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().first();
    // Groups are opened before the text is taken from the grid, and they stay open afterwards.
    tvSearch->FullExpand();
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        AppMessageDlg(file.errorString(), mtError, mbOK);
        return;
    }
    file.write(tvSearch->CopyText(false, true).toUtf8());
    // Closing writes out what is still buffered, so the program opened next finds the whole file.
    file.close();
    qiro::OpenUrl(QUrl::fromLocalFile(fileName));
}

// Opens the deal card of the result's current record, not of all selected rows. The order number
// and the customer status come from the query, so both columns must stay in its select list.
void TfrmNcarVistaOTDCompare::btnShowClick()
{
    if (!qrySearch->Active() || qrySearch->IsEmpty())
        return;
    TNcarDealCardRequest request;
    request.owner = this;
    request.ownOrderNumber = qrySearch->FieldByName(QStringLiteral("OWN_ORDER_NUMBER"))->AsString();
    request.kind = QStringLiteral("new");
    request.page = 1;
    request.dealState = qrySearch->FieldByName(QStringLiteral("CUSTOMER_STATUS"))->AsInteger();
    TVehicleSalesServices::ShowNcarDealCard(request);
}

void ShowVistaCardComparison(QWidget *owner)
{
    TfrmNcarVistaOTDCompare w(owner ? owner : QApplication::activeWindow());
    // exec returns when the window is closed, so the window can live on the stack.
    w.exec();
}

void RegisterVistaCardComparison()
{
    // The name is the key by which the window is opened, so it must stay the same as the one
    // callers use. The arguments are ignored, and true is returned once the window has been
    // closed.
    TModuleOpeners::Register(QStringLiteral("Open_ncar_vistaotd_compare"), [](QWidget *owner, const QVariantList &) {
        ShowVistaCardComparison(owner);
        return true;
    });
}
