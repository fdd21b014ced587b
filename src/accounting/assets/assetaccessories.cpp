// The register's page of accessories: the asset's live accessories, the accessory editor,
// writing (TARGYI_FELIRAS_T, targyi_update_t) and deleting the last listed accessory
// (TARGYI_TART_TORL).

#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetwidgets.h"

#include "accounting/data/kmdatamodule.h"

#include "base/clock.h"
#include "controls/zmessagedlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace assetui;

// Runs the accessories tab of the asset form, with a grid above an entry panel. Whether the panel
// is enabled is the page's mode: disabled, it mirrors the current row of tartozekq; enabled, it
// holds an entry in progress that scrolling must not overwrite. In that mode m_accId tells the
// save what to do, 0 for a new accessory and otherwise the ID of the one being changed. Successful
// writes and deletes go through register procedures, then reload the lists and set the buttons
// again. The last method turns invoice items into accessories with the same insert procedure,
// bypassing the panel.
void TtargyiForm::buildAccessoryPage()
{
    auto *w = new QWidget(Targyik);
    tartgrid = new TZDBGrid(w);
    tartgrid->setObjectName(QStringLiteral("tartgrid"));
    addColumns(tartgrid, {{"SORSZAM", 9000998, "Sorszám", true},
                          {"MEGNEVEZES", 9000032, "Megnevezés", true},
                          {"BIZ_SZAM", 9000181, "Biz. szám", true},
                          {"ERTEK", 9000495, "Érték", true},
                          {"UZHELY_DAT", 9001000, "Üz.h. dátuma", true},
                          {"MUSZAKI_ADATOK", 9000934, "Műszaki adatok", true},
                          {"TOROLVE", 9001003, "Törölve", true},
                          {"K_UGYI_NEV", 9000036, "Ügyintéző", true},
                          {"ERTEKCS", 9001001, "Érték csökkenés", true},
                          {"TERTEKCS", 9001002, "Adót. érték csökkenés", true}});
    tartgrid->SetDataSource(m_accSource.get());
    accPanel = new QWidget(w);
    accPanel->setObjectName(QStringLiteral("accPanel"));
    eSorszam = lineEdit(accPanel, "eSorszam");
    // The save takes the number from the count of listed rows and does not read this field, so it
    // is for display only.
    eSorszam->setReadOnly(true);
    eTartNev = lineEdit(accPanel, "eTartNev", 100);
    eBizSzam = lineEdit(accPanel, "eBizSzam", 30);
    eTartErtek = lineEdit(accPanel, "eTartErtek");
    eTartEcs = lineEdit(accPanel, "eTartEcs");
    eTartTecs = lineEdit(accPanel, "eTartTecs");
    eTartKonszEcs = lineEdit(accPanel, "eTartKonszEcs");
    eMuszaki = lineEdit(accPanel, "eMuszaki", 250);
    eTartUzhely = dateEdit(accPanel, "eTartUzhely");
    cbTartTorolve = new QCheckBox(tr9(9001003, "Törölve"), accPanel);
    cbTartTorolve->setObjectName(QStringLiteral("cbTartTorolve"));
    auto *grid = new QGridLayout(accPanel);
    // Row and column place the label; the edit goes one column to the right. The value field at 0,
    // 2 therefore has its label in column 2 and its edit in column 3, which is why the table uses
    // only even columns.
    const struct
    {
        int text;
        const char *caption;
        QWidget *edit;
        int row, column;
    } cells[] = {{9000998, "Sorszám", eSorszam, 0, 0},        {9000032, "Megnevezés", eTartNev, 1, 0},
                 {9000999, "Biz. szám", eBizSzam, 2, 0},       {9001000, "Üz.h. dátuma", eTartUzhely, 3, 0},
                 {9000495, "Érték", eTartErtek, 0, 2},         {9001001, "Érték csökkenés", eTartEcs, 1, 2},
                 {9001002, "Adót. érték csökkenés", eTartTecs, 2, 2}, {9000934, "Műszaki adatok", eMuszaki, 3, 2},
                 {9002119, "Konsz. érték csökkenés", eTartKonszEcs, 0, 4}};
    for (const auto &c : cells) {
        auto *label = new QLabel(tr9(c.text, c.caption), accPanel);
        grid->addWidget(label, c.row, c.column);
        grid->addWidget(c.edit, c.row, c.column + 1);
        // The consolidated depreciation shows only where the accounting keeps that kind.
        if (c.edit == eTartKonszEcs) {
            // Label and edit are hidden together. The hidden edit is still filled by showAccessory
            // and sent by tartirClick, so an amount already stored is passed back when the
            // accessory is changed.
            label->setVisible(consolidated);
            eTartKonszEcs->setVisible(consolidated);
        }
    }
    tartir = button(accPanel, "tartir", 1005021, "Felír");
    tartnem = button(accPanel, "tartnem", 9000067, "Mégsem");
    grid->addWidget(cbTartTorolve, 4, 1);
    grid->addWidget(tartir, 4, 2);
    grid->addWidget(tartnem, 4, 3);
    auto *buttons = new QHBoxLayout;
    ujtart = button(w, "ujtart", 9000995, "Beszúrás");
    tartmod = button(w, "tartmod", 9000996, "Tétel módosítás");
    tarttorl = button(w, "tarttorl", 9000997, "Tétel törlés");
    for (QPushButton *b : {ujtart, tartmod, tarttorl})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *l = new QVBoxLayout(w);
    l->addWidget(tartgrid, 1);
    l->addLayout(buttons);
    l->addWidget(accPanel);
    Targyik->addTab(w, tr9(9200527, "Tartozékok"));

    connect(ujtart, &QPushButton::clicked, this, &TtargyiForm::ujtartClick);
    connect(tartmod, &QPushButton::clicked, this, &TtargyiForm::tartmodClick);
    connect(tarttorl, &QPushButton::clicked, this, &TtargyiForm::tarttorlClick);
    connect(tartir, &QPushButton::clicked, this, &TtargyiForm::tartirClick);
    connect(tartnem, &QPushButton::clicked, this, &TtargyiForm::tartnemClick);
    // Keeps the panel in step with the list: each scroll of the dataset, including those caused by
    // code, ends in showAccessory.
    tartozekq->AfterScroll = [this](TDataSet *) { showAccessory(); };
    // Checked when the user leaves the field. Only a valid day is put to the closing-date check,
    // as midnight of that day, and any answer other than 0 sends the focus back.
    connect(eTartUzhely, &QLineEdit::editingFinished, this, [this] {
        const QDate day = DeskDay(eTartUzhely);
        if (day.isValid() && TKMDataModule::Ensure()->KMCheckCloseDate(true, QDateTime(day, QTime(0, 0))) != 0)
            refocus(eTartUzhely);
    });
    // The page starts in viewing mode. Change and delete stay off until accessoryButtons finds a
    // row to work on.
    accPanel->setEnabled(false);
    tartmod->setEnabled(false);
    tarttorl->setEnabled(false);
}

