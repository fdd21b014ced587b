// The register's page of movements: the asset's movements with its values after each,
// the movement editor (kind, value, dates, depreciation of the period), writing a
// movement after applying its kind to the card (TARGYI_FELIRAS_F, or targyi_forg_upd for
// the modified last one) with the linked movement its kind names, moving an accessory
// to or from another asset (TARGYI_ATIRAS), and deleting the last movement
// (TARGYI_FORG_TORL).

#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetwidgets.h"

#include "accounting/core/assetrules.h"
#include "accounting/core/kmcalc.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/data/kmgridhelpers.h"

#include "base/clock.h"
#include "controls/zmessagedlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <utility>

using namespace assetui;

namespace {

// Unpacks the list that fillKinds stored as the item's data; the positions here and there must
// stay in step. QList::value gives a default for a missing position, so the empty entry, which
// holds just a 0, and a box with no current item both come out as id 0 with empty columns and
// false flags. writeMovement relies on that id 0 to detect that no kind was chosen.
TAssetMovementKind kindOf(const QComboBox *box)
{
    const QVariantList d = box->currentData().toList();
    TAssetMovementKind k;
    k.id = d.value(0).toLongLong();
    k.gross = d.value(1).toString();
    k.net = d.value(2).toString();
    k.taxNet = d.value(3).toString();
    k.movesDepreciation = d.value(4).toBool();
    k.movesTaxDepreciation = d.value(5).toBool();
    k.computes = d.value(6).toBool();
    k.linked = d.value(7).toLongLong();
    return k;
}

// Loads the kinds with all their rules as item data, so choosing a kind later needs no further
// query. The first entry is an empty one with id 0.
void fillKinds(QComboBox *box)
{
    box->clear();
    box->addItem(QString(), QVariantList{0});
    const auto rows = RegisterQueryRows(
        QStringLiteral("select m.id ID, nvl(p.description, m.megnev) NAME, m.brutto BRUTTO, m.netto NETTO, m.tnetto "
                       "TNETTO, nvl(m.evesertekcsokk, m.halmertekcsokk) ECS, nvl(m.tevesertekcsokk, m.thalmertekcsokk) "
                       "TECS, m.ecs_szamitas ECS_SZAMITAS, nvl(m.kapcs_mozg, 0) KAPCS_MOZG from targyi_mozg m left join "
                       "params_name p on p.table_id = 'TARGYI_MOZG' and p.lang_id = :plang and p.record_id = m.id "
                       "where nvl(m.torolt, 'N') <> 'Y' order by m.id"),
        {{QStringLiteral("plang"), RegisterLanguageId()}});
    // The order is id, gross, net, tax net, moves depreciation, moves tax depreciation, computes,
    // linked kind, as kindOf reads it. A kind counts as moving depreciation when either its annual
    // or its accumulated column is filled, which is what the nvl pairs in the query fold into one
    // value.
    for (const QVariantMap &r : rows)
        box->addItem(r.value(QStringLiteral("NAME")).toString(),
                     QVariantList{r.value(QStringLiteral("ID")).toLongLong(), r.value(QStringLiteral("BRUTTO")).toString(),
                                  r.value(QStringLiteral("NETTO")).toString(), r.value(QStringLiteral("TNETTO")).toString(),
                                  !r.value(QStringLiteral("ECS")).toString().isEmpty(),
                                  !r.value(QStringLiteral("TECS")).toString().isEmpty(),
                                  r.value(QStringLiteral("ECS_SZAMITAS")).toString() == QLatin1String("I"),
                                  r.value(QStringLiteral("KAPCS_MOZG")).toLongLong()});
}

// The live accessories of the asset, each with its value, activation day and depreciations.
void fillAccessories(QComboBox *box, qint64 asset)
{
    // The box is refilled from scratch for each asset and starts on the empty entry, so an
    // accessory has to be chosen before a transfer can pass the check in transferAccessory.
    box->clear();
    box->addItem(QString(), QVariantList{0});
    const auto rows = RegisterQueryRows(
        QStringLiteral("select id ID, megnevezes NAME, nvl(ertek, 0) ERTEK, uzhely_dat UZHELY_DAT, nvl(ertekcs, 0) "
                       "ERTEKCS, nvl(tertekcs, 0) TERTEKCS from targyi_tartozek where targyi_id = :pid and torolve = 6 "
                       "order by id"),
        {{QStringLiteral("pid"), asset}});
    // accessoryChosen reads these by position: id, value, activation day, depreciation, tax
    // depreciation.
    for (const QVariantMap &r : rows)
        box->addItem(r.value(QStringLiteral("NAME")).toString(),
                     QVariantList{r.value(QStringLiteral("ID")).toLongLong(), r.value(QStringLiteral("ERTEK")),
                                  r.value(QStringLiteral("UZHELY_DAT")), r.value(QStringLiteral("ERTEKCS")),
                                  r.value(QStringLiteral("TERTEKCS"))});
}

// The item data is a list, so the id is compared with its first element. If no entry has the id,
// the box keeps its current choice.
void selectKind(QComboBox *box, qint64 id)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toList().value(0).toLongLong() == id) {
            box->setCurrentIndex(i);
            return;
        }
}

} // namespace

