/*
 * Edits the formulas behind the rows of a VAT return: which postings a basic row collects, and
 * which other rows a totals row adds or subtracts. The main window lists the VAT types of one year
 * and hands the current line as a map to a modal editor. Fill rebuilds the editor's lists and
 * settings from the stored formula rows, and save deletes those rows and inserts one for each
 * combination of the checked conditions. After an accepted edit the main window reads its list
 * again and returns to the edited type. The radio groups are stored by button position, so the
 * order of their entries is part of the stored data.
 */
#include "accounting/ledger/vatformulawindow.h"

#include "accounting/core/vatformulas.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/ledger/vattypes.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Asked for by Modify and Delete before they start; View opens the editor without it.
const char kFormulaRight[] = "konyvfunc_afa_tip_keplet_edit";
// Holds the stored id of a check list entry. Checked reads it for saving and checkKey compares
// against it when a formula is loaded, so the visible text can change freely.
constexpr int kKeyRole = Qt::UserRole;
// This role and the next are set on the posting titles only. selectAll uses them to find the
// titles of one side and one kind.
constexpr int kSideRole = Qt::UserRole + 1;
constexpr int kProductRole = Qt::UserRole + 2;

int formulaLangId()
{
    return TKMDataModule::CurrentLangId();
}

// Gives null when there is no data module; the callers here pass that on to RegisterQueryRows as
// it is.
TZRpcClientDBSession *formulaSession()
{
    TKMDataModule *km = TKMDataModule::Ensure();
    return km ? km->Session() : nullptr;
}

// A checked box is stored as "y" and an unchecked one as empty text. The flag lambda in Fill tests
// for exactly "y", so the two have to change together.
QString formulaFlag(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("y") : QString();
}

// A radio group of the entries, the first checked, in a box of that title.
QGroupBox *radioGroup(QWidget *parent, const QString &title, const QStringList &entries, QButtonGroup *&group,
                      bool vertical = true)
{
    // The group comes back through the reference parameter, so members such as rgBlokk and rgVatNo
    // are set here and can be used only after this call. The button group is a child of the box
    // and goes with it.
    auto *box = new QGroupBox(title, parent);
    group = new QButtonGroup(box);
    QBoxLayout *l = vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(box)) : new QHBoxLayout(box);
    for (int i = 0; i < entries.size(); ++i) {
        auto *b = new QRadioButton(entries.at(i), box);
        // The id is the entry's position, and save stores that id. With "Mindegy", "Legfeljebb",
        // "Felette" the last one is stored as 2, so inserting an entry in the middle would change
        // the meaning of rows already saved.
        group->addButton(b, i);
        l->addWidget(b);
    }
    // Needs at least one entry: with an empty list button(0) would be null.
    group->button(0)->setChecked(true);
    return box;
}

// An id that has no button is ignored and the earlier choice stays, which is why Fill puts some
// groups back to 0 before it applies the stored values.
void checkEntry(QButtonGroup *group, int entry)
{
    if (QAbstractButton *b = group->button(entry))
        b->setChecked(true);
}

QListWidgetItem *checkItem(QListWidget *list, const QString &text, const QVariant &key)
{
    // Giving the list as parent appends the item at once, so the lines below already raise
    // itemChanged on that list. For lbIrany this reaches directionChanged while the list is still
    // being filled; it returns early there because the first entry is unchecked.
    auto *item = new QListWidgetItem(text, list);
    item->setData(kKeyRole, key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A list item shows its check box only once a check state has been set, so the flag alone
    // isn't enough.
    item->setCheckState(Qt::Unchecked);
    return item;
}

// Keys are compared as text, so a number from one query matches the same number read by another. A
// key that isn't in the list is skipped without notice. Checking a key twice does no harm, which
// matters because the formula rows of one type repeat the same keys: codes 1 and 2 combined with
// title 7 give two rows that both carry 7.
void checkKey(QListWidget *list, const QString &key)
{
    // An empty key means the formula row sets no condition of this kind, so nothing is to be
    // checked.
    if (key.isEmpty())
        return;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(kKeyRole).toString() == key)
            list->item(i)->setCheckState(Qt::Checked);
}

void uncheckAll(QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(Qt::Unchecked);
}

QComboBox *codeCombo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

// --- the editor -----------------------------------------------------------------------

