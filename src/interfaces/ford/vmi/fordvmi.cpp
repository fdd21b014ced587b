/*
 * Shows stored VMI payment documents in a grid, searched by invoice date, document, order number
 * and VIN, and has the server import new ones. The filters are packed by SearchDocument, sent by
 * Search through the application session, and the JSON reply is loaded into qVmi, which reaches
 * the grid view through dsVmi. GetVmiDatas runs the import and ends in the same Search, so
 * imported rows pass the current filters too. The radio buttons decide the grid's grouping through
 * ApplyGrouping, which runs again after a search that returned rows. Saved criteria travel through
 * numbered slots that SaveCriteria writes and LoadCriteria reads, so the two must be changed
 * together.
 */
#include "interfaces/ford/vmi/fordvmi.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "base/interfacefailure.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "vehicles/register/vhcform.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString vmText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Gives a filter date as text for the server, or a null value when the field holds no day.
// Anything below 1.0 counts as empty; 5 March 2024 becomes "2024.03.05", with any time of day
// dropped.
QVariant vmDay(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QVariant() : QVariant(qiro::ToQDateTime(d).date().toString(QStringLiteral("yyyy.MM.dd")));
}

// Trims the field and turns an empty or blank one into a null value, so " AB12 " is sent as "AB12"
// and "   " as no criterion.
QVariant vmText(const QLineEdit *edit)
{
    const QString text = edit->text().trimmed();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The connecting window with the call's caption, and a note in small type where the call
// may take long; closed with the pointer.
std::unique_ptr<Tfrm_Connecting> vmWait(QWidget *owner, const QString &caption, const QString &note = QString())
{
    // Without a widget application no window can be built, so callers get a null pointer; they
    // only hold it for its lifetime and never dereference it.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto wait = std::make_unique<Tfrm_Connecting>(owner);
    wait->setWindowTitle(caption);
    wait->show();
    // After showing, which puts the common waiting text on the label.
    if (!note.isEmpty()) {
        QFont small = wait->Label2->font();
        small.setPointSize(8);
        wait->Label2->setFont(small);
        wait->Label2->setText(note);
    }
    // The server call that follows blocks this thread, so the window has to be painted now or it
    // would stay blank until the reply.
    QCoreApplication::processEvents();
    return wait;
}

// Null when there is no data module; Search and GetVmiDatas then return without doing anything.
TZRpcClientDBSession *vmSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

} // namespace