// Sets the starting values of an entry: empty texts, zero amounts, today as the date and not
// deleted. It serves both an empty list and a new accessory, and leaves m_accId alone, so the
// caller has to set that.
void TtargyiForm::clearAccessory()
{
    for (QLineEdit *e : {eSorszam, eTartNev, eBizSzam, eMuszaki})
        e->clear();
    for (QLineEdit *e : {eTartErtek, eTartEcs, eTartTecs, eTartKonszEcs})
        setAmount(e, Decimal());
    setDay(eTartUzhely, qiro::ClockNow().date());
    cbTartTorolve->setChecked(false);
}

void TtargyiForm::showAccessory()
{
    // An enabled panel holds unsaved input, which a scroll event would otherwise replace. Callers
    // that want a refresh must therefore call this before enabling the panel or after disabling
    // it.
    if (accPanel->isEnabled())
        return;
    if (!tartozekq->Active() || tartozekq->IsEmpty()) {
        clearAccessory();
    } else {
        auto f = [this](const char *name) { return tartozekq->FieldByName(QString::fromLatin1(name))->Value(); };
        eSorszam->setText(f("SORSZAM").toString());
        eTartNev->setText(f("MEGNEVEZES").toString());
        eBizSzam->setText(f("BIZ_SZAM").toString());
        eMuszaki->setText(f("MUSZAKI_ADATOK").toString());
        setAmount(eTartErtek, Decimal::FromVariant(f("ERTEK")));
        setAmount(eTartEcs, Decimal::FromVariant(f("ERTEKCS")));
        setAmount(eTartTecs, Decimal::FromVariant(f("TERTEKCS")));
        setAmount(eTartKonszEcs, Decimal::FromVariant(f("KONSZ_EVES_ECS")));
        setDay(eTartUzhely, f("UZHELY_DAT"));
        // Only 1 ticks the box; any other value, null included, leaves it clear. The save writes 1
        // or 6 to match.
        cbTartTorolve->setChecked(f("TOROLVE").toInt() == 1);
    }
    accessoryButtons();
}