Tufrm_vat_type_insupd::Tufrm_vat_type_insupd(QWidget *owner) : QDialog(owner)
{
    // The constructor builds the controls and their connections but loads no data. The title,
    // invoice type, VAT code and direction lists and the row combos stay empty until Fill runs.
    setObjectName(QStringLiteral("ufrm_vat_type_insupd"));
    setWindowTitle(GetLangText(9603030, QStringLiteral("ÁFA típus képletek")));
    EditAktev = new QLineEdit(this);
    EditAktev->setReadOnly(true);
    EditAktev->setMaximumWidth(60);
    eTitle = new QLineEdit(this);
    eTitle->setReadOnly(true);
    auto *sideBox = new QGroupBox(GetLangText(9603031, QStringLiteral("Folyószámlatipus")), this);
    rbVevo = new QRadioButton(GetLangText(9603032, QStringLiteral("Vevő")), sideBox);
    rbSzallito = new QRadioButton(GetLangText(9603033, QStringLiteral("Szállító")), sideBox);
    // Radio buttons with the same parent exclude each other, so checking one here or in Fill
    // clears the other.
    rbVevo->setChecked(true);
    auto *sl = new QHBoxLayout(sideBox);
    sl->addWidget(rbVevo);
    sl->addWidget(rbSzallito);

    // The conditions of a basic data row.
    gbFeltetel = new QGroupBox(GetLangText(9603034, QStringLiteral("Feltételek")), this);
    lbAfakod = new QListWidget(gbFeltetel);
    lbAfakod->setObjectName(QStringLiteral("lbAfakod"));
    lbJogcim = new QListWidget(gbFeltetel);
    lbJogcim->setObjectName(QStringLiteral("lbJogcim"));
    lbSzlatipus = new QListWidget(gbFeltetel);
    lbSzlatipus->setObjectName(QStringLiteral("lbSzlatipus"));
    lbIrany = new QListWidget(gbFeltetel);
    lbIrany->setObjectName(QStringLiteral("lbIrany"));
    cbTermekErt = new QCheckBox(GetLangText(9603035, QStringLiteral("Minden termék értékesítést kiválaszt")), gbFeltetel);
    cbSzolgErt =
        new QCheckBox(GetLangText(9603036, QStringLiteral("Minden szolgáltatás értékesítést kiválaszt")), gbFeltetel);
    cbTermekBesz = new QCheckBox(GetLangText(9603037, QStringLiteral("Minden termék beszerzést kiválaszt")), gbFeltetel);
    cbSzolgBesz =
        new QCheckBox(GetLangText(9603038, QStringLiteral("Minden szolgáltatás beszerzést kiválaszt")), gbFeltetel);
    chkTermek = new QCheckBox(GetLangText(9603039, QStringLiteral("Termék értékesítés")), gbFeltetel);
    chkTargyi = new QCheckBox(GetLangText(9603040, QStringLiteral("Tárgyi eszköz")), gbFeltetel);
    chkAranyositott = new QCheckBox(GetLangText(9603041, QStringLiteral("Arányosított áfa")), gbFeltetel);
    chkCashPeriodic =
        new QCheckBox(GetLangText(9603042, QStringLiteral("Pénzforgalmi szemléletü időszaki adat")), gbFeltetel);
    chkCashNotPeriodic =
        new QCheckBox(GetLangText(9603043, QStringLiteral("Pénzforgalmi szemléletü NEM ezen időszaki adat")), gbFeltetel);
    chkElojel = new QCheckBox(GetLangText(9603044, QStringLiteral("Fordított előjellel jelenjen meg")), gbFeltetel);
    eAdoszam9 = new QLineEdit(gbFeltetel);
    eAdoszam9->setObjectName(QStringLiteral("eAdoszam9"));
    // The box holds one character, so a longer stored value is cut when Fill sets it. save trims
    // the text, which turns a lone space into empty.
    eAdoszam9->setMaxLength(1);
    eAdoszam9->setMaximumWidth(40);
    const QString any = GetLangText(9603045, QStringLiteral("Mindegy"));
    const QString all = GetLangText(9603046, QStringLiteral("Minden"));
    QGroupBox *blokk = radioGroup(gbFeltetel, GetLangText(9603047, QStringLiteral("Blokk")),
                                  {any, GetLangText(9603048, QStringLiteral("Csak blokk ")),
                                   GetLangText(9603049, QStringLiteral("Csak nem blokk"))},
                                  rgBlokk);
    QGroupBox *former = radioGroup(
        gbFeltetel, GetLangText(9603050, QStringLiteral("Eredeti számlára hivatkozás")),
        {GetLangText(9603051, QStringLiteral("Normál számla")),
         GetLangText(9603052, QStringLiteral("Jóváíró számla eredeti számlaszám nélkül")),
         GetLangText(9603053, QStringLiteral("Jóváíró és pozitív számla eredeti számlaszámmal"))},
        rgFormer);
    // Both sign groups use this list, one for basic rows and one for totals rows. VatFormulaSign
    // and VatFormulaSignEntry translate between the stored sign and the position here, so the
    // order has to stay in step with them.
    const QStringList signs{all, QStringLiteral("+"), QStringLiteral("-")};
    QGroupBox *sign = radioGroup(gbFeltetel, GetLangText(9603054, QStringLiteral("Számla előjel")), signs, rgSign, false);
    QGroupBox *limit = radioGroup(gbFeltetel, GetLangText(9603055, QStringLiteral("Bruttó érték")),
                                  {any, GetLangText(9603056, QStringLiteral("Legfeljebb")),
                                   GetLangText(9603057, QStringLiteral("Felette"))},
                                  rgBruttoLimit, false);
    eBrutto = new QDoubleSpinBox(limit);
    eBrutto->setObjectName(QStringLiteral("eBrutto"));
    // The spin box forces values into this range and rounds them to two decimals: a stored
    // 1000.567 appears as 1000.57 and is saved that way.
    eBrutto->setRange(0, 1e12);
    eBrutto->setDecimals(2);
    // The amount goes into the layout radioGroup made, behind its three buttons, so it stands on
    // the same line as the choice it belongs to.
    limit->layout()->addWidget(eBrutto);
    QGroupBox *vatNo = radioGroup(gbFeltetel, GetLangText(9603058, QStringLiteral("Adószám")),
                                  {any, GetLangText(9603059, QStringLiteral("Adószám nélküli partner")),
                                   GetLangText(9603060, QStringLiteral("Adószámos partner"))},
                                  rgVatNo, false);
    auto *cl = new QGridLayout(gbFeltetel);
    cl->addWidget(new QLabel(GetLangText(9603061, QStringLiteral("Áfakódok")), gbFeltetel), 0, 0);
    cl->addWidget(new QLabel(GetLangText(9603062, QStringLiteral("Jogcímek")), gbFeltetel), 0, 1);
    cl->addWidget(new QLabel(GetLangText(9603063, QStringLiteral("Számla típusok")), gbFeltetel), 0, 2);
    cl->addWidget(new QLabel(GetLangText(9603064, QStringLiteral("Értékesítés iránya")), gbFeltetel), 0, 3);
    cl->addWidget(lbAfakod, 1, 0);
    cl->addWidget(lbJogcim, 1, 1);
    cl->addWidget(lbSzlatipus, 1, 2);
    cl->addWidget(lbIrany, 1, 3);
    auto *selects = new QVBoxLayout;
    for (QCheckBox *b : {cbTermekErt, cbSzolgErt, cbTermekBesz, cbSzolgBesz})
        selects->addWidget(b);
    cl->addLayout(selects, 2, 1);
    auto *flags = new QVBoxLayout;
    for (QCheckBox *b : {chkTermek, chkTargyi, chkAranyositott, chkCashPeriodic, chkCashNotPeriodic, chkElojel})
        flags->addWidget(b);
    auto *ninth = new QHBoxLayout;
    ninth->addWidget(new QLabel(GetLangText(9603065, QStringLiteral("Adószám 9. karaktere")), gbFeltetel));
    ninth->addWidget(eAdoszam9);
    ninth->addStretch(1);
    flags->addLayout(ninth);
    cl->addLayout(flags, 2, 0);
    cl->addWidget(blokk, 2, 2);
    cl->addWidget(former, 2, 3);
    cl->addWidget(sign, 3, 0);
    cl->addWidget(limit, 3, 1, 1, 2);
    cl->addWidget(vatNo, 3, 3);
    cl->setRowStretch(1, 1);

    // The ranges and the rows a total row adds and subtracts.
    pnlOsszesen = new QGroupBox(GetLangText(9603066, QStringLiteral("Összesen sor")), this);
    // These six combos have no entries yet. Fill loads them with the row codes of the year being
    // edited.
    cbMinSor = codeCombo(pnlOsszesen, "cbMinSor");
    cbMaxSor = codeCombo(pnlOsszesen, "cbMaxSor");
    cbMinSor2 = codeCombo(pnlOsszesen, "cbMinSor2");
    cbMaxSor2 = codeCombo(pnlOsszesen, "cbMaxSor2");
    cbPozitiv = codeCombo(pnlOsszesen, "cbPozitiv");
    cbNegativ = codeCombo(pnlOsszesen, "cbNegativ");
    auto *tl = new QFormLayout(pnlOsszesen);
    auto *range1 = new QHBoxLayout;
    range1->addWidget(cbMinSor);
    range1->addWidget(cbMaxSor);
    auto *range2 = new QHBoxLayout;
    range2->addWidget(cbMinSor2);
    range2->addWidget(cbMaxSor2);
    tl->addRow(GetLangText(9603067, QStringLiteral("Összegez (tól - ig):")), range1);
    tl->addRow(GetLangText(9603068, QStringLiteral("Összegez 2 (tól - ig):")), range2);
    tl->addRow(GetLangText(9603069, QStringLiteral("Hozzáad:")), cbPozitiv);
    tl->addRow(GetLangText(9603070, QStringLiteral("Kivonás:")), cbNegativ);
    tl->addRow(radioGroup(pnlOsszesen, GetLangText(9603054, QStringLiteral("Számla előjel")), signs, rgSignTotals,
                          false));

    auto *head = new QFormLayout;
    head->addRow(GetLangText(9603009, QStringLiteral("Év:")), EditAktev);
    head->addRow(GetLangText(9603071, QStringLiteral("Áfatípus:")), eTitle);
    auto *panel = new QWidget(this);
    auto *pl = new QVBoxLayout(panel);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addLayout(head);
    pl->addWidget(sideBox);
    pl->addWidget(gbFeltetel, 1);
    pl->addWidget(pnlOsszesen);
    // Both button pointers are arguments of this call, and btnRendben is used straight after it,
    // so the call has to come before the caption and the connections.
    LayOutEditDialog(this, panel, btnRendben, btnMegsem);
    btnRendben->setText(GetLangText(9603072, QStringLiteral("Rendben")));
    resize(1100, 680);

    // clicked is raised by the user and not by setChecked, so choosing a side in Fill doesn't load
    // the lists. Fill calls accountTypeChanged itself for that reason.
    connect(rbVevo, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { accountTypeChanged(); }); });
    connect(rbSzallito, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { accountTypeChanged(); }); });
    // A click on the tax-number group or on the totals' sign group reads the titles again too.
    for (QButtonGroup *g : {rgVatNo, rgSignTotals})
        connect(g, &QButtonGroup::buttonClicked, this, [this] { RepGuarded(this, [this] { accountTypeChanged(); }); });
    // Ties each "select all" box to the titles it covers: "K" or "B" is compared with BEKI_TIPUS,
    // and the bool tells products from services. The title list holds one side at a time, so with
    // "Vevő" chosen the two "B" boxes find no entry to change.
    const struct
    {
        QCheckBox *box;
        const char *side;
        bool product;
    } selectors[] = {{cbTermekErt, "K", true}, {cbSzolgErt, "K", false}, {cbTermekBesz, "B", true},
                     {cbSzolgBesz, "B", false}};
    // The table is local to the constructor, so each lambda keeps its own copy of the entry; a
    // reference would dangle by the time of the click.
    for (const auto &s : selectors)
        connect(s.box, &QAbstractButton::clicked, this,
                [this, s](bool on) { selectAll(QString::fromLatin1(s.side), s.product, on); });
    // toggled, unlike clicked, is raised by setChecked as well. Loading a formula with this flag
    // set therefore clears and locks the titles just as a click does.
    connect(chkAranyositott, &QCheckBox::toggled, this, &Tufrm_vat_type_insupd::proportionedToggled);
    connect(lbIrany, &QListWidget::itemChanged, this, [this] { directionChanged(); });
    connect(btnRendben, &QAbstractButton::clicked, this, [this] { okClicked(); });
}