Tford_vmi_frm::Tford_vmi_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ford_vmi_frm"));
    setWindowTitle(vmText(1010750, "VMI data query"));
    // The dataset and its source must exist before the grid view is created further down, because
    // the view is bound to dsVmi at once.
    qVmi = std::make_unique<TZRpcClientDBDataset>();
    dsVmi = std::make_unique<TDataSource>();
    dsVmi->SetDataSet(qVmi.get());

    lb_date = new QLabel(vmText(2204743, "Számla dátum"), this);
    deSInvoiceDateFrom = new TZDateEdit(this);
    deSInvoiceDateFrom->setObjectName(QStringLiteral("deSInvoiceDateFrom"));
    deSInvoiceDateTo = new TZDateEdit(this);
    deSInvoiceDateTo->setObjectName(QStringLiteral("deSInvoiceDateTo"));
    b_dates = NamedButton(this, "b_dates", QStringLiteral("&---"));
    e_document_id = new TZEdit(this);
    e_document_id->setObjectName(QStringLiteral("e_document_id"));
    e_vehicle_order_number = new TZEdit(this);
    e_vehicle_order_number->setObjectName(QStringLiteral("e_vehicle_order_number"));
    ce_vin = new TZComboEdit(this);
    ce_vin->setObjectName(QStringLiteral("ce_vin"));
    ce_vin->setMaxLength(17);
    auto *grouping = new QGroupBox(vmText(1011518, "Csoportosítás"), this);
    const QStringList items = vmText(1010752, "Alapértelmezett\nAlvázszám\nBizonylat azonosító\nSzámla dátum")
                                  .split(u'\n');
    // The four buttons exclude each other because they share the group box as parent. A
    // translation with fewer than four lines leaves the remaining captions empty, as value()
    // returns an empty string beyond the end.
    rg_default = new QRadioButton(items.value(0), grouping);
    rg_vin = new QRadioButton(items.value(1), grouping);
    rg_document = new QRadioButton(items.value(2), grouping);
    rg_date = new QRadioButton(items.value(3), grouping);
    auto *groupLayout = new QHBoxLayout(grouping);
    for (QRadioButton *b : {rg_default, rg_vin, rg_document, rg_date})
        groupLayout->addWidget(b);
    // Grouping by document is the starting choice. The toggled handlers are not connected yet, so
    // it takes effect only with the ApplyGrouping call at the end of the constructor.
    rg_document->setChecked(true);
    b_search = NamedButton(this, "b_search", 1000038, "Search");
    b_search->setDefault(true);
    b_default = NamedButton(this, "b_default", 2200099, "Alap.felt.betöltés");
    b_save = NamedButton(this, "b_save", 1002285, "Feltetel &mentese");
    b_load = NamedButton(this, "b_load", 1002286, "Feltetelek");
    b_get = NamedButton(this, "b_get", 1010751, "Get VMI Datas");
    b_print = NamedButton(this, "b_print", 1008670, "Nyomtatás");
    b_export = NamedButton(this, "b_export", 1001140, "Export");
    b_ok = NamedButton(this, "b_ok", 1000035, "Ok");
    b_cancel = NamedButton(this, "b_cancel", 1000036, "Cancel");

    grid = new TZcxGrid(this);
    using Column = qiro::masterdata::TRegisterColumn;
    const auto col = [](const char *field, int id, const char *caption) {
        return Column{QLatin1String(field), id, QString::fromUtf8(caption)};
    };
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {col("VIN", 1004250, "Alvázszám"), col("ModelDescription", 1000696, "Modell"),
         col("RegistrationID", 1005320, "Jármű reg. azonosítója"),
         col("VehicleOrderNumber", 4000062, "Új jármű rendelésszám"), col("DocumentID", 9001834, "Bizonylat azonosító"),
         col("InvoiceDate", 2204743, "Számla dátum"), col("CreditDebitIndicator", 1005364, "Jóváírás/Terhelés"),
         col("currencyID", 1000106, "Devizanem"), col("PaymentCategory", 1010747, "Kifizetési kategória"),
         col("PaymentType", 1010748, "Kifizetés típusa"), col("RetailType", 1000178, "Értékesítés típusa"),
         col("FleetAccountString", 1005645, "Flotta ügylet szám"), col("PaymentAmount", 2205298, "Kifizetési összeg"),
         col("VATAmount", 2205418, "Áfa érték"), col("ChargeAmount", 1005321, "Díj összege"),
         col("TotalAmountOfThisProgram", 1005322, "Program teljes összege"),
         col("PaymentID", 1005326, "Kifizetés azonosítója"), col("BatchNumber", 1005345, "Köteg azonosító"),
         col("EarningDealerCode", 1005348, "Értékesítő kereskedés"),
         col("VehicleRegistrationDate", 2205068, "Regisztrálás dátum"),
         col("FirstInvoiceDealer", 1005358, "Első számlázott kereskedés"),
         col("FirstInvoiceMarket", 1005351, "Első számlázott piac"), col("DocumentDateTime", 9000191, "Bizonylat dátuma"),
         col("ContractDate", 1010501, "Szerződés dátuma"), col("OriginalSoldDate", 1005359, "Eredeti eladás dátuma"),
         col("VATDescriptor", 1000064, "ÁFA kulcs")},
        dsVmi.get());
    tv->OptionsView.Footer = true;
    // The footer totals the four amount columns. These names must stay in the column list above,
    // since the looked-up column is used without a check.
    for (const char *field : {"VATAmount", "PaymentAmount", "ChargeAmount", "TotalAmountOfThisProgram"})
        tv->ColumnByFieldName(QLatin1String(field))->FooterKind = qiro::grid::skSum;
    // These two amounts are also summed for each group, on top of the grand total in the footer.
    for (const char *field : {"VATAmount", "PaymentAmount"}) {
        tv->ColumnByFieldName(QLatin1String(field))->GroupKind = qiro::grid::skSum;
        tv->ColumnByFieldName(QLatin1String(field))->GroupFooterKind = qiro::grid::skSum;
    }

    auto *filters = new QGridLayout;
    filters->addWidget(lb_date, 0, 0);
    filters->addWidget(deSInvoiceDateFrom, 0, 1);
    filters->addWidget(deSInvoiceDateTo, 0, 2);
    filters->addWidget(b_dates, 0, 3);
    filters->addWidget(new QLabel(vmText(9001834, "Bizonylat azonosító"), this), 1, 0);
    filters->addWidget(e_document_id, 1, 1, 1, 2);
    filters->addWidget(new QLabel(vmText(4000062, "Új jármű rendelésszám"), this), 2, 0);
    filters->addWidget(e_vehicle_order_number, 2, 1, 1, 2);
    filters->addWidget(new QLabel(vmText(1004068, "&Alvázszám"), this), 3, 0);
    filters->addWidget(ce_vin, 3, 1, 1, 2);
    filters->addWidget(grouping, 4, 0, 1, 4);
    auto *sets = new QVBoxLayout;
    for (QWidget *w : {b_search, b_default, b_save, b_load})
        sets->addWidget(w);
    sets->addStretch(1);
    filters->addLayout(sets, 0, 4, 5, 1);
    filters->setColumnStretch(5, 1);
    auto *bottom = new QHBoxLayout;
    for (QWidget *w : {b_get, b_print, b_export})
        bottom->addWidget(w);
    bottom->addStretch(1);
    bottom->addWidget(b_ok);
    bottom->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(1200, 640);

    // Order numbers are kept in upper case while typing. The setText call does not start this
    // handler again, because textEdited is emitted only for the user's own edits.
    connect(e_vehicle_order_number, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper())
            e_vehicle_order_number->setText(text.toUpper());
    });
    // A VIN typed by hand no longer belongs to the vehicle picked earlier, so its id is dropped.
    // Setting the text from code does not emit textEdited, which lets the picker below and
    // LoadCriteria fill in the VIN and keep the id.
    connect(ce_vin, &QLineEdit::textEdited, this, [this] { VehicleId = 0; });
    connect(ce_vin, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString vin = ce_vin->text().trimmed(), plate, spare, guid;
        const int car = ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, false, true, true, false, false, false);
        if (car > 0) {
            ce_vin->setText(vin);
            VehicleId = car;
        }
    });
    connect(b_dates, &QPushButton::clicked, this, [this] {
        // The dialog works on a copy, so DatePreset changes only when the dialog returns true.
        int preset = DatePreset;
        if (ShowDateIntervalDialog(lb_date->text().remove(u'&'), deSInvoiceDateFrom, deSInvoiceDateTo, preset, false,
                                   false))
            DatePreset = preset;
    });
    for (QRadioButton *b : {rg_default, rg_vin, rg_document, rg_date})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            // Switching buttons emits toggled twice, first off for the old one and then on for the
            // new one. Reacting only to the second regroups once, with the final state.
            if (on)
                ApplyGrouping();
        });
    // Wraps a button's action so that an Exception ends in the application's handler with this
    // window as its source, and does not travel out through Qt's event loop.
    const auto guarded = [this](auto action) {
        return [this, action] {
            try {
                action();
            } catch (const Exception &e) {
                TZAppEventsList::HandleException(this, e);
            }
        };
    };
    connect(b_search, &QPushButton::clicked, this, guarded([this] { Search(); }));
    connect(b_get, &QPushButton::clicked, this, guarded([this] { GetVmiDatas(); }));
    connect(b_default, &QPushButton::clicked, this, guarded([this] { LoadDefaultCriteria(); }));
    connect(b_save, &QPushButton::clicked, this, [this] { SaveCriteria(); });
    connect(b_load, &QPushButton::clicked, this, [this] {
        Tsscload_frm form(this);
        form.Set_formid(FormId);
        if (form.exec() == QDialog::Accepted)
            LoadCriteria(&form);
    });
    // Print and export do nothing until a search has put at least one row into the dataset.
    const auto rows = [this] { return qVmi->Active() && !qVmi->IsEmpty(); };
    connect(b_print, &QPushButton::clicked, this, [this, rows] {
        if (rows())
            ShowGridExportPrint(this, grid, windowTitle(), QString(), true, false);
    });
    connect(b_export, &QPushButton::clicked, this, [this, rows] {
        if (rows())
            ShowGridExportPrint(this, grid, windowTitle(), QString(), false, true);
    });
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyGrouping();
}

