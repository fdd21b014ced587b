// The register's page of depreciation keys: the asset's keys by validity start, the key
// editor with its dates computed from rates and method lives, and writing and deleting
// the latest key (TARGYI_FELIRAS_K, TARGYI_KULCS_TORL).

#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetwidgets.h"

#include "accounting/core/assetrules.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"

#include "base/clock.h"
#include "controls/zmessagedlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace assetui;

namespace {

// A method box: an empty row, then the methods of the locality with their years.
void fillMethods(QComboBox *box)
{
    // Clearing first lets the box be filled again without doubling its rows. The empty row keeps
    // the count above zero even if the query returns nothing, and clearKey() relies on that to
    // tell a filled box from a new one.
    box->clear();
    box->addItem(QString(), QVariantList{QString(), 0});
    // The name falls back to the method's own megnev if the language has no translation, and the
    // locality to HU if none is set. Methods marked deleted are left out.
    const auto rows = RegisterQueryRows(
        QStringLiteral("select t.id KEY, nvl(p.description, t.megnev) NAME, nvl(t.ev, 0) EV from ecs_tipus t left "
                       "join params_name p on p.table_id = 'ECS_TIPUS' and p.lang_id = :plang and p.record_id = t.id "
                       "where t.locality_version = :ploc and nvl(t.torolt, 'N') <> 'Y' order by t.id"),
        {{QStringLiteral("plang"), RegisterLanguageId()},
         {QStringLiteral("ploc"), KMGlobals().localityVersion.isEmpty() ? QStringLiteral("HU")
                                                                        : KMGlobals().localityVersion}});
    // The item data is a pair: the key as text at index 0, read by methodKey(), and the life in
    // years at index 1, read by methodYears(). A missing life becomes 0, meaning that the method
    // sets no life.
    for (const QVariantMap &row : rows)
        box->addItem(row.value(QStringLiteral("NAME")).toString(),
                     QVariantList{row.value(QStringLiteral("KEY")).toString(), row.value(QStringLiteral("EV")).toInt()});
}

QString methodKey(const QComboBox *box)
{
    // Empty text means that no method is chosen; kulcsirClick() refuses to save in that case.
    return box->currentData().toList().value(0).toString();
}

void selectMethod(QComboBox *box, const QVariant &key)
{
    // Keys are compared as text because the box holds strings while a dataset may give a number.
    // An empty key matches the empty first row, and so does a key no longer offered, which then
    // has to be chosen anew before saving.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toList().value(0).toString() == key.toString()) {
            box->setCurrentIndex(i);
            return;
        }
    box->setCurrentIndex(0);
}

} // namespace