// Gives the ids of the checked entries as text, in list order; the result is empty when nothing is
// checked.
QStringList Tufrm_vat_type_insupd::Checked(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->data(kKeyRole).toString();
    return out;
}

// Reloads the titles and the invoice types for the chosen side. Both lists are cleared first and
// come back with nothing checked, so whoever wants to restore checks has to do it after this call.
void Tufrm_vat_type_insupd::accountTypeChanged()
{
    const bool customer = rbVevo->isChecked();
    lbJogcim->clear();
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select k_jogc_id, paramsname('K_JOGCIMEK', :langid, k_jogc_id) nev, k_jogc_megnevezes, "
                            "termek_ert, beki_tipus from k_jogcimek where torolt is null and k_jogc_tipus = 'S' and "
                            "beki_tipus = :ptip order by k_jogc_id"),
             {{QStringLiteral("langid"), formulaLangId()},
              {QStringLiteral("ptip"), customer ? QStringLiteral("K") : QStringLiteral("B")}},
             formulaSession())) {
        // The translated name is preferred; when it is empty the title's own K_JOGC_MEGNEVEZES is
        // shown behind the id.
        const QString name = r.value(QStringLiteral("NEV")).toString();
        QListWidgetItem *item =
            checkItem(lbJogcim,
                      r.value(QStringLiteral("K_JOGC_ID")).toString() + QStringLiteral(" - ") +
                          (name.isEmpty() ? r.value(QStringLiteral("K_JOGC_MEGNEVEZES")).toString() : name),
                      r.value(QStringLiteral("K_JOGC_ID")));
        item->setData(kSideRole, r.value(QStringLiteral("BEKI_TIPUS")));
        // Any non-blank TERMEK_ERT counts as a product here, not just "y". Blank or null makes the
        // title a service for selectAll.
        item->setData(kProductRole, !r.value(QStringLiteral("TERMEK_ERT")).toString().trimmed().isEmpty());
    }
    lbSzlatipus->clear();
    // The helper's condition is joined directly behind "and", so its text has to bring its own
    // separator, such as a leading space.
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select inv_type_id, paramsname('K_INV_TYPE', :langid, inv_type_id) nev from k_inv_type "
                            "where status = 'E' and") +
                 VatFormulaInvoiceTypeSet(customer) + QStringLiteral(" order by inv_type_id"),
             {{QStringLiteral("langid"), formulaLangId()}}, formulaSession()))
        checkItem(lbSzlatipus, r.value(QStringLiteral("NEV")).toString(), r.value(QStringLiteral("INV_TYPE_ID")));
}