// Builds the list with the editor panel below it and connects both. The panel starts disabled, and
// that state doubles as the sign that no movement is being edited: showMovement and
// movementButtons both test it.
void TtargyiForm::buildMovementPage()
{
    auto *w = new QWidget(Targyik);
    forggrid = new TZDBGrid(w);
    forggrid->setObjectName(QStringLiteral("forggrid"));
    addColumns(forggrid, {{"MEGNEVEZES", 9000936, "Megnevezés", true},
                          {"DATUMTOL", 9000266, "Dátumtól", true},
                          {"DATUMIG", 9000267, "Dátumig", true},
                          {"ERTEK", 9001888, "Érték", true},
                          {"ERTEKCSOKK", 9000930, "Écs.", true},
                          {"TERTEKCSOKK", 9000931, "Adó t. écs.", true},
                          {"BRUTTO", 9000938, "Brutto", true},
                          {"NETTO", 9000939, "Netto", true},
                          {"TNETTO", 9000940, "Adótv. nettó", true},
                          {"HALMERTEKCSOKK", 9000941, "Halm. écs.", true},
                          {"THALMERTEKCSOKK", 9000944, "Adótv. halm. écs.", true}});
    forggrid->SetDataSource(m_moveSource.get());
    movePanel = new QWidget(w);
    movePanel->setObjectName(QStringLiteral("movePanel"));
    cbMozgas = comboBox(movePanel, "cbMozgas");
    eForgErtek = lineEdit(movePanel, "eForgErtek");
    eErtekcsokk = lineEdit(movePanel, "eErtekcsokk");
    eTertekcsokk = lineEdit(movePanel, "eTertekcsokk");
    eKonszEcs = lineEdit(movePanel, "eKonszEcs");
    eDatumtol = dateEdit(movePanel, "eDatumtol");
    // The start date is kept in a hidden edit. The code fills it from the movement date, the last
    // depreciated day or an accessory's activation day, and it goes to the server with the
    // movement.
    eDatumtol->setVisible(false);
    eDatumig = dateEdit(movePanel, "eDatumig");
    cbTart = comboBox(movePanel, "cbTart");
    eForgKezelo = lineEdit(movePanel, "eForgKezelo");
    eForgKezelo->setReadOnly(true);
    auto *grid = new QGridLayout(movePanel);
    const struct
    {
        int text;
        const char *caption;
        QWidget *edit;
    } cells[] = {{9000903, "Mozgás", cbMozgas},
                 {9002357, "Mozgás dátuma", eDatumig},
                 {9000495, "Érték", eForgErtek},
                 {9000992, "Écs.", eErtekcsokk},
                 {9000993, "Adó t. écs.", eTertekcsokk},
                 {9002118, "Konsz. écs.", eKonszEcs}};
    int r = 0;
    for (const auto &c : cells) {
        auto *label = new QLabel(tr9(c.text, c.caption), movePanel);
        grid->addWidget(label, r, 0);
        grid->addWidget(c.edit, r++, 1);
        // The consolidated depreciation shows only where the accounting keeps that kind.
        if (c.edit == eKonszEcs) {
            label->setVisible(consolidated);
            eKonszEcs->setVisible(consolidated);
        }
    }
    // The accessory row stays hidden until askTransferAsset shows it, and its visibility is later
    // read as the sign that the other asset has been asked for.
    lTart = new QLabel(tr9(9000994, "Tartozék"), movePanel);
    grid->addWidget(lTart, r, 0);
    grid->addWidget(cbTart, r++, 1);
    grid->addWidget(new QLabel(tr9(9000716, "Módosító"), movePanel), r, 0);
    grid->addWidget(eForgKezelo, r++, 1);
    lTart->setVisible(false);
    cbTart->setVisible(false);
    forgir = button(movePanel, "forgir", 1005021, "Felír");
    forgnem = button(movePanel, "forgnem", 9000067, "Mégsem");
    grid->addWidget(forgir, r, 0);
    grid->addWidget(forgnem, r, 1);
    auto *buttons = new QHBoxLayout;
    ujforg = button(w, "ujforg", 9000995, "Beszúrás");
    forgmod = button(w, "forgmod", 9000996, "Tétel módosítás");
    fogrtorl = button(w, "fogrtorl", 9000997, "Tétel törlés");
    for (QPushButton *b : {ujforg, forgmod, fogrtorl})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *l = new QVBoxLayout(w);
    l->addWidget(forggrid, 1);
    l->addLayout(buttons);
    l->addWidget(movePanel);
    Targyik->addTab(w, tr9(9200526, "Forgalom"));

    connect(ujforg, &QPushButton::clicked, this, &TtargyiForm::ujforgClick);
    connect(forgir, &QPushButton::clicked, this, &TtargyiForm::forgirClick);
    connect(forgnem, &QPushButton::clicked, this, &TtargyiForm::forgnemClick);
    connect(forgmod, &QPushButton::clicked, this, &TtargyiForm::forgmodClick);
    connect(fogrtorl, &QPushButton::clicked, this, &TtargyiForm::fogrtorlClick);
    // activated fires on the user's choice only, so the selections made by showMovement,
    // selectKind and clearMovement do not run the handler.
    connect(cbMozgas, &QComboBox::activated, this, [this] { movementKindChosen(); });
    connect(cbTart, &QComboBox::activated, this, [this] { accessoryChosen(); });
    cbMozgas->installEventFilter(this);
    connect(eDatumig, &QLineEdit::editingFinished, this, [this] { movementDateLeft(); });
    // Each move of the cursor refills the editor and sets the buttons again. This also happens
    // when the code itself walks the query, which is why showMovement stops while the panel is
    // enabled.
    tforg->AfterScroll = [this](TDataSet *) {
        showMovement();
        movementButtons();
    };
    movePanel->setEnabled(false);
    forgmod->setEnabled(false);
    fogrtorl->setEnabled(false);
}

