#include "accounting/masterdata/accountingmasterdata.h"
#include "accounting/masterdata/accountingcustomers.h"
#include "accounting/masterdata/chartofaccounts.h"
#include "accounting/masterdata/registerreports.h"

#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/portalconnection.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <optional>

using namespace qiro::masterdata;

namespace {

const QString kCustomersViewRight = QStringLiteral("konyvfunc_partnerek_lek");
const QString kCustomersEditRight = QStringLiteral("konyvfunc_partnerek_edit");
const QString kDateFormat = QStringLiteral("yyyy.MM.dd");

Tfrm_Konyvelesi_Cimek_Karb &customersOf(TMasterRegisterForm &form)
{
    return static_cast<Tfrm_Konyvelesi_Cimek_Karb &>(form);
}

// The values of a customer as the update takes them, by list field.
const char *const kCustomerParams[][2] = {
    {"KNYVCIM_ID", "pknyvcim_id"},           {"KNYVCIM_NEV", "pknyvcim_nev"},
    {"KNYVCIM_VAROS", "pknyvcim_varos"},     {"KNYVCIM_IRSZAM", "pknyvcim_irszam"},
    {"KNYVCIM_UTCA", "pknyvcim_utca"},       {"KNYVCIM_ADOSZAM", "pknyvcim_adoszam"},
    {"KNYVCIM_TELEFON", "pknyvcim_telefon"}, {"KNYVCIM_EUADOSZAM", "pknyvcim_euadoszam"},
    {"COUNTRY_ISO_KOD", "pcountry_iso_kod"}, {"SZALL_FKV_SZAM", "pszall_fkv_szam"},
    {"VEVO_FKV_SZAM", "pvevo_fkv_szam"}};

QVariant typeParam(const QVariant &type)
{
    return type.isNull() || type.toInt() == 0 ? QVariant(QString()) : QVariant(type.toInt());
}

void searchAgainOn(TMasterRegisterForm &form, int id)
{
    form.currentId = id;
    form.currentDescription.clear();
    customersOf(form).searched = true;
    form.RefreshList();
}

bool deleteOrRestoreCustomer(TMasterRegisterForm &form)
{
    const bool deleted = form.CurrentValue(QStringLiteral("KNYVCIM_STATUS")).toString() != QLatin1String("E");
    const QString question = deleted ? GetLangText(9001346, QStringLiteral("Visszaállítja a kijelölt tételt?"))
                                     : GetLangText(9001345, QStringLiteral("Biztosan töröltté teszi a kijelölt tételt?"));
    if (AppMessageDlg(question, mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
        return false;
    QList<QPair<QString, QVariant>> params;
    for (const auto &p : kCustomerParams)
        params.append({QString::fromLatin1(p[1]), form.CurrentValue(QString::fromLatin1(p[0]))});
    params.append({QStringLiteral("pugyftip_id"), typeParam(form.CurrentValue(QStringLiteral("K_UGYFTIP_ID")))});
    params.append({QStringLiteral("pknyvcim_status"), deleted ? QStringLiteral("E") : QStringLiteral("N")});
    RunRegisterProc(QStringLiteral("KONYVELESI_CIMEK_UPD"), params);
    form.changed = true;
    searchAgainOn(form, form.CurrentValue(QStringLiteral("KNYVCIM_ID")).toInt());
    return false;
}

void loadCustomers(TMasterRegisterForm &form, TZRpcClientDBQuery &query)
{
    Tfrm_Konyvelesi_Cimek_Karb &customers = customersOf(form);
    // The list stays empty until a search.
    if (!customers.searched)
        return;
    const QVariant document = customers.SearchDocument();
    customers.lookupId = 0;
    query.LoadJsonResult(RegisterCall(QStringLiteral("accounting.get_booking_customers"), {document}));
    if (customers.btn_search) {
        customers.btn_search->setEnabled(false);
        customers.btn_search->setDefault(false);
    }
    if (form.chooseMode)
        form.b_ok->setDefault(true);
}

bool validateCustomer(TMasterEditDialog &dialog)
{
    if (dialog.Text(QStringLiteral("ebxNev")).isEmpty())
        return dialog.Refuse(9001290, QStringLiteral("A név nem lehet üres!"), QStringLiteral("ebxNev"));
    auto &editor = static_cast<Tfrm_Konyvelesi_Cimek_Karb_INSUPD &>(dialog);
    return editor.LedgerAccountExit(QStringLiteral("ebxVevoFkvszam")) &&
           editor.LedgerAccountExit(QStringLiteral("ebxSzallFkvszam"));
}

void writeCustomer(TMasterEditDialog &dialog, const QList<QPair<QString, QVariant>> &)
{
    const bool insert = dialog.mode == 0;
    const QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("pknyvcim_id"), insert ? QVariant(QString()) : QVariant(dialog.recordId)},
        {QStringLiteral("pknyvcim_nev"), dialog.Text(QStringLiteral("ebxNev"))},
        {QStringLiteral("pknyvcim_varos"), dialog.Text(QStringLiteral("ebxVaros"))},
        {QStringLiteral("pknyvcim_irszam"), dialog.Text(QStringLiteral("ebxIrszam"))},
        {QStringLiteral("pknyvcim_utca"), dialog.Text(QStringLiteral("ebxUtca"))},
        {QStringLiteral("pknyvcim_adoszam"), dialog.Text(QStringLiteral("ebxAdoszam"))},
        {QStringLiteral("pknyvcim_telefon"), dialog.Text(QStringLiteral("ebxTelefon"))},
        {QStringLiteral("pknyvcim_euadoszam"), dialog.Text(QStringLiteral("ebxEUAdoszam"))},
        {QStringLiteral("pcountry_iso_kod"), dialog.Text(QStringLiteral("ebxOrszKod"))},
        {QStringLiteral("pszall_fkv_szam"), dialog.Text(QStringLiteral("ebxSzallFkvszam"))},
        {QStringLiteral("pvevo_fkv_szam"), dialog.Text(QStringLiteral("ebxVevoFkvszam"))},
        {QStringLiteral("pugyftip_id"), typeParam(dialog.Value(QStringLiteral("cmbxTipus")))},
    };
    if (insert) {
        dialog.recordId = RunRegisterProc(QStringLiteral("KONYVELESI_CIMEK_INS"), params,
                                          {QStringLiteral("pknyvcim_id")})
                              .value(QStringLiteral("pknyvcim_id"))
                              .toInt();
    } else {
        QList<QPair<QString, QVariant>> all = params;
        all.append({QStringLiteral("pknyvcim_status"), QStringLiteral("E")});
        RunRegisterProc(QStringLiteral("KONYVELESI_CIMEK_UPD"), all);
    }
}

TRegisterField customerField(const char *name, const char *listField, const char *label, int maxLength)
{
    TRegisterField f{QString::fromLatin1(name), QString::fromLatin1(listField), QString(), 0,
                     QString::fromUtf8(label)};
    f.maxLength = maxLength;
    return f;
}

QLineEdit *searchBox(QWidget *parent, const char *name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

} // namespace

namespace qiro::masterdata {

const TRegisterDef &AccountingCustomersRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("frm_Konyvelesi_Cimek_Karb"), 0,
                    QStringLiteral("Könyvelési ügyfelek karbantartása"), QString());
        d.SetTable(QStringLiteral("KONYVELESI_CIMEK"), QStringLiteral("konyvelesi_cimek"), QStringLiteral("knyvcim_id"),
                   QStringLiteral("KNYVCIM_ID"));
        d.descriptionField = QStringLiteral("KNYVCIM_NEV");
        TRegisterColumn status{QStringLiteral("STATUS"), 0, QStringLiteral("Státusz")};
        status.checkBox = true;
        TRegisterColumn guid{QStringLiteral("CUS_GUID"), 0, QStringLiteral("GUID")};
        guid.visible = false;
        d.columns = {{QStringLiteral("CUS_CODE"), 0, QStringLiteral("partner kód")},
                     {QStringLiteral("KNYVCIM_NEV"), 0, QStringLiteral("Név"), true},
                     {QStringLiteral("KNYVCIM_VAROS"), 0, QStringLiteral("Város")},
                     {QStringLiteral("KNYVCIM_IRSZAM"), 0, QStringLiteral("Ir.szám")},
                     {QStringLiteral("KNYVCIM_UTCA"), 0, QStringLiteral("Utca")},
                     {QStringLiteral("KNYVCIM_ADOSZAM"), 0, QStringLiteral("Adószám")},
                     {QStringLiteral("GROUP_TAX_NUMBER"), 0, QStringLiteral("Csop.azonosító szám")},
                     {QStringLiteral("KNYVCIM_TELEFON"), 0, QStringLiteral("Telefon")},
                     {QStringLiteral("K_UGYFTIP_MEGNEV"), 0, QStringLiteral("Vevő típus")},
                     status,
                     {QStringLiteral("COUNTRY_ISO_KOD"), 0, QStringLiteral("Ország kód")},
                     {QStringLiteral("KNYVCIM_EUADOSZAM"), 0, QStringLiteral("EU adószám")},
                     {QStringLiteral("VEVO_FKV_SZAM"), 9660041, QStringLiteral("Vevő főkönyvi szám")},
                     {QStringLiteral("SZALL_FKV_SZAM"), 9660042, QStringLiteral("Szállító főkönyvi szám")},
                     guid};
        d.viewRight = kCustomersViewRight;
        d.editRight = kCustomersEditRight;
        d.SetDialog(QStringLiteral("frm_Konyvelesi_Cimek_Karb_INSUPD"), {9001362, 9001362, 9001362},
                    {QStringLiteral("Ügyfél felvitele"), QStringLiteral("Ügyfél felvitele"),
                     QStringLiteral("Ügyfél felvitele")},
                    QString());
        d.dialogFactory = MakeRegisterDialog<Tfrm_Konyvelesi_Cimek_Karb_INSUPD>;
        TRegisterField type = customerField("cmbxTipus", "K_UGYFTIP_ID", "&Típus", 0);
        type.kind = TFieldKind::Lookup;
        type.lookupSql = QStringLiteral(
            "select k_ugyftip_id, k_ugyftip_megnev from k_vev_szall_tipus where status = 'E' order by 2");
        d.fields = {type,
                    customerField("ebxNev", "KNYVCIM_NEV", "&Név", 80),
                    customerField("ebxVaros", "KNYVCIM_VAROS", "&Város", 40),
                    customerField("ebxIrszam", "KNYVCIM_IRSZAM", "&Irányítószám", 10),
                    customerField("ebxUtca", "KNYVCIM_UTCA", "&Utca", 60),
                    customerField("ebxAdoszam", "KNYVCIM_ADOSZAM", "&Adószám", 40),
                    customerField("ebxCsopAdoszam", "GROUP_TAX_NUMBER", "Csop.azonosító szám", 40),
                    customerField("ebxTelefon", "KNYVCIM_TELEFON", "&Telefon", 40),
                    customerField("ebxEUAdoszam", "KNYVCIM_EUADOSZAM", "&EU adószám", 40),
                    customerField("ebxOrszKod", "COUNTRY_ISO_KOD", "&Ország kód", 5),
                    customerField("ebxSzallFkvszam", "SZALL_FKV_SZAM", "&Szállító főkönyvi szám", 12),
                    customerField("ebxVevoFkvszam", "VEVO_FKV_SZAM", "V&evő főkönyvi szám", 12)};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.loadList = &loadCustomers;
        d.hooks.deleteRow = &deleteOrRestoreCustomer;
        d.hooks.validate = &validateCustomer;
        d.hooks.write = &writeCustomer;
        d.hooks.guardAfterRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            if (action == TRegisterAction::Modify &&
                form.CurrentValue(QStringLiteral("KNYVCIM_STATUS")).toString() != QLatin1String("E")) {
                AppMessageDlg(GetLangText(9001284, QStringLiteral("Törölt rekord nem módosítható!")), mtWarning, mbOK);
                return false;
            }
            return true;
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            // Name and address come from the dealer system; a new customer types them.
            for (const char *name : {"ebxNev", "ebxVaros", "ebxIrszam", "ebxUtca", "ebxAdoszam", "ebxCsopAdoszam",
                                     "ebxTelefon", "ebxEUAdoszam", "ebxOrszKod"})
                if (auto *box = qobject_cast<QLineEdit *>(dialog.Field(QString::fromLatin1(name))))
                    box->setReadOnly(dialog.mode != 0 || QLatin1String(name) == QLatin1String("ebxCsopAdoszam"));
            dialog.recordId = dialog.extra.value(QStringLiteral("KNYVCIM_ID")).toInt();
            dialog.btn_Ok->setEnabled(dialog.mode != 2);
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

Tfrm_Konyvelesi_Cimek_Karb::Tfrm_Konyvelesi_Cimek_Karb(QWidget *owner)
    : TMasterRegisterForm(AccountingCustomersRegister(), owner)
{
    tv->SetMultiSelect(true);
    KMNameRegisterButtons(*this);
    // New customers come from the dealer system: the insert stays behind a hidden button,
    // as does the merge of duplicates.
    b_new_rec->setVisible(false);
    b_list->setVisible(false);
    WireRegisterChangeLog(*this, TRegisterReportKind::AccountingCustomers);
    btnFelvitel = b_new_rec;
    ZBitBtn1 = AddButton("ZBitBtn1", 9660033, QStringLiteral("Összevezetés"), [this] { ZBitBtn1Click(); });
    ZBitBtn1->setVisible(false);
    btnMegsem = AddButton("btnMegsem", 9660029, QStringLiteral("Mégsem"), [this] {
        m_cancelling = true;
        reject();
    }, true);
    btnMegsem->setVisible(false);
    disconnect(cbx_deleted_too, nullptr, this, nullptr);
    connect(cbx_deleted_too, &QCheckBox::clicked, this, [this] { e_search_full_nameChange(); });

    auto *search = new QGridLayout;
    e_search_full_name = searchBox(this, "e_search_full_name", 70);
    e_code = searchBox(this, "e_code", 20);
    e_guid = searchBox(this, "e_guid", 40);
    e_period_from = searchBox(this, "e_period_from", 10);
    e_period_to = searchBox(this, "e_period_to", 10);
    e_period_from->setPlaceholderText(QStringLiteral("éééé.hh.nn"));
    e_period_to->setPlaceholderText(QStringLiteral("éééé.hh.nn"));
    btn_search = NamedButton(this, "btn_search", GetLangText(9660043, QStringLiteral("Keres")));
    btn_search->setDefault(true);
    auto label = [this](int id, const char *text, QWidget *buddy) {
        auto *l = new QLabel(GetLangText(id, QString::fromUtf8(text)), this);
        l->setBuddy(buddy);
        return l;
    };
    search->addWidget(label(9660044, "&Teljes név", e_search_full_name), 0, 0);
    search->addWidget(e_search_full_name, 0, 1);
    search->addWidget(label(9660045, "&Partner kód", e_code), 0, 2);
    search->addWidget(e_code, 0, 3);
    search->addWidget(label(9660046, "&GUID", e_guid), 0, 4);
    search->addWidget(e_guid, 0, 5);
    search->addWidget(label(9660047, "Könyvelési &időszak", e_period_from), 1, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(e_period_from);
    period->addWidget(new QLabel(QStringLiteral("-"), this));
    period->addWidget(e_period_to);
    search->addLayout(period, 1, 1);
    search->addWidget(btn_search, 1, 5);
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, search);
    for (QLineEdit *box : {e_search_full_name, e_code, e_guid, e_period_from, e_period_to})
        connect(box, &QLineEdit::textEdited, this, [this] { e_search_full_nameChange(); });
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    tv->setToolTip(QStringLiteral("  Felvitel <INS>,   Módosítás <CTRL-ENTER>,   Töröltté tesz <DEL>,    "
                                  "Eseménynapló <CRTL-E>,   Bezárás <ESC>"));
    resize(1280, 600);
}

QVariant Tfrm_Konyvelesi_Cimek_Karb::SearchDocument() const
{
    QVariant doc;
    JsonNewObject(doc);
    if (lookupId != 0)
        JsonPut(doc, QStringLiteral("pid"), lookupId);
    else if (!e_guid->text().trimmed().isEmpty())
        JsonPut(doc, QStringLiteral("guid"), e_guid->text().trimmed());
    const QDate from = QDate::fromString(e_period_from->text().trimmed(), kDateFormat);
    const QDate to = QDate::fromString(e_period_to->text().trimmed(), kDateFormat);
    if (from.isValid()) {
        JsonPut(doc, QStringLiteral("from_date"), from.toString(kDateFormat));
        JsonPut(doc, QStringLiteral("to_date"), (to.isValid() ? to : qiro::ClockToday()).toString(kDateFormat));
    } else if (to.isValid()) {
        JsonPut(doc, QStringLiteral("from_date"), QStringLiteral("2000.01.01"));
        JsonPut(doc, QStringLiteral("to_date"), to.toString(kDateFormat));
    }
    JsonPut(doc, QStringLiteral("status"), cbx_deleted_too->isChecked() ? QString() : QStringLiteral("E"));
    const QString name = e_search_full_name->text().trimmed();
    if (!name.isEmpty())
        JsonPut(doc, QStringLiteral("pname"), name);
    if (!e_code->text().trimmed().isEmpty())
        JsonPut(doc, QStringLiteral("pcode"), e_code->text().trimmed());
    if (!groupFilter.isEmpty())
        JsonPut(doc, QStringLiteral("pcsegcs"), groupFilter);
    return doc;
}

bool Tfrm_Konyvelesi_Cimek_Karb::btn_searchClick()
{
    for (QLineEdit *box : {e_period_from, e_period_to})
        if (!box->text().trimmed().isEmpty() && !QDate::fromString(box->text().trimmed(), kDateFormat).isValid()) {
            AppMessageDlg(GetLangText(9660048, QStringLiteral("A dátum formája: éééé.hh.nn")), mtWarning, mbOK);
            box->setFocus();
            return false;
        }
    searched = true;
    try {
        // The wait window stands over a search of the register the user sees.
        std::optional<TConnectingWindowScope> wait;
        if (isVisible())
            wait.emplace(GetLangText(1001434, QStringLiteral("Kérem várjon!")));
        RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    return true;
}

void Tfrm_Konyvelesi_Cimek_Karb::e_search_full_nameChange()
{
    q_list->Close();
    searched = false;
    btn_search->setEnabled(true);
    btn_search->setDefault(true);
    b_ok->setDefault(false);
}

void Tfrm_Konyvelesi_Cimek_Karb::ZBitBtn1Click()
{
    if (!HasCurrentRow() || !CheckEditRight())
        return;
    const int staying = CurrentValue(QStringLiteral("KNYVCIM_ID")).toInt();
    const QString name = CurrentValue(QStringLiteral("KNYVCIM_NEV")).toString();
    QList<int> others;
    int selected = 0;
    for (int row : tv->SelectedRows()) {
        const int position = tv->RowPosition(row);
        if (position < 0)
            continue;
        ++selected;
        const int id = q_list->ValueAt(position, q_list->FindField(QStringLiteral("KNYVCIM_ID"))).toInt();
        if (id != staying)
            others << id;
    }
    if (selected == 0)
        return;
    QString question = GetLangText(9001367, QStringLiteral("Összevezeti a kijelölt ügyfeleket ebbe: %s?"));
    question.replace(QStringLiteral("%s"), name);
    if (AppMessageDlg(question, mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
        return;
    if (selected > 3 &&
        AppMessageDlg(GetLangText(9001726, QStringLiteral("Biztosan összevezet")) + u' ' + QString::number(selected) +
                          u' ' + GetLangText(9001727, QStringLiteral("ügyfelet?")),
                      mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
        return;
    try {
        for (int old : std::as_const(others))
            RunRegisterProc(QStringLiteral("KONYVELESI_CIMEK_OSSZEV"),
                            {{QStringLiteral("pknyvcim_id"), staying}, {QStringLiteral("pknyvcim_id_regi"), old}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    changed = true;
    currentId = 0;
    currentDescription = name;
    searched = true;
    try {
        // The wait window stands over a search of the register the user sees.
        std::optional<TConnectingWindowScope> wait;
        if (isVisible())
            wait.emplace(GetLangText(1001434, QStringLiteral("Kérem várjon!")));
        RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

void Tfrm_Konyvelesi_Cimek_Karb::reject()
{
    // In choose mode only "Mégsem" and the close box cancel: Esc does nothing there.
    if (chooseMode && !m_cancelling)
        return;
    m_cancelling = false;
    TMasterRegisterForm::reject();
}

// ---------------------------------------------------------------------------------

Tfrm_Konyvelesi_Cimek_Karb_INSUPD::Tfrm_Konyvelesi_Cimek_Karb_INSUPD(QWidget *owner)
    : TMasterEditDialog(AccountingCustomersRegister(), owner)
{
    ebxVevoFkvszamButton = AddLedgerAccountPicker(*this, QStringLiteral("ebxVevoFkvszam"), QStringLiteral("V"));
    ebxSzallFkvszamButton = AddLedgerAccountPicker(*this, QStringLiteral("ebxSzallFkvszam"), QStringLiteral("S"));
    for (const QString &field : {QStringLiteral("ebxVevoFkvszam"), QStringLiteral("ebxSzallFkvszam")})
        connect(qobject_cast<QLineEdit *>(Field(field)), &QLineEdit::editingFinished, this, [this, field] {
            if (mode != 2)
                LedgerAccountExit(field);
        });
}

bool Tfrm_Konyvelesi_Cimek_Karb_INSUPD::LedgerAccountExit(const QString &field)
{
    const QString typed = Text(field);
    if (typed.isEmpty())
        return true;
    try {
        if (LedgerAccountNumberBegins(typed, KMGlobals().workingYear))
            return true;
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    QApplication::beep();
    return Refuse(9001288, QStringLiteral("Nincs ilyen főkönyvi szám!"), field);
}

// ---------------------------------------------------------------------------------

void ShowAccountingCustomers()
{
    if (!HasRight(kCustomersViewRight, false) && !HasRight(kCustomersEditRight, false))
        return;
    OpenRegister([](QWidget *owner) { return new Tfrm_Konyvelesi_Cimek_Karb(owner); });
}

bool SelectAccountingPartner(QWidget *owner, AccountingPartnerRecord &partner)
{
    std::unique_ptr<Tfrm_Konyvelesi_Cimek_Karb> form(
        new Tfrm_Konyvelesi_Cimek_Karb(owner ? owner : QApplication::activeWindow()));
    form->SetChooseMode(true);
    form->setWindowTitle(GetLangText(9001364, QStringLiteral("Ügyfél választása")));
    form->tv->setToolTip(GetLangText(9200295, QStringLiteral("Keresés: Enter ")) +
                         GetLangText(9001365, QStringLiteral("Enter: megtekintés")) +
                         GetLangText(9200047, QStringLiteral("Esc: kilépés")));
    form->b_exit->setVisible(false);
    form->btnMegsem->setVisible(true);
    form->EnsureSetup();
    // The list is read in the language it is shown in: showing it does not read it again.
    form->cachedLangId = RegisterLanguageId();
    form->lookupId = partner.knyvcim_id;
    form->e_search_full_name->setText(partner.name);
    if (partner.knyvcim_id != 0 || !partner.name.trimmed().isEmpty()) {
        form->currentId = partner.knyvcim_id;
        if (!form->btn_searchClick())
            return false;
    }
    if (form->exec() != QDialog::Accepted || !form->hasChosen)
        return false;
    const QVariantMap &row = form->chosenRow;
    auto cut = [&row](const char *field, int length) {
        return row.value(QString::fromLatin1(field)).toString().left(length);
    };
    partner = AccountingPartnerRecord();
    partner.knyvcim_id = row.value(QStringLiteral("KNYVCIM_ID")).toInt();
    partner.name = cut("KNYVCIM_NEV", 80);
    partner.city = cut("KNYVCIM_VAROS", 80);
    partner.postcode = cut("KNYVCIM_IRSZAM", 80);
    partner.street = cut("KNYVCIM_UTCA", 80);
    partner.taxNumber = cut("KNYVCIM_ADOSZAM", 80);
    partner.phone = cut("KNYVCIM_TELEFON", 80);
    partner.euTaxNumber = cut("KNYVCIM_EUADOSZAM", 20);
    partner.country = cut("COUNTRY_ISO_KOD", 5);
    partner.cus_guid = cut("CUS_GUID", 40);
    return true;
}