// Sets the titles of one side and kind to the state of the box and leaves the others alone.
// Switching the box off also clears titles of that kind that were checked by hand.
void Tufrm_vat_type_insupd::selectAll(const QString &side, bool product, bool on)
{
    for (int i = 0; i < lbJogcim->count(); ++i) {
        QListWidgetItem *item = lbJogcim->item(i);
        if (item->data(kSideRole).toString() == side && item->data(kProductRole).toBool() == product)
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

// A proportioned formula carries no posting titles: switching it on clears them and locks the list
// together with the four boxes that could check them again. Switching it off unlocks the list but
// doesn't bring the earlier checks back.
void Tufrm_vat_type_insupd::proportionedToggled(bool on)
{
    if (on)
        uncheckAll(lbJogcim);
    // The casts give the braced list one element type; a list widget and check boxes side by side
    // couldn't be deduced.
    for (QWidget *w : {static_cast<QWidget *>(lbJogcim), static_cast<QWidget *>(cbTermekErt),
                       static_cast<QWidget *>(cbSzolgErt), static_cast<QWidget *>(cbTermekBesz),
                       static_cast<QWidget *>(cbSzolgBesz)})
        w->setEnabled(!on && !m_viewOnly);
}

// Runs on each change in the direction list. With the first entry checked, checking the third one
// clears it again at once; to choose single directions the first has to be unchecked beforehand.
void Tufrm_vat_type_insupd::directionChanged()
{
    // While the first entry is checked it stands alone.
    if (m_settingDirections || lbIrany->count() == 0 || lbIrany->item(0)->checkState() != Qt::Checked)
        return;
    // Unchecking an entry raises itemChanged again, and the flag makes those nested calls return
    // at once. Fill sets the same flag while it restores the stored checks.
    m_settingDirections = true;
    for (int i = 1; i < lbIrany->count(); ++i)
        lbIrany->item(i)->setCheckState(Qt::Unchecked);
    m_settingDirections = false;
}

// Loads one VAT type into the editor. The order matters: the side has to be known before the
// titles are read, the lists have to be full before their keys are checked, and the proportioned
// flag comes after the titles because it clears them.
void Tufrm_vat_type_insupd::Fill(const QVariantMap &row, int year, bool viewOnly)
{
    m_row = row;
    m_viewOnly = viewOnly;
    EditAktev->setText(QString::number(year));
    eTitle->setText(row.value(QStringLiteral("DESCRIPTION")).toString());
    // okClicked is connected to this button, so hiding it leaves a viewer no OK to press.
    btnRendben->setVisible(!viewOnly);
    (row.value(QStringLiteral("IN_OUT_FLAG")).toInt() == 2 ? rbSzallito : rbVevo)->setChecked(true);
    // Puts the groups on their first entry, so that a stored value without a matching button ends
    // up there and not on an older choice.
    checkEntry(rgSign, 0);
    checkEntry(rgSignTotals, 0);
    checkEntry(rgBruttoLimit, 0);
    checkEntry(rgVatNo, 0);
    eBrutto->setValue(0);
    // "A" marks a basic row, which collects postings by conditions. Any other value is handled as
    // a totals row and shows the ranges and the added and subtracted rows instead.
    const bool basic = row.value(QStringLiteral("TIPUS")).toString() == u"A";
    gbFeltetel->setVisible(basic);
    pnlOsszesen->setVisible(!basic);
    // The gross limit, tax number and sign come from the list line passed in, not from the formula
    // rows read further down. currentRow therefore has to carry these columns.
    checkEntry(rgBruttoLimit, row.value(QStringLiteral("BRUTTO_VALUE_LIMIT")).toInt());
    checkEntry(rgVatNo, row.value(QStringLiteral("VAT_NO")).toInt());
    eBrutto->setValue(row.value(QStringLiteral("BRUTTO_VALUE")).toDouble());
    checkEntry(basic ? rgSign : rgSignTotals, VatFormulaSignEntry(row.value(QStringLiteral("SIGN")).toString()));

    const QList<QVariantMap> codes = RegisterQueryRows(
        QStringLiteral("select code, paramsname('K_TAX_TYPE', :langid, tax_type_id) nev from k_tax_type where status "
                       "= 'E' and ev = :pev and locality_version = def_locality() order by code"),
        {{QStringLiteral("langid"), formulaLangId()}, {QStringLiteral("pev"), year}}, formulaSession());
    // The six combos share the same codes. The empty first entry stands for no row, and the bare
    // code is kept as item data because save sends that and not the visible "code - name" text.
    for (QComboBox *c : {cbMinSor, cbMaxSor, cbMinSor2, cbMaxSor2, cbPozitiv, cbNegativ}) {
        c->clear();
        c->addItem(QString(), QString());
        for (const QVariantMap &r : codes)
            c->addItem(r.value(QStringLiteral("CODE")).toString() + QStringLiteral(" - ") +
                           r.value(QStringLiteral("NEV")).toString(),
                       r.value(QStringLiteral("CODE")));
    }
    // "Minden" leads the directions (a formula row keeps a direction by its position); the
    // export types follow it, so that each stands at the position of its own type.
    lbIrany->clear();
    checkItem(lbIrany, GetLangText(9603046, QStringLiteral("Minden")), 0);
    for (const QVariantMap &r :
         RegisterQueryRows(QStringLiteral("select type, paramsname('export_type', :langid, type) nev from export_type "
                                          "order by type"),
                           {{QStringLiteral("langid"), formulaLangId()}}, formulaSession()))
        checkItem(lbIrany, r.value(QStringLiteral("NEV")).toString().trimmed(), lbIrany->count());
    lbAfakod->clear();
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select k_afakod_id, paramsname('K_AFAKODOK', :langid, k_afakod_id) nev, k_afakod_erteke "
                            "from k_afakodok where status = 'E' order by k_afakod_id"),
             {{QStringLiteral("langid"), formulaLangId()}}, formulaSession()))
        checkItem(lbAfakod, r.value(QStringLiteral("NEV")).toString(), r.value(QStringLiteral("K_AFAKOD_ID")));

    // The formula rows of this type, one for each stored combination of conditions. There are none
    // for a type whose formula hasn't been entered, and then the defaults set above remain.
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select * from k_tax_type_dimension where dim32_afatip_id = :pid order by id"),
        {{QStringLiteral("pid"), row.value(QStringLiteral("TAX_TYPE_ID"))}}, formulaSession());
    if (!rows.isEmpty()) {
        // The side saved with the formula overrides the one taken from IN_OUT_FLAG: a type with
        // flag 2 but a saved "V" opens as customer.
        const QString side = rows.first().value(QStringLiteral("VEVO_SZALL")).toString();
        if (side == u"V")
            rbVevo->setChecked(true);
        else if (side == u"S")
            rbSzallito->setChecked(true);
    }
    // Has to run between choosing the side and checking the keys, since it empties the title and
    // invoice type lists.
    accountTypeChanged();
    // Keeps directionChanged from unchecking directions while the stored ones are being restored
    // one by one.
    m_settingDirections = true;
    for (const QVariantMap &r : rows) {
        checkKey(lbAfakod, r.value(QStringLiteral("DIM10_K_AFAKOD_ID")).toString());
        checkKey(lbJogcim, r.value(QStringLiteral("DIM12_K_JOGC_ID")).toString());
        checkKey(lbIrany, r.value(QStringLiteral("DIM34_EXPORT_TYPE_ID")).toString());
        checkKey(lbSzlatipus, r.value(QStringLiteral("DIM33_INV_TYPE_ID")).toString());
    }
    m_settingDirections = false;
    if (!rows.isEmpty()) {
        // save writes the same flags, ranges and settings into each row of a type, and only the
        // four condition keys differ, so the first row is enough for the rest of the editor.
        const QVariantMap &f = rows.first();
        const auto flag = [&f](const char *name) { return f.value(QString::fromLatin1(name)).toString() == u"y"; };
        chkTermek->setChecked(flag("TERMEK_ERT"));
        eAdoszam9->setText(f.value(QStringLiteral("ADOSZAM_9")).toString());
        chkTargyi->setChecked(flag("TARGYI"));
        checkEntry(rgBlokk, f.value(QStringLiteral("BIZ_TIP")).toInt());
        checkEntry(rgFormer, f.value(QStringLiteral("FORMER_INVOICE")).toInt());
        const std::pair<QComboBox *, const char *> lookups[] = {{cbMinSor, "MIN_SOR"},   {cbMaxSor, "MAX_SOR"},
                                                                {cbMinSor2, "MIN_SOR2"}, {cbMaxSor2, "MAX_SOR2"},
                                                                {cbPozitiv, "POZITIV"},  {cbNegativ, "NEGATIV"}};
        for (const auto &[combo, field] : lookups) {
            // findData gives -1 for a code that isn't among the active codes of this year; the
            // combo then shows its empty first entry.
            const int at = combo->findData(f.value(QString::fromLatin1(field)).toString());
            combo->setCurrentIndex(at < 0 ? 0 : at);
        }
        // Setting this raises proportionedToggled, which clears the titles checked above. When the
        // flag is stored, it wins over any stored titles.
        chkAranyositott->setChecked(flag("ARANYOSITOTT"));
        chkCashPeriodic->setChecked(flag("CASH_SETTLEMENT_PERIODIC"));
        chkCashNotPeriodic->setChecked(flag("CASH_SETTLEMENT_NOT_PERIODIC"));
        chkElojel->setChecked(flag("ELOJEL"));
    }
    if (viewOnly)
        SoftEnableChildren(false, gbFeltetel);
}