// Needs m_keySource, tkulcs and Targyik to exist already. The panel starts disabled and opens
// through ujkulcsClick() or kulcsmodClick().
void TtargyiForm::buildKeyPage()
{
    auto *w = new QWidget(Targyik);
    kulcsgrid = new TZDBGrid(w);
    kulcsgrid->setObjectName(QStringLiteral("kulcsgrid"));
    addColumns(kulcsgrid, {{"LEIRASIMOD", 9000983, "Leírási mód", true},
                           {"KULCS", 9000984, "Leírási kulcs", true},
                           {"LEIRASIMOD_ADO", 9000991, "Adótv. leírási mód", true},
                           {"TORVKULCS", 9000985, "Adótv", true},
                           {"MIKORTOL", 9000986, "Érvényeség kezdete", true},
                           {"LEJ_DATUM", 9000987, "Lejárat", true},
                           {"TORVLEJ_DATUM", 9000988, "Adó tv. sz. lejárat", true}});
    kulcsgrid->SetDataSource(m_keySource.get());
    keyPanel = new QWidget(w);
    // The panel's parent is the page itself; the click handlers find the tab through
    // keyPanel->parentWidget(), so the panel must stay a direct child of it.
    keyPanel->setObjectName(QStringLiteral("keyPanel"));
    cbLeirasimod = comboBox(keyPanel, "cbLeirasimod");
    cbLeirasimodAdo = comboBox(keyPanel, "cbLeirasimodAdo");
    eKulcs = lineEdit(keyPanel, "eKulcs");
    eTorvkulcs = lineEdit(keyPanel, "eTorvkulcs");
    eKonszKulcs = lineEdit(keyPanel, "eKonszKulcs");
    eKonszLejDatum = dateEdit(keyPanel, "eKonszLejDatum");
    eKezeloNev = lineEdit(keyPanel, "eKezeloNev");
    eKezeloNev->setReadOnly(true);
    eMikortol = dateEdit(keyPanel, "eMikortol");
    eLejDatum = dateEdit(keyPanel, "eLejDatum");
    eTorvlejDatum = dateEdit(keyPanel, "eTorvlejDatum");
    eFelvDatum = dateEdit(keyPanel, "eFelvDatum");
    eFelvDatum->setReadOnly(true);
    auto *grid = new QGridLayout(keyPanel);
    const struct
    {
        int text;
        const char *caption;
        QWidget *edit;
        int row, column;
    } cells[] = {{9000983, "Leírási mód", cbLeirasimod, 0, 0},
                 {9000984, "Leírási %", eKulcs, 1, 0},
                 {9000987, "Lejárat", eLejDatum, 2, 0},
                 {9000986, "Érvényeség kezdete", eMikortol, 3, 0},
                 {9000991, "Adó tv. sz. leírási mód", cbLeirasimodAdo, 0, 2},
                 {9000985, "Adó tv. sz. leírási %", eTorvkulcs, 1, 2},
                 {9000988, "Adó tv. sz. lejárat", eTorvlejDatum, 2, 2},
                 {9000990, "Létrehozva", eFelvDatum, 3, 2},
                 {9000716, "Módosító", eKezeloNev, 4, 2},
                 {9002113, "Konsz. leírási %", eKonszKulcs, 1, 4},
                 {9002112, "Konsz. lejárat", eKonszLejDatum, 2, 4}};
    for (const auto &c : cells) {
        auto *label = new QLabel(tr9(c.text, c.caption), keyPanel);
        grid->addWidget(label, c.row, c.column);
        // A caption takes the given column and its edit the next one, so the pairs start at
        // columns 0, 2 and 4.
        grid->addWidget(c.edit, c.row, c.column + 1);
        // The consolidated rate and expiry show only where the accounting keeps that kind.
        if (c.edit == eKonszKulcs || c.edit == eKonszLejDatum) {
            label->setVisible(consolidated);
            c.edit->setVisible(consolidated);
        }
    }
    kulcsir = button(keyPanel, "kulcsir", 1005021, "Felír");
    kulcsnem = button(keyPanel, "kulcsnem", 9000067, "Mégsem");
    grid->addWidget(kulcsir, 4, 0);
    grid->addWidget(kulcsnem, 4, 1);
    auto *buttons = new QHBoxLayout;
    ujkulcs = button(w, "ujkulcs", 9000979, "Új kulcs");
    kulcsmod = button(w, "kulcsmod", 9000980, "Kulcs módosítás");
    kulcstorl = button(w, "kulcstorl", 9000981, "Kulcs törlés");
    for (QPushButton *b : {ujkulcs, kulcsmod, kulcstorl})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *l = new QVBoxLayout(w);
    l->addWidget(kulcsgrid, 1);
    l->addLayout(buttons);
    l->addWidget(keyPanel);
    Targyik->addTab(w, tr9(9200525, "Leírási kulcsok"));

    connect(ujkulcs, &QPushButton::clicked, this, &TtargyiForm::ujkulcsClick);
    connect(kulcsmod, &QPushButton::clicked, this, &TtargyiForm::kulcsmodClick);
    connect(kulcstorl, &QPushButton::clicked, this, &TtargyiForm::kulcstorlClick);
    connect(kulcsir, &QPushButton::clicked, this, &TtargyiForm::kulcsirClick);
    connect(kulcsnem, &QPushButton::clicked, this, &TtargyiForm::kulcsnemClick);
    // activated fires on the user's choice, not on setCurrentIndex(), so showing a stored key does
    // not recompute its rates and expiry. The same holds for editingFinished and text set from
    // code.
    connect(cbLeirasimod, &QComboBox::activated, this, [this] { methodLeft(cbLeirasimod, eKulcs, eLejDatum); });
    connect(cbLeirasimodAdo, &QComboBox::activated, this,
            [this] { methodLeft(cbLeirasimodAdo, eTorvkulcs, eTorvlejDatum); });
    connect(eKulcs, &QLineEdit::editingFinished, this, [this] { rateLeft(eKulcs, eLejDatum); });
    connect(eTorvkulcs, &QLineEdit::editingFinished, this, [this] { rateLeft(eTorvkulcs, eTorvlejDatum); });
    connect(eKonszKulcs, &QLineEdit::editingFinished, this, [this] {
        if (!m_cancelling)
            rateLeft(eKonszKulcs, eKonszLejDatum);
    });
    connect(eMikortol, &QLineEdit::editingFinished, this, [this] { keyStartLeft(); });
    // Any move in the key dataset refills the panel, including the jump to the last row in
    // currentKeyIsLast().
    tkulcs->AfterScroll = [this](TDataSet *) { showKey(); };
    keyPanel->setEnabled(false);
}