// Modify and delete are open on a listed movement that is not posted and not an
// accessory moved away, while no movement is being edited.
void TtargyiForm::movementButtons()
{
    // The order matters: && stops at the first false test, so the fields are not read from a
    // closed or empty query.
    const bool open = cardPage->isEnabled() && tforg->Active() && !tforg->IsEmpty() &&
                      tforg->FieldByName(QStringLiteral("ID"))->AsInteger() != 0 &&
                      tforg->FieldByName(QStringLiteral("FOK_FELADAS"))->AsInteger() == 0 &&
                      tforg->FieldByName(QStringLiteral("MOZGASKOD"))->AsInteger() != 2 && !movePanel->isEnabled();
    forgmod->setEnabled(open);
    fogrtorl->setEnabled(open);
}

// The current movement in the editor, while the editor is not in use.
void TtargyiForm::showMovement()
{
    // Without the panel test, the cursor moves in writeMovement would overwrite what the user has
    // typed with the stored row.
    if (movePanel->isEnabled() || !tforg->Active() || tforg->IsEmpty())
        return;
    // The kinds are loaded on first need. fillKinds adds at least the empty entry, so a count of 0
    // means it has not run yet.
    if (cbMozgas->count() == 0)
        fillKinds(cbMozgas);
    auto f = [this](const char *name) { return tforg->FieldByName(QString::fromLatin1(name))->Value(); };
    setAmount(eForgErtek, Decimal::FromVariant(f("ERTEK")));
    setAmount(eErtekcsokk, Decimal::FromVariant(f("ERTEKCSOKK")));
    setAmount(eTertekcsokk, Decimal::FromVariant(f("TERTEKCSOKK")));
    setAmount(eKonszEcs, Decimal::FromVariant(f("KONSZ_ECS")));
    setDay(eDatumtol, f("DATUMTOL"));
    setDay(eDatumig, f("DATUMIG"));
    eForgKezelo->setText(f("K_UGYI_NEV").toString());
    selectKind(cbMozgas, f("MOZGASKOD").toLongLong());
}

// Brings the editor to the state of a new movement: no kind, zero amounts, both dates today. An
// emptied accessory box has no current data, so the movement is sent with accessory id 0.
void TtargyiForm::clearMovement()
{
    if (cbMozgas->count() == 0)
        fillKinds(cbMozgas);
    lTart->setVisible(false);
    cbTart->setVisible(false);
    cbTart->clear();
    cbMozgas->setCurrentIndex(0);
    for (QLineEdit *e : {eForgErtek, eErtekcsokk, eTertekcsokk, eKonszEcs})
        setAmount(e, Decimal());
    const QVariant today = qiro::ClockNow().date();
    setDay(eDatumig, today);
    setDay(eDatumtol, today);
    eForgKezelo->clear();
    // A computing kind chosen earlier may have disabled these two, and the new movement starts
    // without a kind.
    for (QLineEdit *e : {eErtekcsokk, eTertekcsokk})
        e->setEnabled(true);
}

// Starts a new movement; m_moveId 0 is what makes writeMovement insert instead of modify. The
// other actions are blocked until the movement is written or cancelled, so the listed row cannot
// be changed or deleted meanwhile.
void TtargyiForm::ujforgClick()
{
    clearMovement();
    m_moveId = 0;
    panelok_enable(false, false, true, false, true, false);
    for (QPushButton *b : {ujforg, forgmod, fogrtorl, szerkesztfelirbtn})
        b->setEnabled(false);
    Targyik->setCurrentWidget(movePanel->parentWidget());
    cbMozgas->setFocus();
}