// Shows the dialog modally and returns true after OK. That also holds when saving failed, because
// okClicked accepts in both cases, so the caller reads its list again and shows what is really
// stored.
bool Tufrm_vat_type_insupd::Edit(const QVariantMap &row, int year, bool viewOnly)
{
    Fill(row, year, viewOnly);
    return exec() == QDialog::Accepted;
}

void Tufrm_vat_type_insupd::okClicked()
{
    const bool basic = m_row.value(QStringLiteral("TIPUS")).toString() == u"A";
    // Only basic rows need a VAT code; for a totals row these lists are hidden and save ignores
    // them.
    if (basic && Checked(lbAfakod).isEmpty()) {
        AppMessageDlgByID(9002699, mtWarning, mbOK, QStringLiteral("Legalább egy áfakódot ki kell választani!"));
        lbAfakod->setFocus();
        return;
    }
    // What was written before a failure stays; the editor closes either way.
    RepGuarded(this, [this] { save(); });
    accept();
}

// Replaces the whole formula of the type: the old rows are deleted first, then the new
// combinations are inserted. Nothing is updated in place, so formula rows don't keep their
// identity across a save.
void Tufrm_vat_type_insupd::save()
{
    const QVariant type = m_row.value(QStringLiteral("TAX_TYPE_ID"));
    RunRegisterProc(QStringLiteral("k_afatip_dimdel_tip"), {{QStringLiteral("pid"), type}});
    const bool basic = m_row.value(QStringLiteral("TIPUS")).toString() == u"A";
    QList<QPair<QString, QVariant>> params;
    // Parameters of the insert procedure that the editor has no field for. They are sent as empty
    // text, so the call still names each of them.
    for (const char *dim :
         {"pDIM1_KONT_FKV_SZAM", "pDIM2_KONT_DATUM", "pDIM3_K_KTG_ID", "pDIM4_KONT_TELEPHELY", "pDIM5_KTGFUNKCIO",
          "pDIM6_UGYLET", "pDIM7_K_UGYI_ID", "pDIM8_UGYNOK", "pDIM9_KNYVCIM_ID", "pDIM11_K_UGYFTIP_ID",
          "pBIZONYLATTIPUS", "pDIM14_K_GKMARKA_ID", "pDIM15_K_DOLGTIP_ID", "pDIM16_K_CIKKCS_ID", "pDIM17_K_KESZLTIP_ID",
          "pDIM18_XXX", "pK_GKKIV_ID", "pT_GK_ALVAZSZAM", "pK_UGYLTIP_ID", "pDIM23", "pDIM24", "pDIM25", "pDIM26",
          "pDIM26U", "pORDERNUMBER", "pVAT_LIST_ID", "pK_KTG_ID_FOGADO", "pDIM30_MAIN_GK_MARKA", "pDIM31_KTG_TELEPHELY"})
        params << qMakePair(QString::fromLatin1(dim), QVariant(QString()));
    // The settings shared by all rows of the type. Radio groups go out as button positions, so
    // "Csak nem blokk" is sent as 2 and Fill checks button 2 again. The sign is taken from the
    // group that is visible for this kind of row.
    params << qMakePair(QStringLiteral("pDIM32_AFATIP_ID"), type)
           << qMakePair(QStringLiteral("ptermek_ert"), QVariant(formulaFlag(chkTermek)))
           << qMakePair(QStringLiteral("ptargyi"), QVariant(formulaFlag(chkTargyi)))
           << qMakePair(QStringLiteral("pCASH_SETTLEMENT_PERIODIC"), QVariant(formulaFlag(chkCashPeriodic)))
           << qMakePair(QStringLiteral("pCASH_SETTLEMENT_NOT_PERIODIC"), QVariant(formulaFlag(chkCashNotPeriodic)))
           << qMakePair(QStringLiteral("pelojel"), QVariant(formulaFlag(chkElojel)))
           << qMakePair(QStringLiteral("paranyositott"), QVariant(formulaFlag(chkAranyositott)))
           << qMakePair(QStringLiteral("padoszam_9"), QVariant(eAdoszam9->text().trimmed()))
           << qMakePair(QStringLiteral("pvevo_szall"),
                        QVariant(rbVevo->isChecked() ? QStringLiteral("V") : QStringLiteral("S")))
           << qMakePair(QStringLiteral("pbiz_tip"), QVariant(rgBlokk->checkedId()))
           << qMakePair(QStringLiteral("pformer_invoice"), QVariant(rgFormer->checkedId()))
           << qMakePair(QStringLiteral("pBRUTTO_VALUE_LIMIT"), QVariant(rgBruttoLimit->checkedId()))
           << qMakePair(QStringLiteral("pVAT_NO"), QVariant(rgVatNo->checkedId()))
           << qMakePair(QStringLiteral("psign"),
                        QVariant(VatFormulaSign((basic ? rgSign : rgSignTotals)->checkedId())))
           << qMakePair(QStringLiteral("pBRUTTO_VALUE"), QVariant(eBrutto->value()))
           << qMakePair(QStringLiteral("ptipus"), m_row.value(QStringLiteral("TIPUS")));
    // currentData holds the bare row code; the empty first entry sends empty text.
    for (const auto &[name, combo] : {std::pair{"ppozitiv", cbPozitiv}, std::pair{"pnegativ", cbNegativ},
                                      std::pair{"pmin_sor", cbMinSor}, std::pair{"pmax_sor", cbMaxSor},
                                      std::pair{"pmin_sor2", cbMinSor2}, std::pair{"pmax_sor2", cbMaxSor2}})
        params << qMakePair(QString::fromLatin1(name), QVariant(combo->currentData().toString()));
    // A totals row passes four empty lists, so checks left in the hidden condition lists can't get
    // into its formula.
    const QList<TVatFormulaCombination> combinations =
        basic ? ExpandVatFormula(Checked(lbAfakod), Checked(lbJogcim), Checked(lbSzlatipus), Checked(lbIrany))
              : ExpandVatFormula({}, {}, {}, {});
    for (const TVatFormulaCombination &c : combinations) {
        // Each insert starts from a fresh copy of the shared parameters. Appending to the same
        // list would send the four keys of the earlier combinations along with the new ones.
        QList<QPair<QString, QVariant>> call = params;
        call << qMakePair(QStringLiteral("pDIM10_K_AFAKOD_ID"), QVariant(c.vatCode))
             << qMakePair(QStringLiteral("pDIM12_K_JOGC_ID"), QVariant(c.title))
             << qMakePair(QStringLiteral("pDIM33_INV_TYPE_ID"), QVariant(c.invoiceType))
             << qMakePair(QStringLiteral("pdim34_export_type_id"), QVariant(c.direction));
        RunRegisterProc(QStringLiteral("k_afatip_dim_ins"), call);
    }
}