// 0 for the empty row and for methods without a fixed life.
int TtargyiForm::methodYears(const QComboBox *method) const
{
    return method->currentData().toList().value(1).toInt();
}

// A null date stands for nothing depreciated yet, and also for a new asset or one not loaded;
// keyButtons() and kulcsirClick() test isValid() before comparing.
QDate TtargyiForm::assetDepreciatedTo() const
{
    if (assetId == 0 || !targyiq->Active() || targyiq->IsEmpty())
        return QDate();
    return QDate::fromString(targyiq->FieldByName(QStringLiteral("UT_ECS"))->AsString().left(10), Qt::ISODate);
}

// Sets the state of an empty editor and fills the method boxes on first use. Dates become today,
// rates zero and the share "0"; a caller that wants other values, like ujkulcsClick(), must set
// them afterwards.
void TtargyiForm::clearKey()
{
    if (cbLeirasimod->count() == 0) {
        fillMethods(cbLeirasimod);
        fillMethods(cbLeirasimodAdo);
    }
    cbLeirasimod->setCurrentIndex(0);
    cbLeirasimodAdo->setCurrentIndex(0);
    for (QLineEdit *e : {eKulcs, eTorvkulcs, eKonszKulcs})
        setAmount(e, Decimal());
    const QVariant today = qiro::ClockNow().date();
    for (TZDateEdit *e : {eMikortol, eLejDatum, eTorvlejDatum, eKonszLejDatum, eFelvDatum})
        setDay(e, today);
    eKezeloNev->clear();
    m_keyCostCentre.clear();
    m_keyWorker.clear();
    m_keyShare = QStringLiteral("0");
}

// Copies the current key into the panel, or clears it if there is none, and then refreshes the
// buttons, since keyButtons() reads the start date just set here.
void TtargyiForm::showKey()
{
    if (!tkulcs->Active() || tkulcs->IsEmpty()) {
        clearKey();
    } else {
        // Called for the sake of filling the boxes: without their rows selectMethod() could not
        // find the key's methods.
        if (cbLeirasimod->count() == 0)
            clearKey();
        auto f = [this](const char *name) { return tkulcs->FieldByName(QString::fromLatin1(name))->Value(); };
        selectMethod(cbLeirasimod, f("LEIRASIMOD_ID"));
        selectMethod(cbLeirasimodAdo, f("LEIRASIMOD_ADO_ID"));
        setAmount(eKulcs, Decimal::FromVariant(f("KULCS")));
        setAmount(eTorvkulcs, Decimal::FromVariant(f("TORVKULCS")));
        setAmount(eKonszKulcs, Decimal::FromVariant(f("KONSZ_KULCS")));
        setDay(eKonszLejDatum, f("KONSZ_LEJ_DATUM"));
        setDay(eMikortol, f("MIKORTOL"));
        setDay(eLejDatum, f("LEJ_DATUM"));
        setDay(eTorvlejDatum, f("TORVLEJ_DATUM"));
        setDay(eFelvDatum, f("FELV_DATUM"));
        eKezeloNev->setText(f("K_UGYI_NEV").toString());
        // These three have no edit in the panel. They are kept aside so that saving a modified key
        // writes back the cost centre, share and worker it already had.
        m_keyCostCentre = f("KOLTSEGH").toString();
        m_keyWorker = f("DOLGOZO");
        m_keyShare = f("SZAZALEK").toString();
    }
    keyButtons();
}