Tford_vmi_frm::~Tford_vmi_frm()
{
    // The grid is a child widget and is deleted by the base class only after this class's members,
    // dsVmi among them, are gone. Detaching here keeps the view from holding a pointer to a
    // destroyed source.
    tv->SetDataSource(nullptr);
}

// All five names are put into the document, with null for a criterion left empty. VehicleId and
// the grouping are not sent; the server gets the VIN text alone.
QVariant Tford_vmi_frm::SearchDocument() const
{
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("date_from"), vmDay(deSInvoiceDateFrom));
    doc.put(QStringLiteral("date_to"), vmDay(deSInvoiceDateTo));
    doc.put(QStringLiteral("document_id"), vmText(e_document_id));
    doc.put(QStringLiteral("order_number"), vmText(e_vehicle_order_number));
    doc.put(QStringLiteral("vin"), vmText(ce_vin));
    return QVariant::fromValue(doc);
}

void Tford_vmi_frm::Search()
{
    TZRpcClientDBSession *session = vmSession();
    if (!session)
        return;
    QVariant reply;
    {
        // The inner block limits the waiting window to the call, so it is closed before the reply
        // is processed, and also when the call throws.
        const auto wait = vmWait(this, vmText(1010750, "VMI adatok lekérdezése"));
        reply = session->Call(QStringLiteral("vmi.load_saved_datas"), {SearchDocument()});
    }
    // An empty answer leaves the rows of the previous search.
    if (JsonReadInt(reply, QStringLiteral("rowcount")) == 0)
        return;
    // The view is detached while the rows are replaced, so it does not follow a half-loaded
    // dataset, and is attached again once loading is done.
    tv->SetDataSource(nullptr);
    qVmi->LoadJsonResult(reply);
    tv->SetDataSource(dsVmi.get());
    // Puts the grouping back to the radio buttons' choice, which replaces group levels set in
    // another way, such as those restored by LoadCriteria.
    ApplyGrouping();
}