// --- the main window --------------------------------------------------------------------

Tufrm_vat_type_main::Tufrm_vat_type_main(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ufrm_vat_type_main"));
    // The window deletes itself when closed; ShowVatTypeFormulas relies on this to know when it
    // has to create a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(GetLangText(9603073, QStringLiteral("ÁFA bevallás sor képletek")));
    m_year = VatWorkingYear();
    // The left join keeps VAT types without a formula, and count(d.id) gives 0 for them where
    // count(*) would give 1 for the empty joined row. Grouping by the shared settings gives one
    // line per type as long as its formula rows agree in them: six combinations saved together
    // appear as one line with CID 6.
    m_list = LedgerQuery(
        {QStringLiteral("select t.code CODE, paramsname('K_TAX_TYPE', :plangid, t.tax_type_id) DESCRIPTION, d.targyi "
                        "TARGYI, d.adoszam_9 ADOSZAM_9, d.termek_ert TERMEK_ERT, t.tax_type_id TAX_TYPE_ID, t.tipus "
                        "TIPUS, t.in_out_flag IN_OUT_FLAG, count(d.id) CID, d.cash_settlement_periodic "
                        "CASH_SETTLEMENT_PERIODIC, d.cash_settlement_not_periodic CASH_SETTLEMENT_NOT_PERIODIC, d.sign "
                        "SIGN, d.brutto_value_limit BRUTTO_VALUE_LIMIT, d.brutto_value BRUTTO_VALUE, d.vat_no VAT_NO"),
         QStringLiteral("from k_tax_type t left join k_tax_type_dimension d on d.dim32_afatip_id = t.tax_type_id"),
         QStringLiteral("where t.status = 'E' and t.locality_version = def_locality() and t.ev = :pev"),
         QStringLiteral("group by t.tax_type_id, t.code, t.tipus, t.in_out_flag, d.targyi, d.adoszam_9, d.termek_ert, "
                        "d.cash_settlement_periodic, d.cash_settlement_not_periodic, d.sign, d.brutto_value_limit, "
                        "d.brutto_value, d.vat_no"),
         QStringLiteral("order by t.code")});
    m_source = std::make_unique<TZDataSource>();
    m_source->SetDataSet(m_list.get());
    EditAktev = new QLineEdit(QString::number(m_year), this);
    EditAktev->setObjectName(QStringLiteral("EditAktev"));
    EditAktev->setMaxLength(4);
    EditAktev->setMaximumWidth(70);
    grid = new TZcxGrid(this);
    // RowColour reads CID by its position, column 2, so a new column may only be added behind it.
    tv = CreateRegisterView(grid,
                            {{QStringLiteral("CODE"), 9603012, QStringLiteral("Kód"), true, false, true, 90},
                             {QStringLiteral("DESCRIPTION"), 9603013, QStringLiteral("Megnevezés"), false, false, true,
                              420},
                             {QStringLiteral("CID"), 0, QStringLiteral("CID"), false, false, false, 0}},
                            m_source.get());
    tv->installEventFilter(this);
    // A coloured row also gets black text, so it stays readable whatever text colour was set
    // before. An invalid colour leaves the row's normal drawing alone.
    tv->OnCustomDrawRow = [this](int row, bool, QColor &text, QColor &brush) {
        const QColor c = RowColour(row);
        if (c.isValid()) {
            brush = c;
            text = Qt::black;
        }
    };
    btnModosit = NamedButton<TZButton>(this, "btnModosit", 9603074, "Módosít");
    btnMegtekint = NamedButton<TZButton>(this, "btnMegtekint", 9603075, "Megtekint");
    btnTorles = NamedButton<TZButton>(this, "btnTorles", 9603076, "Törlés");
    btnUjraszamol = NamedButton<TZButton>(this, "btnUjraszamol", 9002701, "Újraszámol");
    btnKilepes = NamedButton<TZButton>(this, "btnKilepes", 9603077, "Kilépés");
    auto *top = new QHBoxLayout;
    top->addWidget(LedgerCaption(this, GetLangText(9603023, QStringLiteral("&Év:")), EditAktev));
    top->addWidget(EditAktev);
    top->addStretch(1);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btnModosit, btnMegtekint, btnTorles, btnUjraszamol})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnKilepes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    connect(btnModosit, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Modify(); }); });
    connect(btnMegtekint, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { View(); }); });
    connect(btnTorles, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Delete(); }); });
    connect(btnUjraszamol, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { KMRecalculateVat(this); }); });
    connect(btnKilepes, &QAbstractButton::clicked, this, &QWidget::close);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { RepGuarded(this, [this] { View(); }); });
    // editingFinished comes on Enter and again when the field loses focus, so yearLeft has to cope
    // with being called for an unchanged year.
    connect(EditAktev, &QLineEdit::editingFinished, this, [this] { RepGuarded(this, [this] { yearLeft(); }); });
    resize(760, 560);
    // The first load runs after all controls are in place. If it fails the window still opens,
    // with RowCount giving 0 for the closed list.
    RepGuarded(this, [this] { Reopen(); });
}