// Modify and delete only while nothing was depreciated under the key yet.
void TtargyiForm::keyButtons()
{
    // With depreciation up to 2023-12-31, a key starting on 2024-01-01 is open and one starting on
    // 2023-06-01 is not. The exception is an asset depreciated to exactly its activation day,
    // whose key stays open. A disabled ujkulcs keeps both buttons closed, so code that ends
    // editing has to enable it before calling this.
    const QDate start = DeskDay(eMikortol);
    const QDate depreciated = assetDepreciatedTo();
    const bool open = ujkulcs->isEnabled() && tkulcs->Active() && !tkulcs->IsEmpty() &&
                      (!depreciated.isValid() || (start.isValid() && start > depreciated) ||
                       DeskDay(eUzhelyDat) == depreciated);
    kulcsmod->setEnabled(open);
    kulcstorl->setEnabled(open);
}

// Compares ids before and after jumping to the last row, and leaves the cursor there. On true the
// cursor is back on the key the user had chosen; on false the panel now shows the last key
// instead.
bool TtargyiForm::currentKeyIsLast()
{
    const QVariant current = tkulcs->FieldByName(QStringLiteral("ID"))->Value();
    tkulcs->Last();
    return tkulcs->FieldByName(QStringLiteral("ID"))->Value() == current;
}

// A new key starts from the asset's activation date and cost centre with a share of 100. These are
// set after clearKey(), which would overwrite them.
void TtargyiForm::ujkulcsClick()
{
    clearKey();
    // Id 0 goes to TARGYI_FELIRAS_K as pid for a key that has no row yet.
    m_keyId = 0;
    m_keyCostCentre = cbKoltseghely->currentData().toString();
    m_keyShare = QStringLiteral("100");
    setDay(eMikortol, DeskDay(eUzhelyDat));
    keyPanel->setEnabled(true);
    for (QPushButton *b : {ujkulcs, kulcsmod, kulcstorl, szerkesztfelirbtn})
        b->setEnabled(false);
    Targyik->setCurrentWidget(keyPanel->parentWidget());
    cbLeirasimod->setFocus();
}

void TtargyiForm::kulcsmodClick()
{
    if (!tkulcs->Active() || tkulcs->IsEmpty())
        return;
    szerkesztfelirbtn->setEnabled(false);
    if (!currentKeyIsLast()) {
        szerkesztfelirbtn->setEnabled(true);
        AppMessageDlg(tr9(9001902, "Csak az utolsó kulcs módosítható!"), mtWarning, mbOK);
        return;
    }
    // Read after the check, which has left the cursor on this same key.
    m_keyId = tkulcs->FieldByName(QStringLiteral("ID"))->Value().toLongLong();
    keyPanel->setEnabled(true);
    for (QPushButton *b : {ujkulcs, kulcsmod, kulcstorl})
        b->setEnabled(false);
    Targyik->setCurrentWidget(keyPanel->parentWidget());
    cbLeirasimod->setFocus();
}

// ujkulcs is enabled before showKey() because keyButtons(), called from there, keeps modify and
// delete closed while it is disabled. showKey() also puts the stored values back over what was
// typed.
void TtargyiForm::kulcsnemClick()
{
    keyPanel->setEnabled(false);
    ujkulcs->setEnabled(true);
    szerkesztfelirbtn->setEnabled(true);
    showKey();
}