void Tford_vmi_frm::GetVmiDatas()
{
    TZRpcClientDBSession *session = vmSession();
    if (!session)
        return;
    QString reply;
    {
        const auto wait = vmWait(this, vmText(1010751, "VMI adatok importálása"),
                                 vmText(1005367, "Figyelem! A folyamat akár 1 percig is eltarthat! Kérem várjon..."));
        // A failure of the import is shown here under the interface's name and ends the method. An
        // Exception from the later Search is not caught here and goes to the button's guard.
        try {
            reply = session->Call(QStringLiteral("vmi.getvehicleinitiativepaymentinvoice")).toString();
        } catch (const Exception &e) {
            // The manufacturer's interfaces tell a failure by its kind, under the interface's name.
            ShowInterfaceFailure(e, QStringLiteral("VMI"));
            return;
        }
    }
    // The server reports an empty import as text, matched in any letter case and anywhere in the
    // reply. Any other reply is taken as the list of imported documents and shown as it came.
    if (reply.toUpper().contains(QLatin1String("NO DATA"))) {
        AppMessageDlg(vmText(1005374, "Nincs új VMI adat!"), mtInformation, mbOK);
        return;
    }
    AppMessageDlg(FormatB(vmText(1005375, "A következő bizonylatok kerültek importálásra: %s"), {reply}),
                  mtInformation, mbOK);
    // Reloads the grid with the filters as they stand, so an imported document outside them does
    // not appear.
    Search();
}

// Gives the chosen column group level 0 and ungroups the other two with -1. With rg_date checked,
// VIN and DocumentID get -1 and InvoiceDate 0; with rg_default all three get -1. It can be called
// repeatedly without further effect.
void Tford_vmi_frm::ApplyGrouping()
{
    const auto group = [this](const char *field, bool on) {
        if (auto *c = tv->ColumnByFieldName(QLatin1String(field)))
            c->SetGroupIndex(on ? 0 : -1);
    };
    group("VIN", rg_vin->isChecked());
    group("DocumentID", rg_document->isChecked());
    group("InvoiceDate", rg_date->isChecked());
}