Tufrm_vat_type_main::~Tufrm_vat_type_main()
{
    // The data source and query are members and are destroyed before the child widgets, which the
    // base class deletes later. Without this line the grid view would still point to a source that
    // no longer exists.
    tv->SetDataSource(nullptr);
}

int Tufrm_vat_type_main::RowCount() const
{
    return m_list->Active() ? m_list->RecordCount() : 0;
}

QColor Tufrm_vat_type_main::RowColour(int row) const
{
    // A VAT type without formula rows.
    return tv->CellText(row, 2).trimmed() == u"0" ? QColor(0xB3, 0xFF, 0xB3) : QColor();
}

// The language and year are set while the list is closed, and opening it runs the query with them.
// The current row is lost, so a caller that wants to keep its place has to locate it again.
void Tufrm_vat_type_main::Reopen()
{
    m_list->Close();
    LedgerSetParam(*m_list, "plangid", TKMDataModule::CurrentLangId());
    LedgerSetParam(*m_list, "pev", m_year);
    LedgerOpenWaiting(*m_list);
}

void Tufrm_vat_type_main::yearLeft()
{
    // A text VatYearOf doesn't accept leaves the list and m_year as they were. The same year is
    // skipped only while the list is open, so after a failed load leaving the field tries again.
    int year = 0;
    if (!VatYearOf(EditAktev, year) || (year == m_year && m_list->Active()))
        return;
    m_year = year;
    Reopen();
}