void TtargyiForm::kulcstorlClick()
{
    if (!tkulcs->Active() || tkulcs->IsEmpty())
        return;
    if (!currentKeyIsLast()) {
        AppMessageDlg(tr9(9001909, "Csak az utolsó tétel törölhető!"), mtWarning, mbOK);
        return;
    }
    // On failure the error is shown and the method returns before tetelek_be().
    try {
        RunRegisterProc(QStringLiteral("TARGYI_KULCS_TORL"),
                        {{QStringLiteral("pid"), tkulcs->FieldByName(QStringLiteral("ID"))->Value()}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    tetelek_be();
}

void TtargyiForm::methodLeft(QComboBox *method, QLineEdit *rate, TZDateEdit *expiry)
{
    const int years = methodYears(method);
    // A life of one year means 100 percent and of two years 50. All three rates are set, whichever
    // method box was used; other lives leave the rates alone.
    if (!m_cancelling && (years == 1 || years == 2))
        for (QLineEdit *e : {eKulcs, eTorvkulcs, eKonszKulcs})
            setAmount(e, Decimal(years == 1 ? 100 : 50));
    const QDate activation = DeskDay(eUzhelyDat);
    // The expiry comes from the life only for 1 to 100 years and with a known activation date. The
    // rate edit is then locked, as it no longer decides the expiry; otherwise it is open and
    // rateLeft() computes the expiry from it.
    const bool byYears = years >= 1 && years <= 100 && activation.isValid();
    if (byYears)
        setDay(expiry, AssetKeyExpiryByYears(activation, years));
    rate->setEnabled(!byYears);
}

// Counts from the key's start, unlike methodLeft(), which counts from activation. A zero rate
// gives no expiry, so the date stays as it was.
void TtargyiForm::rateLeft(QLineEdit *rate, TZDateEdit *expiry)
{
    const Decimal value = amountOf(rate);
    if (!value.IsZero())
        setDay(expiry, AssetKeyExpiryByRate(DeskDay(eMikortol), value));
}

void TtargyiForm::keyStartLeft()
{
    const QDate start = DeskDay(eMikortol);
    const int years = methodYears(cbLeirasimod);
    // With a start of 2024-03-01 a one-year method expires on 2024-03-01 and a two-year one on
    // 2025-03-01. The accounting method decides both dates here; other methods go by the rates.
    if (years == 1 || years == 2) {
        for (TZDateEdit *e : {eLejDatum, eTorvlejDatum})
            setDay(e, years == 1 ? start : start.addYears(1));
        return;
    }
    rateLeft(eKulcs, eLejDatum);
    rateLeft(eTorvkulcs, eTorvlejDatum);
    rateLeft(eKonszKulcs, eKonszLejDatum);
}

void TtargyiForm::kulcsirClick()
{
    // The key is stored under the asset's id, so an unsaved asset is written first; if that fails,
    // the key is not written.
    if (assetId == 0) {
        m_noSearchAfterSave = true;
        if (!fej_ir())
            return;
    }
    // The focus moves to the faulty edit only if the key page is the one in front.
    const bool onPage = Targyik->currentWidget() == keyPanel->parentWidget();
    auto refuse = [&](int id, const char *text, QWidget *focus) {
        AppMessageDlg(tr9(id, text), mtWarning, mbOK);
        if (onPage)
            focus->setFocus();
    };
    if (methodKey(cbLeirasimod).isEmpty())
        return refuse(9001903, "Válasszon leírási módot, adjon meg kulcsot!", cbLeirasimod);
    if (methodKey(cbLeirasimodAdo).isEmpty())
        return refuse(9001903, "Válasszon leírási módot, adjon meg kulcsot!", cbLeirasimodAdo);
    const QDate start = DeskDay(eMikortol);
    const QDate depreciated = assetDepreciatedTo();
    // Checked only if the asset already has keys. Suppose depreciation ran to 2023-12-31 and the
    // key starts on 2023-10-01: a last movement ending 2023-11-30 refuses it outright, while one
    // ending 2023-09-30 leaves the choice to the user, with Cancel as the default.
    if (tkulcs->Active() && !tkulcs->IsEmpty() && depreciated.isValid() && start.isValid() && start <= depreciated) {
        QDate lastMovement;
        if (tforg->Active() && !tforg->IsEmpty()) {
            // Takes the last row as the latest movement, so this depends on the order of tforg,
            // and it moves that dataset's cursor.
            tforg->Last();
            lastMovement =
                QDate::fromString(tforg->FieldByName(QStringLiteral("DATUMIG"))->AsString().left(10), Qt::ISODate);
        }
        if (lastMovement.isValid() && start <= lastMovement)
            return refuse(9001907, "Az érvényesség kezdete nem lehet korábbi az utolsó mozgásnál!", eMikortol);
        if (AppMessageDlg(tr9(9001908, "Az érvényesség kezdete nem későbbi az utolsó értékcsökkenésnél. Folytatja?"),
                          mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk) {
            eMikortol->setFocus();
            return;
        }
    }
    // A zero rate is accepted if the method has a life of its own: 0 percent passes with seven
    // years and is refused with none.
    if (amountOf(eKulcs).IsZero() && methodYears(cbLeirasimod) == 0)
        return refuse(9001903, "Válasszon leírási módot, adjon meg kulcsot!", eKulcs);
    if (amountOf(eTorvkulcs).IsZero() && methodYears(cbLeirasimodAdo) == 0)
        return refuse(9001903, "Válasszon leírási módot, adjon meg kulcsot!", eTorvkulcs);
    const QVariant none;
    try {
        // Without consolidated accounting its rate goes as 0 and its expiry as null. An empty cost
        // centre and a worker of 0 are sent as null too.
        RunRegisterProc(QStringLiteral("TARGYI_FELIRAS_K"),
                        {{QStringLiteral("pfejid"), assetId},
                         {QStringLiteral("pid"), m_keyId},
                         {QStringLiteral("pkezelo"), TKMDataModule::Ensure()->AccountingUserId()},
                         {QStringLiteral("pleirasimod"), methodKey(cbLeirasimod).toLongLong()},
                         {QStringLiteral("ptorv_leirasimod"), methodKey(cbLeirasimodAdo).toLongLong()},
                         {QStringLiteral("pkulcs"), amountOf(eKulcs).ToDouble()},
                         {QStringLiteral("ptorvkulcs"), amountOf(eTorvkulcs).ToDouble()},
                         {QStringLiteral("pkonsz_kulcs"), consolidated ? amountOf(eKonszKulcs).ToDouble() : 0.0},
                         {QStringLiteral("pmikortol"), dayParam(eMikortol)},
                         {QStringLiteral("plej_datum"), dayParam(eLejDatum)},
                         {QStringLiteral("ptorvlej_datum"), dayParam(eTorvlejDatum)},
                         {QStringLiteral("pkonsz_lej_datum"), consolidated ? dayParam(eKonszLejDatum) : none},
                         {QStringLiteral("pkoltsegh"), m_keyCostCentre.isEmpty() ? none : QVariant(m_keyCostCentre)},
                         {QStringLiteral("pszazalek"), m_keyShare},
                         {QStringLiteral("pdolgozo"), m_keyWorker.toLongLong() != 0 ? m_keyWorker : none}});
    } catch (const std::exception &e) {
        // The panel stays open with the typed values, so the user can correct them and save again.
        ShowRegisterError(this, e);
        return;
    }
    keyPanel->setEnabled(false);
    panelok_enable(false, true, false, false, false, false);
    frissit();
    // Must come before keyButtons(), which keeps modify and delete closed while ujkulcs is
    // disabled.
    ujkulcs->setEnabled(true);
    szerkesztfelirbtn->setEnabled(true);
    keyButtons();
}