void Tford_vmi_frm::SaveCriteria()
{
    Tssc_saveform form(this);
    // The slot numbers are the stored format: LoadCriteria reads the same numbers, so renumbering
    // them would misread sets already saved.
    form.Set_formid(FormId, QString());
    form.add_str(1, e_document_id->text());
    form.add_str(2, e_vehicle_order_number->text());
    form.add_str(3, ce_vin->text());
    form.add_int(4, VehicleId);
    // The interval is stored as its preset number only. The two dates themselves are not saved,
    // and loading works them out again from the preset.
    form.add_int(5, DatePreset);
    form.add_int(6, rg_vin->isChecked() ? 1 : rg_document->isChecked() ? 2 : rg_date->isChecked() ? 3 : 0);
    // Slots 7, 8 and 9 hold the real group level of each column, which can differ from the radio
    // choice when the grid was grouped otherwise.
    int id = 7;
    for (const char *field : {"VIN", "DocumentID", "InvoiceDate"})
        form.add_int(id++, tv->ColumnByFieldName(QLatin1String(field))->GroupIndex());
    form.exec();
}

void Tford_vmi_frm::LoadCriteria(Tsscload_frm *form)
{
    e_document_id->setText(form->get_str(1));
    e_vehicle_order_number->setText(form->get_str(2));
    ce_vin->setText(form->get_str(3));
    VehicleId = form->get_int(4, 0);
    DatePreset = form->get_int(5, -1);
    // Both dates are cleared first, so none from the previous criteria remains beside what the
    // preset fills in.
    deSInvoiceDateFrom->SetDate(NoDate);
    deSInvoiceDateTo->SetDate(NoDate);
    ApplyDateIntervalPreset(deSInvoiceDateFrom, deSInvoiceDateTo, DatePreset);
    // A set without this slot falls back to 2, grouping by document, the same as a new window.
    const int grouping = form->get_int(6, 2);
    (grouping == 1 ? rg_vin : grouping == 2 ? rg_document : grouping == 3 ? rg_date : rg_default)->setChecked(true);
    // This has to come after the radio button, whose toggled handler runs ApplyGrouping and would
    // overwrite the levels. With 0, -1 and 1 stored, the rows are grouped by VIN and, within it,
    // by invoice date.
    int id = 7;
    for (const char *field : {"VIN", "DocumentID", "InvoiceDate"})
        tv->ColumnByFieldName(QLatin1String(field))->SetGroupIndex(form->get_int(id++, -1));
}

void Tford_vmi_frm::LoadDefaultCriteria()
{
    // Closing the dataset also removes the rows of the last search; the user has to search again
    // with the restored criteria.
    qVmi->Close();
    e_document_id->clear();
    e_vehicle_order_number->clear();
    ce_vin->clear();
    VehicleId = 0;
    deSInvoiceDateFrom->SetDate(NoDate);
    deSInvoiceDateTo->SetDate(NoDate);
    rg_document->setChecked(true);
    // Needed besides the line above: when rg_document is already checked, no toggled signal comes,
    // and a grouping changed in the grid would remain.
    ApplyGrouping();
    // Without a default set, the cleared fields and document grouping are the result. Otherwise
    // the set is opened by its id, without showing the dialog, and applied over them.
    const QString setId = DefaultSavedSearchSetId(FormId);
    if (setId.isEmpty())
        return;
    Tsscload_frm form(this);
    form.Set_formid(FormId);
    if (form.open_ssc(setId))
        LoadCriteria(&form);
}

namespace qiro::ford {

// Runs the window modally over the active one and returns when it is closed; the window lives on
// the stack and is destroyed here.
void ShowVmiData()
{
    Tford_vmi_frm window(QApplication::activeWindow());
    window.exec();
}

void RegisterVmiData()
{
    // The window is reachable by this name only after registration. The opener ignores the owner
    // and arguments it is given and returns true once the window has closed.
    TModuleOpeners::Register(QStringLiteral("Open_ford_vmi"), [](QWidget *, const QVariantList &) {
        ShowVmiData();
        return true;
    });
}

} // namespace qiro::ford