void TtargyiForm::accessoryButtons()
{
    // Changing and deleting need an enabled card page, no entry in progress and a current row.
    // Whoever alters one of these has to call this again, since nothing here watches them.
    const bool open = cardPage->isEnabled() && !accPanel->isEnabled() && tartozekq->Active() && !tartozekq->IsEmpty();
    tartmod->setEnabled(open);
    tarttorl->setEnabled(open);
}

void TtargyiForm::ujtartClick()
{
    // An accessory is written under its asset's id, so an asset not yet saved is written first. If
    // that fails, the panel stays closed and nothing else changes.
    if (assetId == 0) {
        m_noSearchAfterSave = true;
        if (!fej_ir())
            return;
        openItemLists();
    }
    clearAccessory();
    // Zero makes tartirClick insert. Without this reset, the ID left by an earlier change would
    // turn the new entry into an update of that accessory.
    m_accId = 0;
    accPanel->setEnabled(true);
    // Locked so that no second entry, deletion or card save can start while the panel is open.
    // tartnemClick and tartirClick release the locks.
    for (QPushButton *b : {szerkesztfelirbtn, ujtart, tarttorl, tartmod})
        b->setEnabled(false);
    Targyik->setCurrentWidget(accPanel->parentWidget());
    eTartNev->setFocus();
}

void TtargyiForm::tartmodClick()
{
    if (!tartozekq->Active() || tartozekq->IsEmpty())
        return;
    // Must come before the panel is enabled, because showAccessory returns at once when it finds
    // it enabled.
    showAccessory();
    m_accId = tartozekq->FieldByName(QStringLiteral("ID"))->Value().toLongLong();
    accPanel->setEnabled(true);
    for (QPushButton *b : {szerkesztfelirbtn, ujtart, tarttorl, tartmod})
        b->setEnabled(false);
    Targyik->setCurrentWidget(accPanel->parentWidget());
    eTartNev->setFocus();
}

void TtargyiForm::tartnemClick()
{
    // Disabling comes first so that showAccessory really reloads the current row, which drops the
    // typed input; it also sets the change and delete buttons.
    accPanel->setEnabled(false);
    ujtart->setEnabled(true);
    szerkesztfelirbtn->setEnabled(true);
    showAccessory();
}

void TtargyiForm::tartirClick()
{
    if (assetId == 0) {
        m_noSearchAfterSave = true;
        if (!fej_ir())
            return;
    }
    // The number for a new accessory follows the loaded rows: three listed give 4, and a list that
    // is not open counts as none and gives 1.
    const int listed = tartozekq->Active() ? tartozekq->RecordCount() : 0;
    const auto num = [](QLineEdit *e) { return QVariant(amountOf(e).ToDouble()); };
    // pfejid has two meanings: for an insert it is the asset the accessory belongs to, for an
    // update it is the accessory's own ID. It has to agree with the procedure chosen below, which
    // tests the same m_accId.
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pfejid"), m_accId != 0 ? m_accId : assetId},
        {QStringLiteral("pkezelo"), TKMDataModule::Ensure()->AccountingUserId()},
        {QStringLiteral("psorszam"), listed + 1},
        {QStringLiteral("pmegnevezes"), eTartNev->text()},
        {QStringLiteral("pbiz_szam"), eBizSzam->text()},
        {QStringLiteral("ptorolve"), cbTartTorolve->isChecked() ? 1 : 6},
        {QStringLiteral("pmuszaki_adatok"), eMuszaki->text()},
        {QStringLiteral("puzhely_dat"), dayParam(eTartUzhely)},
        {QStringLiteral("pertek"), num(eTartErtek)},
        {QStringLiteral("pertekcs"), num(eTartEcs)},
        {QStringLiteral("ptertekcs"), num(eTartTecs)},
        {QStringLiteral("pkonsz_eves_ecs"), num(eTartKonszEcs)}};
    // Only the insert procedure is given this parameter. It is null here because a typed accessory
    // has no invoice item behind it; writeInvoiceItems passes the item's id.
    if (m_accId == 0)
        params.append({QStringLiteral("pt_szlatet_id"), QVariant()});
    try {
        RunRegisterProc(m_accId != 0 ? QStringLiteral("targyi_update_t") : QStringLiteral("TARGYI_FELIRAS_T"), params);
    } catch (const std::exception &e) {
        // Leaving here keeps the panel enabled with the input in it, so the user can correct it
        // and save again or cancel.
        ShowRegisterError(this, e);
        return;
    }
    // Disabled before the reload, so that scroll events may fill the panel from the fresh rows and
    // accessoryButtons sees the entry as finished.
    accPanel->setEnabled(false);
    openItemLists();
    ujtart->setEnabled(true);
    szerkesztfelirbtn->setEnabled(true);
    accessoryButtons();
}