void TtargyiForm::movementKindChosen()
{
    lTart->setVisible(false);
    cbTart->setVisible(false);
    // A kind that computes its depreciation leaves no depreciation to type.
    const TAssetMovementKind kind = kindOf(cbMozgas);
    eErtekcsokk->setEnabled(!kind.computes);
    eTertekcsokk->setEnabled(!kind.computes);
}

// A transfer kind asks for the other asset once the kind box is left (not on every arrow
// key passing the kind), or at the latest when the movement is written.
void TtargyiForm::askTransferAsset()
{
    const TAssetMovementKind kind = kindOf(cbMozgas);
    const qint64 movedIn = KMGetSysParamInt(QStringLiteral("targyi_atv_plusz"));
    // A visible accessory box means the question was already answered for this movement. This lets
    // both leaving the kind box and writing the movement call the method without opening the
    // picker twice.
    if ((kind.id != 2 && kind.id != movedIn) || cbTart->isVisible() || !movePanel->isEnabled())
        return;
    // An accessory goes to the other asset, or (the moved-in kind) comes from it: the
    // picker offers the accessories of the asset that gives it.
    m_otherAsset = assetId;
    lTart->setVisible(true);
    cbTart->setVisible(true);
    ChooseOtherAsset(this, m_otherAsset);
    // For kind 2 the list shows this asset's accessories, even if the moved-in parameter is also
    // 2; for any other moved-in kind it shows those of the asset just picked.
    fillAccessories(cbTart, kind.id == movedIn && kind.id != 2 ? m_otherAsset : assetId);
    cbTart->setFocus();
}

// Copies the accessory's value, activation day and depreciations into the editor. The empty entry
// changes nothing, so amounts from an earlier choice stay.
void TtargyiForm::accessoryChosen()
{
    const QVariantList d = cbTart->currentData().toList();
    if (d.value(0).toLongLong() == 0)
        return;
    setAmount(eForgErtek, Decimal::FromVariant(d.value(1)));
    setDay(eDatumtol, d.value(2));
    setAmount(eErtekcsokk, Decimal::FromVariant(d.value(3)));
    setAmount(eTertekcsokk, Decimal::FromVariant(d.value(4)));
}

// Opens the last movement for editing. The selected id is remembered, the cursor jumps to the end
// and the two ids are compared; on a mismatch the edit is called off and the cursor remains on the
// last row.
void TtargyiForm::forgmodClick()
{
    if (!tforg->Active() || tforg->IsEmpty())
        return;
    szerkesztfelirbtn->setEnabled(false);
    m_moveId = tforg->FieldByName(QStringLiteral("ID"))->Value().toLongLong();
    tforg->Last();
    if (tforg->FieldByName(QStringLiteral("ID"))->Value().toLongLong() != m_moveId) {
        m_moveId = 0;
        szerkesztfelirbtn->setEnabled(true);
        AppMessageDlg(tr9(9001902, "Csak az utolsó tétel módosítható!"), mtWarning, mbOK);
        return;
    }
    m_modifying = true;
    // The editor takes the totals from where the running grosses stop growing past the
    // sum of the ones before, up to the last movement.
    QList<Decimal> grosses;
    QList<std::array<Decimal, 3>> amounts;
    // The two lists are filled in step, so an index found in the grosses also fits the amounts. If
    // the start comes back as 2 in a list of five movements, the rows at 2, 3 and 4 are added up.
    for (tforg->First(); !tforg->Eof(); tforg->Next()) {
        auto d = [this](const char *name) {
            return Decimal::FromVariant(tforg->FieldByName(QString::fromLatin1(name))->Value());
        };
        grosses << d("BRUTTO");
        amounts << std::array<Decimal, 3>{d("ERTEK"), d("ERTEKCSOKK"), d("TERTEKCSOKK")};
    }
    std::array<Decimal, 3> totals{};
    for (qsizetype i = AssetModifiedMovementStart(grosses); i < amounts.size(); ++i)
        for (int k = 0; k < 3; ++k)
            totals[k] += amounts.at(i)[k];
    tforg->Last();
    // The panel must still be disabled here, or showMovement would return without loading the row.
    // It fills in kind, dates and the row's own amounts, and the totals then replace three of
    // those amounts, so this order has to be kept.
    showMovement();
    setAmount(eForgErtek, totals[0]);
    setAmount(eErtekcsokk, totals[1]);
    setAmount(eTertekcsokk, totals[2]);
    const TAssetMovementKind kind = kindOf(cbMozgas);
    // Setting the kind from code does not fire the box's handler, so the rule of
    // movementKindChosen is repeated here.
    eErtekcsokk->setEnabled(!kind.computes);
    eTertekcsokk->setEnabled(!kind.computes);
    panelok_enable(false, false, true, false, true, false);
    for (QPushButton *b : {ujforg, forgmod, fogrtorl, szerkesztfelirbtn})
        b->setEnabled(false);
    Targyik->setCurrentWidget(movePanel->parentWidget());
    cbMozgas->setFocus();
}