bool Tufrm_vat_type_main::LocateId(int id)
{
    return m_list->Active() && m_list->Locate(QStringLiteral("TAX_TYPE_ID"), id, {});
}

// Copies the current line into a map of texts for the editor, or gives an empty map when the list
// has no rows. A column that Fill or save reads from the row has to be named here too.
QVariantMap Tufrm_vat_type_main::currentRow() const
{
    QVariantMap row;
    if (RowCount() == 0)
        return row;
    for (const char *f : {"CODE", "DESCRIPTION", "TAX_TYPE_ID", "TIPUS", "IN_OUT_FLAG", "CID", "SIGN",
                          "BRUTTO_VALUE_LIMIT", "BRUTTO_VALUE", "VAT_NO"})
        row.insert(QString::fromLatin1(f), RepFieldText(m_list.get(), f));
    return row;
}

void Tufrm_vat_type_main::Modify()
{
    if (!m_list->Active() || RowCount() == 0 || !HasRight(QString::fromLatin1(kFormulaRight), true))
        return;
    const QVariantMap row = currentRow();
    // The id is noted before the editor opens, because reading the list again moves the current
    // row.
    const int id = row.value(QStringLiteral("TAX_TYPE_ID")).toInt();
    auto editor = std::make_unique<Tufrm_vat_type_insupd>(this);
    if (editor->Edit(row, m_year, false))
        Reopen();
    // The editor is destroyed before the list is positioned. The type is located after Cancel as
    // well, which then simply keeps the same line.
    editor.reset();
    LocateId(id);
}

// Needs no right and reads nothing again afterwards, since a view-only editor offers no OK.
void Tufrm_vat_type_main::View()
{
    if (RowCount() == 0)
        return;
    Tufrm_vat_type_insupd editor(this);
    editor.Edit(currentRow(), m_year, true);
}

// Removes the formula with the same procedure save uses before its inserts. A type left without
// formula rows is still listed because of the left join, with CID 0 and the green background.
void Tufrm_vat_type_main::Delete()
{
    if (!m_list->Active() || RowCount() == 0 || !HasRight(QString::fromLatin1(kFormulaRight), true))
        return;
    // The right is checked before this question, so a user without it is never asked to confirm.
    if (AppMessageDlgByID(9001345, mtConfirmation, mbOK | mbCancel,
                          QStringLiteral("Biztosan töröltté teszi a kijelölt tételt?")) != mrOk)
        return;
    // The window drops a failure of the delete or of reading the list again.
    try {
        RunRegisterProc(QStringLiteral("k_afatip_dimdel_tip"),
                        {{QStringLiteral("pid"), currentRow().value(QStringLiteral("TAX_TYPE_ID"))}});
        Reopen();
    } catch (const Exception &) {
    }
}

// Keys pressed in the grid: Enter views, Ctrl+Enter modifies, Delete removes the formula and
// Escape closes the window. Returning true keeps the grid from handling these keys itself; all
// others go on to the base class.
bool Tufrm_vat_type_main::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            RepGuarded(this, [this, ctrl] { ctrl ? Modify() : View(); });
            return true;
        case Qt::Key_Delete:
            RepGuarded(this, [this] { Delete(); });
            return true;
        case Qt::Key_Escape:
            // With WA_DeleteOnClose Qt deletes the window later from the event loop, so it still
            // exists when this function returns.
            close();
            return true;
        default:
            break;
        }
    }
    return TZForm::eventFilter(watched, event);
}

Tufrm_vat_type_main *ShowVatTypeFormulas(QWidget *owner)
{
    // QPointer turns null by itself when the closed window is deleted. A plain static pointer
    // would keep the old address and the next call would use a dead window.
    static QPointer<Tufrm_vat_type_main> open;
    return VatShowSingleWindow(open, owner);
}