void TtargyiForm::tarttorlClick()
{
    if (!tartozekq->Active() || tartozekq->IsEmpty())
        return;
    // Remembered before Last() moves the cursor; afterwards the selected row could no longer be
    // told from the last one.
    const QVariant current = tartozekq->FieldByName(QStringLiteral("ID"))->Value();
    tartozekq->Last();
    // With IDs 11, 12 and 13 listed and 12 selected, 13 differs from 12 and the deletion is
    // refused, the cursor staying on 13. Numbering relies on this rule: removing number 2 of 1, 2,
    // 3 would leave two rows, and the next accessory would get 3 again.
    if (tartozekq->FieldByName(QStringLiteral("ID"))->Value() != current) {
        AppMessageDlg(tr9(9001909, "Csak az utolsó tétel törölhető!"), mtWarning, mbOK);
        return;
    }
    try {
        RunRegisterProc(QStringLiteral("TARGYI_TART_TORL"), {{QStringLiteral("pid"), current}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    openItemLists();
    accessoryButtons();
}

// The invoice items handed to the register become accessories of the saved asset, once;
// onto an asset that existed before, their total is activated with the re-activation kind.
bool TtargyiForm::writeInvoiceItems(bool existedBefore)
{
    Decimal total;
    // Counted once, as the list is not reloaded inside the loop; written supplies the progress
    // instead. With two accessories listed, the items get 3, 4, 5.
    const int listed = tartozekq->Active() ? tartozekq->RecordCount() : 0;
    int written = 0;
    try {
        for (const QString &item : invoiceItems) {
            const QVariantMap row = RegisterQueryRow(
                QStringLiteral("select t.t_sztorzs_megnevezes NEV, t.t_sztorzs_netto NETTO, h.t_szlafej_bizszama "
                               "BIZSZAMA, h.t_szlafej_teljdat TELJDAT from talca_szamla_torzs t join talca_szamla_fej h "
                               "on h.t_szlafej_id = t.t_szlafej_id where t.t_sztorzs_id = :pid"),
                {{QStringLiteral("pid"), item}});
            // An item whose invoice row is not found is passed over. It adds nothing to the total
            // and, as written is not raised, leaves no gap in the numbers.
            if (row.isEmpty())
                continue;
            const Decimal net = Decimal::FromVariant(row.value(QStringLiteral("NETTO")));
            // The first ten characters are the date part of an ISO text, so "2024-03-15T00:00:00"
            // is read as 2024-03-15. Text that gives no valid date is sent as null.
            const QDate fulfilled = QDate::fromString(row.value(QStringLiteral("TELJDAT")).toString().left(10), Qt::ISODate);
            RunRegisterProc(QStringLiteral("TARGYI_FELIRAS_T"),
                            {{QStringLiteral("pfejid"), assetId},
                             {QStringLiteral("pkezelo"), TKMDataModule::Ensure()->AccountingUserId()},
                             {QStringLiteral("psorszam"), listed + 1 + written++},
                             {QStringLiteral("pmegnevezes"), row.value(QStringLiteral("NEV"))},
                             {QStringLiteral("pbiz_szam"), row.value(QStringLiteral("BIZSZAMA"))},
                             {QStringLiteral("ptorolve"), 6},
                             {QStringLiteral("pmuszaki_adatok"), QString()},
                             {QStringLiteral("puzhely_dat"),
                              fulfilled.isValid() ? QVariant(QDateTime(fulfilled, QTime(0, 0))) : QVariant()},
                             {QStringLiteral("pertek"), net.ToDouble()},
                             {QStringLiteral("pertekcs"), 0},
                             {QStringLiteral("ptertekcs"), 0},
                             {QStringLiteral("pkonsz_eves_ecs"), 0},
                             {QStringLiteral("pt_szlatet_id"), item}});
            total += net;
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    // Emptied once the whole loop has succeeded, so a later save of the asset does not write the
    // same items again.
    invoiceItems.clear();
    // For an asset created by this same save, the accessories are all that is written here; the
    // activation below is for one that existed before.
    if (!existedBefore)
        return true;
    // The re-activation of the items' total onto the asset.
    openItemLists();
    // One activation covers all items: nets of 1000 and 250 are activated as 1250. Its result
    // becomes this method's result, so false can also mean that the accessories were written but
    // the activation was not.
    return writeActivation(KMGetSysParamInt(QStringLiteral("targyi_r_akt")), total, defaultActivation);
}