// Drops the edit without writing. movementButtons comes last because it keeps modify and delete
// closed as long as the panel is enabled.
void TtargyiForm::forgnemClick()
{
    m_modifying = false;
    m_moveId = 0;
    panelok_enable(false, false, true, false, false, false);
    ujforg->setEnabled(true);
    szerkesztfelirbtn->setEnabled(true);
    movementButtons();
}

// Checks the movement date and, for a computing kind with a value, works out the depreciation up
// to it. Other kinds get the movement date as their start date and keep the amounts typed.
void TtargyiForm::movementDateLeft()
{
    // editingFinished also fires when the edit loses the focus, so leaving it during a cancel
    // would otherwise bring up the close date check.
    if (m_cancelling)
        return;
    const QDate date = DeskDay(eDatumig);
    // A date before a close date only warns; the server decides on the write.
    if (date.isValid() && TKMDataModule::Ensure()->KMCheckCloseDate(true, QDateTime(date, QTime(0, 0))) != 0)
        refocus(eDatumig);
    setDay(eDatumtol, date);
    const TAssetMovementKind kind = kindOf(cbMozgas);
    if (!kind.computes || amountOf(eForgErtek).IsZero() || !date.isValid())
        return;
    const QDate depreciated = assetDepreciatedTo();
    const QDate activation = DeskDay(eUzhelyDat);
    // The period starts the day after the last depreciated day, or at activation if nothing has
    // been depreciated, or on the movement date if neither is known. Depreciated to 31 March with
    // a movement on 15 May, it starts on 1 April.
    const QDate start = depreciated.isValid() ? depreciated.addDays(1) : (activation.isValid() ? activation : date);
    setDay(eDatumtol, start);
    Decimal rate, taxRate;
    // The last row of tkulcs supplies both rates; without rows they stay at zero.
    if (tkulcs->Active() && !tkulcs->IsEmpty()) {
        tkulcs->Last();
        rate = Decimal::FromVariant(tkulcs->FieldByName(QStringLiteral("KULCS"))->Value());
        taxRate = Decimal::FromVariant(tkulcs->FieldByName(QStringLiteral("TORVKULCS"))->Value());
    }
    const int years = methodYears(cbLeirasimod);
    Decimal depreciation, taxDepreciation;
    try {
        // The movement's own day is not counted: with a start of 1 April and a date of 15 May the
        // calculation runs to 14 May. When the date equals the start there is no day to count, and
        // both amounts stay zero.
        if (date > start) {
            depreciation = KMCalcDepreciation(start, years, QStringLiteral("e"), QStringLiteral("a"), int(assetId),
                                              activation, rate.ToDouble(), amountOf(eBrutto) - amountOf(eMaradvert),
                                              date.addDays(-1), depreciated);
            // The tax period leaves out the time the development reserve covers.
            const TAssetPeriod tax =
                CutAssetPeriodByReserve({start, date}, DeskDay(eFejlTarttol), DeskDay(eFejlTartig));
            // The reserve can leave no period at all, and then the tax depreciation stays zero.
            // The tax side works from the full gross, while the accounting side above takes off
            // the residual value first.
            if (tax.start.isValid() && tax.end.isValid() && tax.end > tax.start)
                taxDepreciation = KMCalcDepreciation(tax.start, years, QStringLiteral("e"), QStringLiteral("t"),
                                                     int(assetId), activation, taxRate.ToDouble(), amountOf(eBrutto),
                                                     tax.end.addDays(-1), depreciated);
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // The nets never fall below the residual value (accounting) or the development reserve (tax).
    Decimal net = amountOf(eNetto);
    setAmount(eErtekcsokk, CapAssetDepreciation(depreciation, net, amountOf(eMaradvert)));
    setAmount(eNetto, net);
    Decimal taxNet = amountOf(eTnetto);
    setAmount(eTertekcsokk, CapAssetDepreciation(taxDepreciation, taxNet, amountOf(eFejlTartertek)));
    setAmount(eTnetto, taxNet);
    // The period computes no consolidated depreciation; the consolidated net stays.
    setAmount(eKonszEcs, Decimal());
}

// Writes the movement with any linked ones. When the write is refused or fails, the panel stays
// open with m_modifying still set.
void TtargyiForm::forgirClick()
{
    if (writeMovement(0)) {
        m_modifying = false;
        m_moveId = 0;
        // The panel is disabled before the card is read back, so that cursor moves from here on
        // fill the editor again and movementButtons may open its buttons.
        movePanel->setEnabled(false);
        panelok_enable(false, true, false, false, false, false);
        frissit();
        ujforg->setEnabled(true);
        szerkesztfelirbtn->setEnabled(true);
        movementButtons();
    }
}

// Writes the movement in the editor and then, by calling itself, the one its kind links to. depth
// is 0 for the movement the user entered and grows by one for each linked one. The editor fields
// serve as working storage throughout: the new card values go into them, the head and the
// procedure call follow, and the linked movement is set up in the same fields. False means that a
// check or a write stopped it.
bool TtargyiForm::writeMovement(int depth)
{
    m_noSearchAfterSave = true;
    // The movement is stored under the asset's id, so a card that has none yet must be written
    // first.
    if (assetId == 0 && !fej_ir())
        return false;
    const QDate date = DeskDay(eDatumig);
    // A missing start date, or one after the movement date, is pulled to the movement date, so the
    // period sent does not run backwards.
    if (!DeskDay(eDatumtol).isValid() || DeskDay(eDatumtol) > date)
        setDay(eDatumtol, date);
    const TAssetMovementKind kind = kindOf(cbMozgas);
    if (kind.id == 0) {
        AppMessageDlg(tr9(9860020, "Válasszon mozgásnemet!"), mtWarning, mbOK);
        cbMozgas->setFocus();
        return false;
    }
    const qint64 movedIn = KMGetSysParamInt(QStringLiteral("targyi_atv_plusz"));
    const qint64 movedOut = KMGetSysParamInt(QStringLiteral("targyi_atv_minusz"));
    if (kind.id == movedIn || kind.id == movedOut) {
        // If the question comes up only now, the accessory box has just been filled and stands on
        // its empty entry. transferAccessory then refuses with a message, and the user chooses an
        // accessory and writes again.
        askTransferAsset();
        // The server moves the values of both assets; the card is read back after it.
        return transferAccessory(kind.id);
    }
    TAssetCardValues card{amountOf(eBrutto),   amountOf(eNetto),   amountOf(eTnetto),  amountOf(eEvesecs),
                          amountOf(eHalmecs), amountOf(eTevesecs), amountOf(eThalmecs)};
    if (m_moveId != 0 && tforg->Active() && !tforg->IsEmpty()) {
        // The card already carries the movement being modified: its kind applies to the
        // values before it (those after the movement before, none for the first).
        tforg->Last();
        tforg->Prior();
        const bool first = tforg->RecordCount() == 1;
        auto d = [&](const char *name) {
            return first ? Decimal() : Decimal::FromVariant(tforg->FieldByName(QString::fromLatin1(name))->Value());
        };
        card = {d("BRUTTO"),         d("NETTO"),           d("TNETTO"),         d("EVESERTEKCSOKK"),
                d("HALMERTEKCSOKK"), d("TEVESERTEKCSOKK"), d("THALMERTEKCSOKK")};
        tforg->Last();
    }
    // Taken before the kind is applied, which changes card; the linked movement's shares below
    // need the gross as it was.
    const Decimal grossBefore = card.gross;
    Decimal value = amountOf(eForgErtek);
    Decimal depreciation = amountOf(eErtekcsokk);
    Decimal taxDepreciation = amountOf(eTertekcsokk);
    ApplyAssetMovementKind(kind, card, value, depreciation, taxDepreciation);
    // The results go back into the edits because the parameters of the procedure are read from
    // there. value and the two depreciations are included, as applying the kind may change them
    // too.
    const struct
    {
        QLineEdit *edit;
        Decimal v;
    } back[] = {{eBrutto, card.gross},        {eNetto, card.net},          {eTnetto, card.taxNet},
                {eEvesecs, card.annual},      {eHalmecs, card.accumulated}, {eTevesecs, card.taxAnnual},
                {eThalmecs, card.taxAccumulated}, {eForgErtek, value},     {eErtekcsokk, depreciation},
                {eTertekcsokk, taxDepreciation}};
    for (const auto &b : back)
        setAmount(b.edit, b.v);
    // The head carries the values after the movement.
    if (!fej_ir())
        return false;
    // These stay null when the asset has no rate rows; otherwise the last row applies, as in
    // movementDateLeft.
    QVariant method, taxMethod, rate, taxRate, consolidatedRate;
    if (tkulcs->Active() && !tkulcs->IsEmpty()) {
        tkulcs->Last();
        method = tkulcs->FieldByName(QStringLiteral("LEIRASIMOD_ID"))->Value();
        taxMethod = tkulcs->FieldByName(QStringLiteral("LEIRASIMOD_ADO_ID"))->Value();
        rate = tkulcs->FieldByName(QStringLiteral("KULCS"))->Value();
        taxRate = tkulcs->FieldByName(QStringLiteral("TORVKULCS"))->Value();
        consolidatedRate = tkulcs->FieldByName(QStringLiteral("KONSZ_KULCS"))->Value();
    }
    // The number sent is the listed count plus one plus the depth. With five movements in the list
    // the entered one gets 6, and depth gives its linked one 7 even though the list has not been
    // read again.
    const int listed = tforg->Active() ? tforg->RecordCount() : 0;
    const auto num = [](QLineEdit *e) { return QVariant(amountOf(e).ToDouble()); };
    // Cleared as it is read, so a linked movement written by the recursive call is inserted as a
    // new one and does not modify this row again.
    const qint64 modified = std::exchange(m_moveId, 0);
    // pfid is passed to targyi_forg_upd alone; for an insert the list stays empty and the
    // remaining parameters are the same for both procedures.
    QList<QPair<QString, QVariant>> movementId;
    if (modified != 0)
        movementId = {{QStringLiteral("pfid"), modified}};
    try {
        RunRegisterProc(modified != 0 ? QStringLiteral("targyi_forg_upd") : QStringLiteral("TARGYI_FELIRAS_F"),
                        movementId +
                        QList<QPair<QString, QVariant>>{{QStringLiteral("pfejid"), assetId},
                         {QStringLiteral("pkezelo"), TKMDataModule::Ensure()->AccountingUserId()},
                         {QStringLiteral("psorszam"), listed + 1 + depth},
                         {QStringLiteral("pkoltsegh"), cbKoltseghely->currentData().toString()},
                         {QStringLiteral("pecs_tipus"), method},
                         {QStringLiteral("ptorv_leirasimod"), taxMethod},
                         {QStringLiteral("pecs_szaz_sz"), rate},
                         {QStringLiteral("pecs_szaz_t"), taxRate},
                         {QStringLiteral("pkonsz_ecs_szaz"), consolidatedRate},
                         {QStringLiteral("pmozgaskod"), kind.id},
                         {QStringLiteral("ptart"), cbTart->currentData().toList().value(0).toLongLong()},
                         {QStringLiteral("pdatumtol"), dayParam(eDatumtol)},
                         {QStringLiteral("pdatumig"), dayParam(eDatumig)},
                         {QStringLiteral("pertek"), num(eForgErtek)},
                         {QStringLiteral("pertekcsokk"), num(eErtekcsokk)},
                         {QStringLiteral("ptertekcsokk"), num(eTertekcsokk)},
                         {QStringLiteral("pkonsz_ecs"), num(eKonszEcs)},
                         {QStringLiteral("pbrutto"), num(eBrutto)},
                         {QStringLiteral("pnetto"), num(eNetto)},
                         {QStringLiteral("ptnetto"), num(eTnetto)},
                         {QStringLiteral("pkonsz_netto"), num(eKonszNetto)},
                         {QStringLiteral("pkonsz_eves_ecs"), num(eKonszEvesecs)},
                         {QStringLiteral("pkonsz_halm_ecs"), num(eKonszHalmecs)},
                         {QStringLiteral("pevesertekcsokk"), num(eEvesecs)},
                         {QStringLiteral("phalmertekcsokk"), num(eHalmecs)},
                         {QStringLiteral("ptevesertekcsokk"), num(eTevesecs)},
                         {QStringLiteral("pthalmertekcsokk"), num(eThalmecs)}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    // The linked kind takes what is left of the asset: its share of the depreciation in
    // proportion to the value moved; written while the asset still carries a value.
    if (kind.linked == 0 || depth > 8)
        return true;
    const Decimal moved = value;
    selectKind(cbMozgas, kind.linked);
    // A full removal passes on whatever gross is still on the card; a partial one passes on a
    // value of zero and only shares of depreciation. Of a gross of 1000, moving 250 is partial and
    // moving 1000 is full.
    setAmount(eForgErtek, moved != grossBefore ? Decimal() : amountOf(eBrutto));
    // With a gross of 1000 before the movement, 250 moved and 400 accumulated, the share is 400 *
    // 250 / 1000 = 100, rounded to two decimals. A zero gross gives zero and avoids the division.
    const auto share = [&](QLineEdit *accumulated) {
        return grossBefore.IsZero() ? Decimal() : KMRoundTo(2, amountOf(accumulated) * moved / grossBefore);
    };
    setAmount(eErtekcsokk, share(eHalmecs));
    setAmount(eTertekcsokk, share(eThalmecs));
    setAmount(eKonszEcs, share(eKonszHalmecs));
    // With the gross and all three accumulated depreciations at zero, a linked movement would have
    // nothing to take, so the chain ends as a success.
    if (amountOf(eBrutto).IsZero() && amountOf(eHalmecs).IsZero() && amountOf(eThalmecs).IsZero() &&
        amountOf(eKonszHalmecs).IsZero())
        return true;
    return writeMovement(depth + 1);
}

// The accessory goes from this asset to the other one, or (the moved-in kind) comes from
// the other one to this.
bool TtargyiForm::transferAccessory(qint64 kind)
{
    const qint64 accessory = cbTart->currentData().toList().value(0).toLongLong();
    // 0 is the picker's empty entry, and this asset's own id is the starting value of
    // m_otherAsset; neither names a second asset.
    if (m_otherAsset == 0 || m_otherAsset == assetId) {
        AppMessageDlg(tr9(9645002, "Válassza ki a másik tárgyi eszközt!"), mtWarning, mbOK);
        cbMozgas->setFocus();
        return false;
    }
    if (!cbTart->isVisible() || accessory == 0) {
        AppMessageDlg(tr9(9645001, "Válassza ki az átvitt tartozékot!"), mtWarning, mbOK);
        cbTart->setFocus();
        return false;
    }
    // Sets the direction. With this asset 10 and the other 20, the moved-in kind sends pid_re 10
    // and pid_rol 20, and the moved-out kind the reverse.
    const bool in = kind == KMGetSysParamInt(QStringLiteral("targyi_atv_plusz"));
    try {
        RunRegisterProc(QStringLiteral("TARGYI_ATIRAS"),
                        {{QStringLiteral("pid_re"), in ? assetId : m_otherAsset},
                         {QStringLiteral("pid_rol"), in ? m_otherAsset : assetId},
                         {QStringLiteral("pid_tart"), accessory},
                         {QStringLiteral("pkezelo"), TKMDataModule::Ensure()->AccountingUserId()},
                         {QStringLiteral("pdatum"), dayParam(eDatumtol)}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    m_moveId = 0;
    return true;
}

// Deletes the selected movement if it is the last one and not posted. The id has to be read before
// Last moves the cursor, since comparing it with the id found there is what proves the row is the
// last.
void TtargyiForm::fogrtorlClick()
{
    m_moveId = 0;
    if (!tforg->Active() || tforg->IsEmpty())
        return;
    const QVariant current = tforg->FieldByName(QStringLiteral("ID"))->Value();
    tforg->Last();
    if (tforg->FieldByName(QStringLiteral("ID"))->Value() != current ||
        tforg->FieldByName(QStringLiteral("FOK_FELADAS"))->AsInteger() != 0) {
        AppMessageDlg(tr9(9001909, "Csak az utolsó tétel törölhető!"), mtWarning, mbOK);
        return;
    }
    try {
        RunRegisterProc(QStringLiteral("TARGYI_FORG_TORL"), {{QStringLiteral("pid"), current}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Reached only after a successful delete, so that the card and list are read again without the
    // movement.
    frissit();
}

// Lists the assets other than except, each with its id as item data; the leading empty entry holds
// 0 and means no choice.
TmasikForm::TmasikForm(QWidget *owner, qint64 except) : TZForm(owner)
{
    setObjectName(QStringLiteral("masikForm"));
    setWindowTitle(tr9(9000947, "Melyik tárgyi eszközre rakja"));
    lookup = comboBox(this, "lookup");
    lookup->addItem(QString(), 0);
    const auto rows = RegisterQueryRows(
        QStringLiteral("select id ID, azonosito AZONOSITO, megnevezes MEGNEVEZES from targyi_eszk where id <> :pid "
                       "order by azonosito"),
        {{QStringLiteral("pid"), except}});
    for (const QVariantMap &r : rows)
        lookup->addItem(r.value(QStringLiteral("AZONOSITO")).toString() + QStringLiteral(" - ") +
                            r.value(QStringLiteral("MEGNEVEZES")).toString(),
                        r.value(QStringLiteral("ID")).toLongLong());
    okBtn = button(this, "okBtn", 9000097, "Rendben");
    connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(tr9(9000947, "Melyik tárgyi eszközre rakja"), this));
    l->addWidget(lookup);
    l->addWidget(okBtn, 0, Qt::AlignRight);
    resize(420, 120);
}

// asset works both ways: on entry it is the asset to leave out of the list, on return the chosen
// one. Closing the window on the empty entry therefore replaces the incoming id with 0.
void ChooseOtherAsset(QWidget *owner, qint64 &asset)
{
    TmasikForm form(owner, asset);
    form.exec();
    // However the window closed, the asset is the one the lookup shows.
    asset = form.lookup->currentData().toLongLong();
}

// Writes an activation through the same editor and checks as a typed movement. The fields are set
// after ujforgClick, because that call clears them and puts today in both dates. The panel is
// disabled again whether or not the write succeeded, and the result is handed on to the caller.
bool TtargyiForm::writeActivation(qint64 kind, Decimal value, const QVariant &day)
{
    ujforgClick();
    selectKind(cbMozgas, kind);
    setAmount(eForgErtek, value);
    setDay(eDatumig, day);
    setDay(eDatumtol, day);
    const bool ok = writeMovement(0);
    movePanel->setEnabled(false);
    return ok;
}
