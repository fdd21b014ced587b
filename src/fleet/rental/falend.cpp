/*
 * Runs the window of one rental lend, from entering it through reservation, hand-over and return
 * to billing. RefreshLendWindow is the centre: it reads contract and lend from the shared data
 * module, fills the controls, applies the rules of the lend's state and settles the return, and
 * most actions end by calling it. The controls hold the values being edited; saving reads them
 * back, together with ids kept in members. While code fills controls m_loading is set, so that
 * their change signals neither recalculate nor mark the lend as modified. Pricing runs as a chain
 * from days and price list to interval, fees and totals. ShowLend is the way in and gives the ids
 * of a newly saved lend back to its caller.
 */
#include "fleet/rental/falend.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zcxedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "fleet/core/lendcalc.h"
#include "fleet/rental/fadatamod.h"
#include "fleet/rental/faasset.h"
#include "fleet/rental/fabilling.h"
#include "fleet/rental/fabillingadvance.h"
#include "fleet/rental/facontractsearch.h"
#include "documents/dot/dotproviders.h"
#include "fleet/rental/facal.h"
#include "fleet/rental/fadot.h"
#include "masterdata/attachments/attachmentframe.h"
#include "fleet/rental/fainvoicesframe.h"
#include "fleet/rental/falenditems.h"
#include "base/jsondoc.h"
#include "fleet/triplog/petrollist.h"
#include "framework/amounts.h"
#include "framework/appevents.h"
#include "base/exception.h"
#include "parts/common/partsservices.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "base/rpcmessage.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

QString T(int id, const char *hungarian)
{
    return GetLangText(id, QString::fromUtf8(hungarian), true);
}

// What the window refuses or warns of.
void Say(int id, const char *hungarian)
{
    // Waits until the message is closed and gives no result, so a caller that refuses something
    // must still return by itself.
    AppMessageDlg(T(id, hungarian), mtWarning, mbOK);
}

bool AskYes(const QString &text)
{
    // Anything but Yes counts as a refusal, closing the box included.
    return AppMessageDlg(text, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbYes) == mrYes;
}

// The read-only look where the control has one, else disabled.
void Soft(QWidget *w, bool softDisabled)
{
    // A missing widget is accepted, so lists of controls need no test of their own.
    if (!w)
        return;
    // This test comes first because several of the project's edits are line edits too and would
    // otherwise end in the read-only branch. The declared property is looked up on purpose:
    // setProperty on a widget that does not declare it would just store a value that nothing
    // reacts to.
    if (w->metaObject()->indexOfProperty("SoftDisabled") >= 0)
        w->setProperty("SoftDisabled", softDisabled);
    else if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setReadOnly(softDisabled);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        memo->setReadOnly(softDisabled);
    else
        w->setEnabled(!softDisabled);
}

// Amounts are counted as Decimal, and double appears just at the edge, where a control takes or
// gives its value. Dec and SetDec are the two crossings.
Decimal Dec(TZCurrencyEdit *e)
{
    return Decimal::FromDouble(e->Value());
}

void SetDec(TZCurrencyEdit *e, const Decimal &v)
{
    e->SetValue(v.ToDouble());
}

void Focus(QWidget *w)
{
    // isVisibleTo is also true while the window itself is not on the screen yet, but false for a
    // control on a page that is not the current tab. A refusal raised from another page therefore
    // shows its message without moving the focus.
    if (w && w->isEnabled() && w->isVisibleTo(w->window()))
        w->setFocus();
}

// Makes one moment out of a date edit and a time edit. An empty date gives an invalid moment
// whatever the time says, and callers test isValid for it. Seconds are dropped: 10:30:45 becomes
// 10:30:00. Without a time edit the moment is midnight.
QDateTime Join(TZDateEdit *date, TZcxTimeEdit *time)
{
    const QDate d = ToOptionalQDate(date->Date());
    if (!d.isValid())
        return {};
    return QDateTime(d, time ? QTime(time->time().hour(), time->time().minute()) : QTime(0, 0));
}

// The reverse of Join. An invalid moment empties the date and sets the time to 00:00; since a time
// edit cannot be empty, the date alone tells that nothing is set.
void Split(const QDateTime &value, TZDateEdit *date, TZcxTimeEdit *time)
{
    date->SetDate(value.isValid() ? ToDateTime(value.date()) : NoDate);
    if (time)
        time->setTime(value.isValid() ? value.time() : QTime(0, 0));
}

TZDBLookupComboBox *Lookup(QWidget *parent, const char *name, TDataSource *source, const QString &key,
                           const QString &list)
{
    return FaLookupCombo(parent, name, source, key, list);
}

// Never narrower than a rental's figures need in the edit's format, so that a squeezed grid
// column does not cut off their leading digits: an amount's up to a hundred million, a
// percentage's or a count of days' their own few digits, so that the captions beside
// them keep their room on a small screen.
constexpr double kAmountFigures = 99999999.99, kPercentFigures = 100, kDayFigures = 9999, kRateFigures = 9999.99999;

void FitFigures(TZCurrencyEdit *e, double largest = kAmountFigures)
{
    // Measures the largest value with a minus sign in the edit's own format and font, for example
    // -99999999.99 for an amount, and adds two average characters for the frame. The width follows
    // the format, so a change of format calls for measuring again, as Quantity does.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(FormatNumberText(e->DisplayFormat(), -largest)) +
                       e->fontMetrics().averageCharWidth() * 2);
}

// An amount, shown in the currency's format.
TZCurrencyEdit *Number(QWidget *parent, const char *name, int decimals = 2)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetDecimalPlaces(decimals);
    // Wide limits on both sides, because differences can be negative. An edit that must not go
    // below zero sets its own minimum afterwards, as those for odometer and fuel do.
    e->SetMinValue(-1e12);
    e->SetMaxValue(1e12);
    FitFigures(e);
    return e;
}

// A count of days, km or fuel, a percent or a rate: a number without the currency.
TZCurrencyEdit *Quantity(QWidget *parent, const char *name, int decimals, double largest = kAmountFigures)
{
    TZCurrencyEdit *e = Number(parent, name, decimals);
    // Two decimals give the format ",##0.00" and none gives ",##0".
    e->SetDisplayFormat(decimals > 0 ? QStringLiteral(",##0.") + QString(decimals, u'0')
                                     : QStringLiteral(",##0"));
    // Number has already set a width for an amount in the currency's format. Measuring again
    // replaces it, so a percentage takes room for 100 and not for a hundred million.
    FitFigures(e, largest);
    return e;
}

TZDateEdit *DateEdit(QWidget *parent, const char *name)
{
    auto *e = new TZDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

TZcxTimeEdit *TimeEdit(QWidget *parent, const char *name)
{
    auto *e = new TZcxTimeEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Hours and minutes are what Join keeps, so the edit shows no seconds that would be lost.
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    return e;
}

QLineEdit *Line(QWidget *parent, const char *name, bool readOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter in the customer, driver, repair order and asset edits ends the typing and may open a
    // chooser. An auto-default button would be pressed by the same key.
    b->setAutoDefault(false);
    return b;
}

QCheckBox *Check(QWidget *parent, const char *name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// The pointer is used without a test throughout the window. ShowLend calls EnsureFaDataMod before
// it builds the window, and any other way of opening it must do the same.
TFaDataMod *Fa()
{
    return FaDataMod();
}

// The row the data module read last, shared with the other frames of the window. It holds what the
// server had at that moment, not what has been typed since, so checks that must see edits read the
// controls instead.
TZRpcClientDBQuery *Lend()
{
    return Fa()->qry_selectedLend.get();
}

TZRpcClientDBQuery *Contract()
{
    return Fa()->qry_selectedContract.get();
}

Tdata_mod *Dm()
{
    return Tdata_mod::Instance();
}

bool Flag(const char *code)
{
    // Without a data module each setting counts as switched off.
    return Dm() && Dm()->GetSysParamFlag(QString::fromLatin1(code));
}

} // namespace

// A refused write shows the server's message; the window then shows again what the
// server holds, never a half-changed lend.
void TFA_lend_frm::Guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EZClientDBError &e) {
        ShowFaWriteError(this, e);
        // The reload asks the server again and can fail in its turn, for instance when the
        // connection is lost. Its error is shown here, so that it does not leave a signal handler.
        // Errors other than those of the database pass through the outer try.
        try {
            RefreshLendWindow();
        } catch (const Exception &again) {
            TZAppEventsList::HandleException(this, again);
        }
    }
}

// The controls must exist before Connect takes their addresses. The finished window holds no lend
// yet; InitLendWindow has to be called before it is shown.
TFA_lend_frm::TFA_lend_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("FA_lend_frm"));
    setWindowTitle(T(2001976, "Kölcsönzés"));
    BuildLayout();
    Connect();
    FinishCreate();
    resize(1300, 700);
}

TFA_lend_frm::~TFA_lend_frm()
{
    // m_locked is set just when InitLendWindow has taken the lock itself. A lock held by the
    // contract window that opened this one stays with it, and one taken for a single save has been
    // given back already.
    if (m_locked && Dm())
        Dm()->UnlockRecordGuid(QStringLiteral("FA_CONTRACT"), QString::number(m_contractId), true);
}

// Makes and places the controls and loads no lend. Fields switched off here with setEnabled(false)
// display figures that other methods derive or read. The object names are part of the layout code
// too and should be kept when controls are moved.
void TFA_lend_frm::BuildLayout()
{
    TFaDataMod *fa = Fa();
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    pctrl_main = new QTabWidget(this);
    pctrl_main->setObjectName(QStringLiteral("pctrl_main"));
    TS_main = new QWidget;
    TS_main->setObjectName(QStringLiteral("TS_main"));
    TS_Memos = new QWidget;
    TS_Memos->setObjectName(QStringLiteral("TS_Memos"));
    pctrl_main->addTab(TS_main, T(2001979, "Kölcsönzés"));
    pctrl_main->addTab(TS_Memos, T(2001676, "Megjegyzések"));
    // The items have their own page: the main page fills a 768 pixel high screen.
    TS_items = new QWidget;
    TS_items->setObjectName(QStringLiteral("TS_items"));
    pctrl_main->addTab(TS_items, T(2001014, "Egyéb számlázandó tételek"));
    items = new TFA_lend_items(TS_items);
    ce_deposit = Number(TS_items, "ce_deposit");
    btn_new_advance = Button(TS_items, "btn_new_advance", T(2001686, "Új előleg"));
    // Stays off until a saved lend has a non-zero amount typed beside it; Connect watches the
    // amount.
    btn_new_advance->setEnabled(false);
    auto *deposit = new QHBoxLayout;
    deposit->addWidget(new QLabel(T(1003505, "Előleg összege:"), TS_items));
    deposit->addWidget(ce_deposit);
    deposit->addWidget(btn_new_advance);
    deposit->addStretch(1);
    btn_billing = Button(TS_items, "btn_billing", T(9609018, "Számlázás"));
    deposit->addWidget(btn_billing);
    auto *itemsPage = new QVBoxLayout(TS_items);
    itemsPage->addWidget(items, 1);
    itemsPage->addLayout(deposit);
    TS_invoices = new QWidget;
    TS_invoices->setObjectName(QStringLiteral("TS_invoices"));
    pctrl_main->addTab(TS_invoices, T(2001659, "Számlák"));
    invoices = new Tfa_invoices_frame(TS_invoices);
    (new QVBoxLayout(TS_invoices))->addWidget(invoices);
    TS_dots = new QWidget;
    TS_dots->setObjectName(QStringLiteral("TS_dots"));
    pctrl_main->addTab(TS_dots, T(2001972, "Dokumentumok"));
    dots = new Tfa_dot(TS_dots);
    (new QVBoxLayout(TS_dots))->addWidget(dots);
    // The contract's attachments, where the installation keeps attachments.
    TS_attachement = new QWidget;
    TS_attachement->setObjectName(QStringLiteral("TS_attachement"));
    const int attachmentsPage = pctrl_main->addTab(TS_attachement, T(2204338, "Mellékletek"));
    const bool attachments = Dm() && Dm()->GetSysParamFlag(QStringLiteral("attachment_enabled"));
    pctrl_main->setTabVisible(attachmentsPage, attachments);
    // The page itself exists in any case and is just hidden when attachments are off.
    // attachment_frame then stays null, and code that uses it has to test for that first, as the
    // handler below does.
    if (attachments)
        attachment_frame = EmbedAttachmentFrame(TS_attachement, TAttachmentOwner::RentalContract, 0);
    // The list is read when its page is opened, not with each refresh. By then a lend that was new
    // may have got its contract, so the owner is worked out again on each opening.
    connect(pctrl_main, &QTabWidget::currentChanged, this, [this] {
        if (attachment_frame && pctrl_main->currentWidget() == TS_attachement)
            ShowContractAttachments();
    });

    // Head.
    auto *head = new QGroupBox(TS_main);
    auto *hg = new QGridLayout(head);
    l_contractnumber = new QLabel(head);
    l_contractnumber->setObjectName(QStringLiteral("l_contractnumber"));
    l_statusvalue = new QLabel(head);
    l_statusvalue->setObjectName(QStringLiteral("l_statusvalue"));
    cbe_customer = new TZComboEdit(head);
    cbe_customer->setObjectName(QStringLiteral("cbe_customer"));
    m_customer_adress = new QPlainTextEdit(head);
    m_customer_adress->setObjectName(QStringLiteral("m_customer_adress"));
    m_customer_adress->setReadOnly(true);
    m_customer_adress->setMaximumHeight(44);
    cbe_driver = new TZComboEdit(head);
    cbe_driver->setObjectName(QStringLiteral("cbe_driver"));
    m_driver_adress = new QPlainTextEdit(head);
    m_driver_adress->setObjectName(QStringLiteral("m_driver_adress"));
    m_driver_adress->setReadOnly(true);
    m_driver_adress->setMaximumHeight(44);
    e_licenseNum = Line(head, "e_licenseNum", true);
    de_licenseValid = DateEdit(head, "de_licenseValid");
    de_licenseValid->setEnabled(false);
    e_project = Line(head, "e_project", true);
    export_type = Lookup(head, "export_type", base ? base->GetExportTypeDS(2) : nullptr, QStringLiteral("ID"),
                         QStringLiteral("DESCRIPTION"));
    dbcmbCostcover = Lookup(head, "dbcmbCostcover", base ? base->GetCostcoverDS() : nullptr, QStringLiteral("ID"),
                            QStringLiteral("DESCRIPTION"));
    e_approval = Line(head, "e_approval");
    e_approval->setMaxLength(100);
    driver_memo = new QPlainTextEdit(head);
    driver_memo->setObjectName(QStringLiteral("driver_memo"));
    driver_memo->setMaximumHeight(44);
    hg->addWidget(new QLabel(T(9760042, "Szerződésszám:"), head), 0, 0);
    hg->addWidget(l_contractnumber, 0, 1);
    hg->addWidget(new QLabel(T(9760043, "Állapot:"), head), 0, 2);
    hg->addWidget(l_statusvalue, 0, 3);
    hg->addWidget(new QLabel(T(9760001, "Ügyfél"), head), 1, 0);
    hg->addWidget(cbe_customer, 1, 1);
    hg->addWidget(m_customer_adress, 2, 0, 1, 2);
    hg->addWidget(new QLabel(T(9760002, "Vezető"), head), 1, 2);
    hg->addWidget(cbe_driver, 1, 3);
    hg->addWidget(m_driver_adress, 2, 2, 1, 2);
    hg->addWidget(new QLabel(T(9760003, "Jogosítvány / érvényes"), head), 3, 0);
    auto *licence = new QHBoxLayout;
    licence->addWidget(e_licenseNum);
    licence->addWidget(de_licenseValid);
    hg->addLayout(licence, 3, 1);
    hg->addWidget(new QLabel(T(9760004, "Projekt"), head), 3, 2);
    b_prjsel = Button(head, "b_prjsel", QStringLiteral("..."));
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(e_project, 1);
    projectRow->addWidget(b_prjsel);
    hg->addLayout(projectRow, 3, 3);
    hg->addWidget(new QLabel(T(9760005, "Export típus"), head), 4, 0);
    hg->addWidget(export_type, 4, 1);
    hg->addWidget(new QLabel(T(9760006, "Költséghely"), head), 4, 2);
    hg->addWidget(dbcmbCostcover, 4, 3);
    hg->addWidget(new QLabel(T(9760007, "Jóváhagyás száma"), head), 5, 0);
    hg->addWidget(e_approval, 5, 1);
    hg->addWidget(new QLabel(T(9760008, "Vezető megjegyzés"), head), 5, 2);
    hg->addWidget(driver_memo, 5, 3);

    // Period and asset.
    auto *period = new QGroupBox(T(2001980, "Ügyféllel megegyezett"), TS_main);
    auto *pg = new QGridLayout(period);
    de_start_date = DateEdit(period, "de_start_date");
    dp_start_time = TimeEdit(period, "dp_start_time");
    de_end_date = DateEdit(period, "de_end_date");
    dp_end_time = TimeEdit(period, "dp_end_time");
    de_expected_date = DateEdit(period, "de_expected_date");
    dp_expected_time = TimeEdit(period, "dp_expected_time");
    cmbe_wkf = new TZComboEdit(period);
    cmbe_wkf->setObjectName(QStringLiteral("cmbe_wkf"));
    cmbe_wkf->setMaxLength(10);
    pg->addWidget(new QLabel(T(9760009, "Kezdete"), period), 0, 0);
    pg->addWidget(de_start_date, 0, 1);
    pg->addWidget(dp_start_time, 0, 2);
    pg->addWidget(new QLabel(T(9760010, "Vége"), period), 1, 0);
    pg->addWidget(de_end_date, 1, 1);
    pg->addWidget(dp_end_time, 1, 2);
    // With this setting the expected return stands for the return itself, so the caption names
    // both. ApplyLendStateRules then closes the return date and time while the lend is out.
    auto *expectedLabel = new QLabel(Flag("rent_expected_recive_equals_recive")
                                         ? T(2060366, "Várható beérkezés/Beérkezés")
                                         : T(9760011, "Várható visszaérkezés"),
                                     period);
    expectedLabel->setObjectName(QStringLiteral("l_expected"));
    pg->addWidget(expectedLabel, 2, 0);
    pg->addWidget(de_expected_date, 2, 1);
    pg->addWidget(dp_expected_time, 2, 2);
    btn_calendar = Button(period, "btn_calendar", T(2001753, "Naptár"));
    pg->addWidget(btn_calendar, 0, 3, 3, 1);
    pg->addWidget(new QLabel(T(9760012, "Munkalap"), period), 3, 0);
    pg->addWidget(cmbe_wkf, 3, 1, 1, 2);

    auto *asset = new QGroupBox(T(2001981, "Kölcsönzés tárgya"), TS_main);
    auto *ag = new QGridLayout(asset);
    cbe_asset_group = Lookup(asset, "cbe_asset_group", fa->ds_asset_groups.get(), QStringLiteral("ID"),
                             QStringLiteral("DESCRIPTION"));
    // Both group boxes draw on the same list. The contracted group above picks the price, the
    // group handed out here narrows the choice of assets, and the two may differ.
    cbe_real_asset_group = Lookup(asset, "cbe_real_asset_group", fa->ds_asset_groups.get(), QStringLiteral("ID"),
                                  QStringLiteral("DESCRIPTION"));
    cbe_asset = new TZComboEdit(asset);
    cbe_asset->setObjectName(QStringLiteral("cbe_asset"));
    e_cardesc = Line(asset, "e_cardesc", true);
    e_regnum = Line(asset, "e_regnum", true);
    e_vin = Line(asset, "e_vin", true);
    e_fuel = Line(asset, "e_fuel", true);
    e_FUEL_CONSUMPTION_COMBINED = Quantity(asset, "e_FUEL_CONSUMPTION_COMBINED", 1, kPercentFigures);
    ce_min_advance = Number(asset, "ce_min_advance");
    ce_max_damage = Number(asset, "ce_max_damage");
    ce_max_damage_perc = Quantity(asset, "ce_max_damage_perc", 0, kPercentFigures);
    // The casts give the list one element type, without which the compiler could not deduce it
    // from different control pointers. The four fields are filled from the asset by ShowLendAsset
    // and cannot be typed into.
    for (QWidget *w : {static_cast<QWidget *>(e_FUEL_CONSUMPTION_COMBINED), static_cast<QWidget *>(ce_min_advance),
                       static_cast<QWidget *>(ce_max_damage), static_cast<QWidget *>(ce_max_damage_perc)})
        w->setEnabled(false);
    ag->addWidget(new QLabel(T(9760013, "Szerződött csoport"), asset), 0, 0);
    ag->addWidget(cbe_asset_group, 0, 1);
    ag->addWidget(new QLabel(T(9760014, "Kiadott csoport"), asset), 1, 0);
    ag->addWidget(cbe_real_asset_group, 1, 1);
    ag->addWidget(new QLabel(T(9760015, "Eszköz"), asset), 2, 0);
    // The asset's description beside its choice, so that the deposit and the damage limit
    // below take a row each without making the card taller.
    auto *assetRow = new QHBoxLayout;
    assetRow->addWidget(cbe_asset);
    assetRow->addWidget(e_cardesc, 1);
    ag->addLayout(assetRow, 2, 1);
    auto *carRow = new QHBoxLayout;
    carRow->addWidget(e_regnum);
    carRow->addWidget(e_vin);
    carRow->addWidget(e_fuel);
    carRow->addWidget(e_FUEL_CONSUMPTION_COMBINED);
    ag->addLayout(carRow, 3, 0, 1, 2);
    // The deposit and the damage limit each on a row under its caption's column: side by
    // side they would take the room of the price list's captions on a small screen.
    ag->addWidget(new QLabel(T(9760016, "Min. kaució"), asset), 4, 0);
    ag->addWidget(ce_min_advance, 4, 1, Qt::AlignLeft);
    auto *damageRow = new QHBoxLayout;
    damageRow->addWidget(ce_max_damage);
    damageRow->addWidget(ce_max_damage_perc);
    damageRow->addStretch(1);
    ag->addWidget(new QLabel(T(9760017, "Max. kár / %"), asset), 5, 0);
    ag->addLayout(damageRow, 5, 1);

    // Price.
    auto *price = new QGroupBox(T(2001982, "Árlista"), TS_main);
    auto *rg = new QGridLayout(price);
    lcb_borrow_type = Lookup(price, "lcb_borrow_type", fa->ds_borrow_types.get(), QStringLiteral("BORROW_TYPE_ID"),
                             QStringLiteral("DESCRIPTION"));
    chk_No_PriceList = Check(price, "chk_No_PriceList", T(2001925, "Kézi ármegadás"));
    lcb_price_list = Lookup(price, "lcb_price_list", fa->ds_price_list.get(), QStringLiteral("PRICE_LIST_ID"),
                            QStringLiteral("DESCRIPTION"));
    lcb_price_type = Lookup(price, "lcb_price_type", fa->ds_price_type.get(), QStringLiteral("PRICE_VALUE_ID"),
                            QStringLiteral("DESCRIPTION"));
    // The two buttons share a parent, so Qt keeps them exclusive. One click toggles both, which is
    // why the handler in Connect reacts just to the one that was switched on.
    rbtn_day = new QRadioButton(T(2001069, "Napi ár"), price);
    rbtn_day->setObjectName(QStringLiteral("rbtn_day"));
    rbtn_fix = new QRadioButton(T(2001073, "Fix ár"), price);
    rbtn_fix->setObjectName(QStringLiteral("rbtn_fix"));
    // The edit shows one decimal, but pricing and saving use int(value + 0.5): 2.4 counts as 2
    // days and 2.5 as 3.
    ce_days = Quantity(price, "ce_days", 1, kDayFigures);
    ce_period_from = Quantity(price, "ce_period_from", 0, kDayFigures);
    ce_period_to = Quantity(price, "ce_period_to", 0, kDayFigures);
    ce_period_from->setEnabled(false);
    ce_period_to->setEnabled(false);
    ce_price = Number(price, "ce_price");
    ce_free_km = Quantity(price, "ce_free_km", 0);
    ce_up_km_price = Number(price, "ce_up_km_price");
    ce_penale = Number(price, "ce_penale");
    ce_counted_n = Number(price, "ce_counted_n");
    ce_counted_b = Number(price, "ce_counted_b");
    ce_contract_price_n = Number(price, "ce_contract_price_n");
    ce_contract_price_b = Number(price, "ce_contract_price_b");
    ce_discount_N = Quantity(price, "ce_discount_N", 2, kPercentFigures);
    ce_discount = Quantity(price, "ce_discount", 2, kPercentFigures);
    ce_disc_v_n = Number(price, "ce_disc_v_n");
    ce_disc_v_b = Number(price, "ce_disc_v_b");
    cdb_currency = Lookup(price, "cdb_currency", base ? base->GetCurrencyDS() : nullptr, QStringLiteral("CURRENCY_ID"),
                          QStringLiteral("NAME"));
    ne_rate = Quantity(price, "ne_rate", 5, kRateFigures);
    // The rate is not typed; it is set from the chosen currency, as 1 for the home currency.
    ne_rate->setEnabled(false);
    ce_ts_topay_n = Number(price, "ce_ts_topay_n");
    ce_ts_topay_b = Number(price, "ce_ts_topay_b");
    // These six are results: the counted and discounted prices and the lend's totals.
    for (TZCurrencyEdit *ro : {ce_counted_n, ce_counted_b, ce_disc_v_n, ce_disc_v_b, ce_ts_topay_n, ce_ts_topay_b})
        ro->setEnabled(false);
    btn_change_price = Button(price, "btn_change_price", T(2001042, "Ár módosítása"));
    // r is the grid row. The last control placed on a row raises it, so a control added to a row
    // has to go in before the line with r++.
    int r = 0;
    rg->addWidget(new QLabel(T(9760018, "Kölcsönzés típus"), price), r, 0);
    rg->addWidget(lcb_borrow_type, r++, 1, 1, 3);
    l_price_list = new QLabel(T(9760019, "Árlista"), price);
    l_price_list->setObjectName(QStringLiteral("l_price_list"));
    rg->addWidget(l_price_list, r, 0);
    rg->addWidget(lcb_price_list, r++, 1, 1, 3);
    // The manual price and its button under the lists, so that the last column is only as
    // wide as its figures and the captions on the left keep their room on a small screen.
    rg->addWidget(chk_No_PriceList, r, 1);
    rg->addWidget(btn_change_price, r++, 2, 1, 2);
    l_price_type = new QLabel(T(9760020, "Intervallum"), price);
    l_price_type->setObjectName(QStringLiteral("l_price_type"));
    rg->addWidget(l_price_type, r, 0);
    rg->addWidget(lcb_price_type, r, 1);
    rg->addWidget(ce_period_from, r, 2);
    rg->addWidget(ce_period_to, r++, 3);
    rg->addWidget(rbtn_day, r, 0);
    rg->addWidget(rbtn_fix, r, 1);
    rg->addWidget(new QLabel(T(9760021, "Napok"), price), r, 2);
    rg->addWidget(ce_days, r++, 3);
    rg->addWidget(new QLabel(T(9760022, "Díj / szabad km"), price), r, 0);
    rg->addWidget(ce_price, r, 1);
    rg->addWidget(ce_free_km, r++, 2);
    rg->addWidget(new QLabel(T(9760023, "Km díj / kötbér"), price), r, 0);
    rg->addWidget(ce_up_km_price, r, 1);
    rg->addWidget(ce_penale, r++, 2);
    rg->addWidget(new QLabel(T(9760024, "Nettó"), price), r, 1);
    rg->addWidget(new QLabel(T(9760025, "Bruttó"), price), r++, 2);
    rg->addWidget(new QLabel(T(9760026, "Számított ár"), price), r, 0);
    rg->addWidget(ce_counted_n, r, 1);
    rg->addWidget(ce_counted_b, r++, 2);
    rg->addWidget(new QLabel(T(9760027, "Szerződéses ár"), price), r, 0);
    rg->addWidget(ce_contract_price_n, r, 1);
    rg->addWidget(ce_contract_price_b, r++, 2);
    rg->addWidget(new QLabel(T(9760028, "Kedvezmény %"), price), r, 0);
    rb_show_discount = Button(price, "rb_show_discount", QStringLiteral("?"));
    rg->addWidget(ce_discount_N, r, 1);
    rg->addWidget(ce_discount, r, 2);
    rg->addWidget(rb_show_discount, r++, 3);
    rg->addWidget(new QLabel(T(9760029, "Kedvezményes ár"), price), r, 0);
    rg->addWidget(ce_disc_v_n, r, 1);
    rg->addWidget(ce_disc_v_b, r++, 2);
    rg->addWidget(new QLabel(T(9760030, "Pénznem / árfolyam"), price), r, 0);
    rg->addWidget(cdb_currency, r, 1);
    rg->addWidget(ne_rate, r++, 2);
    rg->addWidget(new QLabel(T(9760031, "Fizetendő összesen"), price), r, 0);
    rg->addWidget(ce_ts_topay_n, r, 1);
    rg->addWidget(ce_ts_topay_b, r++, 2);

    // Hand-over and return.
    auto *inout = new QGroupBox(TS_main);
    auto *ig = new QGridLayout(inout);
    de_date_out = DateEdit(inout, "de_date_out");
    dp_out_time = TimeEdit(inout, "dp_out_time");
    de_date_in = DateEdit(inout, "de_date_in");
    dp_in_time = TimeEdit(inout, "dp_in_time");
    ce_diff_real_time = Quantity(inout, "ce_diff_real_time", 2);
    ce_diff_q_time = Quantity(inout, "ce_diff_q_time", 2);
    chk_diff_time = Check(inout, "chk_diff_time", T(2001978, "Fizet"));
    ce_diff_p_time = Number(inout, "ce_diff_p_time");
    ce_diff_topay_time = Number(inout, "ce_diff_topay_time");
    ce_km_out = Quantity(inout, "ce_km_out", 0);
    ce_km_in = Quantity(inout, "ce_km_in", 0);
    // Replaces the wide negative limit set by Number: an odometer reading or a fuel level cannot
    // be below zero.
    ce_km_out->SetMinValue(0);
    ce_km_in->SetMinValue(0);
    ce_diff_real_km = Quantity(inout, "ce_diff_real_km", 0);
    ce_diff_q_km = Quantity(inout, "ce_diff_q_km", 0);
    cbx_diff_km = Check(inout, "cbx_diff_km", T(2001978, "Fizet"));
    ce_diff_p_km = Number(inout, "ce_diff_p_km");
    ce_diff_topay_km = Number(inout, "ce_diff_topay_km");
    ce_fuel_out = Quantity(inout, "ce_fuel_out", 0);
    ce_fuel_in = Quantity(inout, "ce_fuel_in", 0);
    ce_fuel_out->SetMinValue(0);
    ce_fuel_in->SetMinValue(0);
    // Shows the tank capacity of the chosen car. OutClick proposes it as the level handed out when
    // none was typed.
    ce_car_fuel_out = Quantity(inout, "ce_car_fuel_out", 0);
    ce_car_fuel_out->setEnabled(false);
    ce_diff_real_fuel = Quantity(inout, "ce_diff_real_fuel", 0);
    ce_diff_q_fuel = Quantity(inout, "ce_diff_q_fuel", 0);
    cbx_fuel_pay = Check(inout, "cbx_fuel_pay", T(2001978, "Fizet"));
    ce_diff_p_fuel = Number(inout, "ce_diff_p_fuel");
    ce_diff_topay_fuel = Number(inout, "ce_diff_topay_fuel");
    // Measured differences and amounts to pay come from CalcReturnSettlement; what the clerk
    // changes are the charged quantities and the unit prices between them.
    for (TZCurrencyEdit *ro : {ce_diff_real_time, ce_diff_topay_time, ce_diff_real_km, ce_diff_topay_km,
                               ce_diff_real_fuel, ce_diff_topay_fuel})
        ro->setEnabled(false);
    // The key of this list is the price itself, not an id. Choosing a row copies the key into the
    // fuel's unit price, and the saved price finds its row again by the same value.
    lcb_petrolp = Lookup(inout, "lcb_petrolp", fa->ds_petrolp.get(), QStringLiteral("PET_PRICE"),
                         QStringLiteral("DESCRIPTION"));
    e_place_out = Line(inout, "e_place_out");
    e_place_in = Line(inout, "e_place_in");
    e_place_out->setMaxLength(100);
    e_place_in->setMaxLength(100);
    lcb_out_site = Lookup(inout, "lcb_out_site", fa->ds_out_site.get(), QStringLiteral("SITE_ID"),
                          QStringLiteral("SITE_NAME"));
    lcb_in_site = Lookup(inout, "lcb_in_site", fa->ds_in_site.get(), QStringLiteral("SITE_ID"),
                         QStringLiteral("SITE_NAME"));
    e_worker_out = Line(inout, "e_worker_out", true);
    e_worker_in = Line(inout, "e_worker_in", true);
    // The two memos are never shown on this page. They carry MEMO_OUT and MEMO_IN from the load to
    // the save, so that saving writes the stored texts back and does not blank them.
    mMemoOut = new QPlainTextEdit(inout);
    mMemoOut->setObjectName(QStringLiteral("mMemoOut"));
    mMemoOut->hide();
    mMemoIn = new QPlainTextEdit(inout);
    mMemoIn->setObjectName(QStringLiteral("mMemoIn"));
    mMemoIn->hide();
    chk_print_out = Check(inout, "chk_print_out", T(2001018, "Nyomtat"));
    chk_print_in = Check(inout, "chk_print_in", T(2001018, "Nyomtat"));
    btn_out = Button(inout, "btn_out", T(2001488, "Kiadás"));
    btn_out_del = Button(inout, "btn_out_del", T(2001527, "Kiadás törlés"));
    btn_in = Button(inout, "btn_in", T(2001489, "Fogadás"));
    btn_in_del = Button(inout, "btn_in_del", T(2001528, "Fogadás törlés"));
    // The index in this list is the grid column. An empty entry leaves its column without a
    // heading but keeps the following ones in place.
    const QStringList heads = {QString(), T(2001488, "Kiadás"), QString(), T(2001489, "Fogadás"), QString(),
                               T(9760032, "Eltérés"), T(9760033, "Fizetendő"), QString(), T(9760034, "Egységár"),
                               T(9760035, "Érték")};
    for (int c = 0; c < heads.size(); ++c)
        if (!heads.at(c).isEmpty())
            ig->addWidget(new QLabel(heads.at(c), inout), 0, c);
    ig->addWidget(new QLabel(T(9760036, "Dátum"), inout), 1, 0);
    ig->addWidget(de_date_out, 1, 1);
    ig->addWidget(dp_out_time, 1, 2);
    ig->addWidget(de_date_in, 1, 3);
    ig->addWidget(dp_in_time, 1, 4);
    ig->addWidget(ce_diff_real_time, 1, 5);
    ig->addWidget(ce_diff_q_time, 1, 6);
    ig->addWidget(chk_diff_time, 1, 7);
    ig->addWidget(ce_diff_p_time, 1, 8);
    ig->addWidget(ce_diff_topay_time, 1, 9);
    ig->addWidget(new QLabel(T(9760037, "Km óra"), inout), 2, 0);
    ig->addWidget(ce_km_out, 2, 1);
    ig->addWidget(ce_km_in, 2, 3);
    ig->addWidget(ce_diff_real_km, 2, 5);
    ig->addWidget(ce_diff_q_km, 2, 6);
    ig->addWidget(cbx_diff_km, 2, 7);
    ig->addWidget(ce_diff_p_km, 2, 8);
    ig->addWidget(ce_diff_topay_km, 2, 9);
    ig->addWidget(new QLabel(T(9760038, "Üzemanyag"), inout), 3, 0);
    ig->addWidget(ce_fuel_out, 3, 1);
    ig->addWidget(ce_car_fuel_out, 3, 2);
    ig->addWidget(ce_fuel_in, 3, 3);
    btn_petrol = Button(inout, "btn_petrol", T(9760044, "Üzemanyagárak"));
    auto *petrolRow = new QHBoxLayout;
    petrolRow->addWidget(lcb_petrolp, 1);
    petrolRow->addWidget(btn_petrol);
    ig->addLayout(petrolRow, 3, 4);
    ig->addWidget(ce_diff_real_fuel, 3, 5);
    ig->addWidget(ce_diff_q_fuel, 3, 6);
    ig->addWidget(cbx_fuel_pay, 3, 7);
    ig->addWidget(ce_diff_p_fuel, 3, 8);
    ig->addWidget(ce_diff_topay_fuel, 3, 9);
    ig->addWidget(new QLabel(T(9760039, "Hely / telephely"), inout), 4, 0);
    ig->addWidget(e_place_out, 4, 1);
    ig->addWidget(lcb_out_site, 4, 2);
    ig->addWidget(e_place_in, 4, 3);
    ig->addWidget(lcb_in_site, 4, 4);
    ig->addWidget(new QLabel(T(9760040, "Végezte"), inout), 5, 0);
    ig->addWidget(e_worker_out, 5, 1);
    ig->addWidget(chk_print_out, 5, 2);
    ig->addWidget(e_worker_in, 5, 3);
    ig->addWidget(chk_print_in, 5, 4);
    ig->addWidget(btn_out, 6, 1);
    ig->addWidget(btn_out_del, 6, 2);
    ig->addWidget(btn_in, 6, 3);
    ig->addWidget(btn_in_del, 6, 4);

    // The main page holds some thirty rows of fields: at the style's row spacing they need
    // more height than a 768 pixel high screen leaves a window, so its rows stand closer.
    for (QGridLayout *rows : {hg, pg, ag, rg, ig})
        rows->setVerticalSpacing(3);
    auto *mainGrid = new QGridLayout(TS_main);
    mainGrid->setContentsMargins(4, 4, 4, 4);
    mainGrid->addWidget(head, 0, 0, 1, 2);
    mainGrid->addWidget(price, 0, 2, 2, 1);
    mainGrid->addWidget(period, 1, 0);
    mainGrid->addWidget(asset, 1, 1);
    mainGrid->addWidget(inout, 2, 0, 1, 3);

    auto *memos = new QVBoxLayout(TS_Memos);
    m_contract = new QPlainTextEdit(TS_Memos);
    m_contract->setObjectName(QStringLiteral("m_contract"));
    m_memo = new QPlainTextEdit(TS_Memos);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    auto *contractGroup = new QGroupBox(T(2001678, "Szerződés megjegyzés"), TS_Memos);
    (new QVBoxLayout(contractGroup))->addWidget(m_contract);
    auto *memoGroup = new QGroupBox(T(2001677, "Megjegyzés"), TS_Memos);
    (new QVBoxLayout(memoGroup))->addWidget(m_memo);
    memos->addWidget(contractGroup);
    memos->addWidget(memoGroup);

    btn_reserve = Button(this, "btn_reserve", T(2001525, "Foglalás"));
    btn_memo = Button(this, "btn_memo", T(2001676, "Megjegyzések"));
    btn_serpay = Button(this, "btn_serpay", T(9760041, "Munkalapon számláz"));
    btn_save = Button(this, "btn_save", T(2001416, "&Mentés"));
    btn_close = Button(this, "btn_close", T(2001415, "&Bezár"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_reserve);
    buttons->addWidget(btn_memo);
    buttons->addWidget(btn_serpay);
    btn_storno = Button(this, "btn_storno", T(2001809, "Storno"));
    btn_change_contract = Button(this, "btn_change_contract", T(2001491, "Másik szerződésre"));
    buttons->addWidget(btn_storno);
    buttons->addWidget(btn_change_contract);
    buttons->addStretch(1);
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_close);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(pctrl_main, 1);
    outer->addLayout(buttons);
}

// The choice of signal matters here. textEdited fires for typing alone, while textChanged,
// timeChanged and OnKeyValueChanged can also follow a value set by code, so handlers on those must
// test m_loading first. Actions that may write to the server are wrapped in Guarded.
void TFA_lend_frm::Connect()
{
    // A cancelled or credited document moves the lend: the window shows it again.
    connect(invoices, &Tfa_invoices_frame::DocumentsChanged, this, [this] {
        // Set before the refresh, so that the change is remembered even if the refresh fails.
        m_stateChanged = true;
        Guarded([this] { RefreshLendWindow(); });
    });
    connect(items->btn_new_inv_item, &QPushButton::clicked, this, [this] { Guarded([this] { items->NewItemClick(); }); });
    connect(items->btn_edit_inv_item, &QPushButton::clicked, this,
            [this] { Guarded([this] { items->EditItemClick(false); }); });
    connect(items->btn_view_inv_item, &QPushButton::clicked, this,
            [this] { Guarded([this] { items->EditItemClick(true); }); });
    connect(items->btn_delete_inv_item, &QPushButton::clicked, this,
            [this] { Guarded([this] { items->DeleteItemClick(); }); });
    connect(items, &TFA_lend_items::CurrentItemChanged, this, [this] { UpdateBillingButton(); });
    connect(items, &TFA_lend_items::ItemsChanged, this, [this] {
        // The totals are asked from the server after an item has changed and are not summed up
        // from the grid.
        const auto [net, gross] = Fa()->LendTotals(m_lendId);
        SetDec(ce_ts_topay_n, net);
        SetDec(ce_ts_topay_b, gross);
    });
    connect(ce_deposit, &TZCustomComboEdit::OnChange, this, [this] {
        // An advance is tied to a lend, so a lend without an id keeps the button off whatever
        // amount is typed.
        btn_new_advance->setEnabled(m_lendId > 0 && ce_deposit->Value() != 0);
    });
    connect(btn_new_advance, &QPushButton::clicked, this, [this] { Guarded([this] { NewAdvanceClick(); }); });
    connect(btn_billing, &QPushButton::clicked, this, [this] { Guarded([this] { BillingClick(); }); });
    connect(btn_storno, &QPushButton::clicked, this, [this] { Guarded([this] { StornoClick(); }); });
    connect(btn_change_contract, &QPushButton::clicked, this, [this] { Guarded([this] { ChangeContractClick(); }); });
    connect(btn_save, &QPushButton::clicked, this, [this] { Guarded([this] { SaveClick(); }); });
    connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(btn_reserve, &QPushButton::clicked, this, [this] { Guarded([this] { ReserveClick(); }); });
    connect(btn_out, &QPushButton::clicked, this, [this] { Guarded([this] { OutClick(); }); });
    connect(btn_out_del, &QPushButton::clicked, this, [this] { Guarded([this] { OutDelClick(); }); });
    connect(btn_in, &QPushButton::clicked, this, [this] { Guarded([this] { InClick(); }); });
    connect(btn_in_del, &QPushButton::clicked, this, [this] { Guarded([this] { InDelClick(); }); });
    connect(btn_change_price, &QPushButton::clicked, this, [this] { ChangePriceClick(); });
    connect(btn_calendar, &QPushButton::clicked, this, [this] { Guarded([this] { CalendarClick(); }); });
    connect(btn_memo, &QPushButton::clicked, this, [this] { pctrl_main->setCurrentWidget(TS_Memos); });
    // The memo button tells at a glance whether the contract carries a memo.
    for (QPlainTextEdit *memo : {m_contract, m_memo})
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { ShowMemoButtonColour(); });
    connect(btn_serpay, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // The repair order is billed from the stored lend, so unsaved changes are offered for
            // saving first; declining ends the action.
            if (!AskSaveLend())
                return;
            // A closed repair order takes no job: the lend would wait to be billed on it forever.
            if (m_workOrderState >= 9) {
                Say(2002035, "Csak nyitott munkalapon lehet kölcsönzést kiszámlázni.");
                return;
            }
            Fa()->BillLendOnWorkform(m_lendId, m_workOrderId, m_workOrderState);
            // The window closes after this step. Closing by reject loses nothing, because ShowLend
            // reports Changed() and does not look at the dialog's result.
            m_stateChanged = true;
            reject();
        });
    });
    connect(cbe_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { CustomerClick(); });
    connect(b_prjsel, &QPushButton::clicked, this, [this] {
        // Works on a copy of the project's id, so that leaving the choice keeps the lend's project
        // as it was.
        QString guid = m_projectGuid, name;
        if (TNeighbourServices::SelectProject(this, 0, guid, name)) {
            m_projectGuid = guid;
            e_project->setText(name);
            CalcLendDays();
            SetLendModified();
        }
    });
    connect(rb_show_discount, &QPushButton::clicked, this, [this] {
        if (m_discountId <= 0)
            return;
        TCustomerDiscountInfo info;
        info.owner = this;
        info.discountId = m_discountId;
        TPartsServices::ShowCustomerDiscountInfo(info);
    });
    // The project edit is read-only and takes no typing, so the Delete key has to be caught by
    // eventFilter to clear it.
    e_project->installEventFilter(this);
    connect(btn_petrol, &QPushButton::clicked, this, [this] {
        TFPetrolList window(this);
        window.exec();
    });
    connect(ce_fuel_in, &QLineEdit::editingFinished, this, [this] {
        if (m_loading || ce_fuel_in->Value() <= ce_fuel_out->Value())
            return;
        // More fuel coming back than went out is possible but unusual, so it is asked about and
        // not refused: 50 out and 60 in shows "60 > 50 !". The answer No moves the focus back and
        // leaves the value for the clerk to correct.
        if (!AskYes(QStringLiteral("%1 > %2 ! %3")
                        .arg(int(ce_fuel_in->Value()))
                        .arg(int(ce_fuel_out->Value()))
                        .arg(T(1003593, "Biztosan folytatja?"))))
            Focus(ce_fuel_in);
    });
    // A km reading below the vehicle card's asks before it is kept.
    for (TZCurrencyEdit *km : {ce_km_in, ce_km_out})
        connect(km, &QLineEdit::editingFinished, this, [this, km] {
            if (m_loading || m_state != 4 || km->Value() <= 0)
                return;
            // A reading below the one at hand-over is refused by another handler on the same edit,
            // connected further down. Without this line the clerk would get a message and a
            // question for one mistake.
            if (km == ce_km_in && km->Value() < ce_km_out->Value())
                return;
            // The result is not needed here: on No the method has already put the focus back into
            // the edit.
            KmBelowCardAccepted(km, true);
        });
    connect(cbe_driver, &TZCustomComboEdit::OnButtonClick, this, [this] { DriverClick(); });
    connect(cmbe_wkf, &TZCustomComboEdit::OnButtonClick, this, [this] { RepairOrderClick(); });
    connect(cbe_customer, &QLineEdit::textEdited, this, [this] {
        // As soon as the text is typed over, the chosen customer no longer matches it. Dropping
        // the id keeps text and id from naming two different customers; the handler for the end of
        // typing then opens the chooser. Driver and repair order below follow the same rule.
        m_customerId = 0;
        m_customer_adress->clear();
        SetLendModified();
    });
    connect(cbe_driver, &QLineEdit::textEdited, this, [this] {
        m_driverId = 0;
        m_driver_adress->clear();
        SetLendModified();
    });
    connect(cmbe_wkf, &QLineEdit::textEdited, this, [this] {
        m_workOrderId = 0;
        SetLendModified();
    });
    // Enter, or leaving the edit with a typed text and nothing chosen, opens its chooser.
    const auto unchosen = [this](TZComboEdit *edit) {
        // Tells for each of the three edits whether its id is missing. The last return covers the
        // repair order, so a fourth edit added to the loop needs a branch of its own.
        if (edit == cbe_customer)
            return m_customerId <= 0;
        if (edit == cbe_driver)
            return m_driverId <= 0;
        return m_workOrderId <= 0;
    };
    for (TZComboEdit *edit : {cbe_customer, cbe_driver, cmbe_wkf})
        connect(edit, &QLineEdit::editingFinished, edit, [this, edit, unchosen] {
            // A repair order typed on the way out of the window is not looked up.
            if (edit == cmbe_wkf && QApplication::focusWidget() == btn_close)
                return;
            // Sends the edit's own button signal, so a typed text and a click on the button take
            // the same path. A soft-disabled edit can still be entered and left, hence the test
            // for it.
            if (!edit->text().trimmed().isEmpty() && unchosen(edit) && !edit->property("SoftDisabled").toBool())
                emit edit->OnButtonClick();
        });

    connect(lcb_price_list, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        // The second test stops a key that the code has already stored in m_priceListId from
        // starting the chain of prices again.
        if (m_loading || lcb_price_list->KeyValue().toInt() == m_priceListId)
            return;
        m_priceListId = lcb_price_list->KeyValue().toInt();
        LoadPriceTypes();
        CalcLendDays();
        SetLendModified();
    });
    connect(lcb_price_type, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (m_loading || lcb_price_type->KeyValue().toInt() == m_priceValueId)
            return;
        // Stored before LoadPriceValues runs, which reads the fees for the id in m_priceValueId.
        m_priceValueId = lcb_price_type->KeyValue().toInt();
        SetLendModified();
        LoadPriceValues();
    });
    connect(ce_days, &QLineEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        // The correction to 0 would send textChanged again. m_loading lets that nested call return
        // at once, and the outer one goes on with the corrected value.
        if (ce_days->Value() < 0) {
            m_loading = true;
            ce_days->SetValue(0);
            m_loading = false;
        }
        SetLendModified();
        // With a price list the number of days chooses the interval, so the price types are loaded
        // anew. A manual price has no interval and is just counted again.
        if (chk_No_PriceList->isChecked())
            RecalcLendPrices();
        else
            LoadPriceTypes();
    });
    for (QRadioButton *radio : {rbtn_day, rbtn_fix})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            // Both radio buttons send this signal on one click; the one being switched off is
            // ignored.
            if (!on || m_loading)
                return;
            const int unit = rbtn_day->isChecked() ? puDay : puFixed;
            if (unit == m_priceUnit)
                return;
            m_priceUnit = unit;
            SetLendModified();
            // The number of days depends on the price unit, so it is counted first, and
            // CalcLendDays goes on to the prices.
            CalcLendDays();
        });
    connect(ce_price, &QLineEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        // With a price list the recalculation is started by LoadPriceValues after all the fees
        // have been filled, so it is not repeated here.
        if (chk_No_PriceList->isChecked())
            RecalcLendPrices();
        SetLendModified();
    });
    // The clicked signal comes from the user alone. LoadLend sets the same box with setChecked,
    // and with the toggled signal that would wipe the fees.
    connect(chk_No_PriceList, &QCheckBox::clicked, this, [this](bool on) {
        ApplyManualPriceMode();
        // Going back to the price list drops the four typed figures, so that no manual fee is
        // taken for one from the list.
        if (!on)
            for (TZCurrencyEdit *e : {ce_price, ce_free_km, ce_up_km_price, ce_penale})
                e->SetValue(0);
        SetLendModified();
    });
    // Net and gross contract price set each other, by the tax rate in m_taxRate. This waits until
    // the typing is finished, because converting after each key would change the other field on
    // half-typed numbers. The discounted price follows, with the discount left as it is.
    connect(ce_contract_price_n, &QLineEdit::editingFinished, this, [this] {
        if (m_loading)
            return;
        SetDec(ce_contract_price_b, GrossOf(Dec(ce_contract_price_n), m_taxRate, Decimals()));
        ApplyDiscount(nullptr);
    });
    connect(ce_contract_price_b, &QLineEdit::editingFinished, this, [this] {
        if (m_loading)
            return;
        SetDec(ce_contract_price_n, NetOf(Dec(ce_contract_price_b), m_taxRate, Decimals()));
        ApplyDiscount(nullptr);
    });
    // The edit is passed along to say which of the two was typed into: ApplyDiscount takes its
    // value from there and copies it to the other.
    for (TZCurrencyEdit *discount : {ce_discount_N, ce_discount})
        connect(discount, &QLineEdit::textEdited, this, [this, discount] { ApplyDiscount(discount); });
    const auto readExportFlag = [this] {
        // The list has to stand on the chosen row before its EXPORT field is read. With no list or
        // no matching row the flag becomes empty, which ApplyTaxCode takes as ordinary taxation.
        TDataSet *list = export_type->ListSource() ? export_type->ListSource()->DataSet() : nullptr;
        TField *flag = list && export_type->LocateKey() ? list->FindField(QStringLiteral("EXPORT")) : nullptr;
        m_exportFlag = flag ? flag->AsString().trimmed() : QString();
    };
    connect(export_type, &TZDBLookupControl::OnKeyValueChanged, this, [this, readExportFlag] {
        // Read even while m_loading is set: LoadLend sets the export type that way, and the lend's
        // items need the flag that belongs to it.
        readExportFlag();
        if (m_loading || export_type->KeyValue().toInt() <= 0)
            return;
        // The customer's tax data decide the export types it may be billed with; a refused one
        // is put right by the check.
        if (m_customerId > 0) {
            // The check takes this variable and may leave another, permitted type in it. That type
            // is then set under m_loading, so this handler does not run a second time in full.
            int fitting = export_type->KeyValue().toInt();
            m_loading = true;
            if (!Dm()->CheckExportTypeForPartner(m_customerId, fitting, export_type->Text(), false, false)) {
                export_type->SetKeyValue(fitting);
                readExportFlag();
            }
            m_loading = false;
        }
        // The tax code comes first, because the recalculation uses the rate it leaves in
        // m_taxRate.
        ApplyTaxCode();
        RecalcLendPrices();
        SetLendModified();
    });
    connect(cdb_currency, &TZDBLookupControl::OnKeyValueChanged, this, [this] { ApplyCurrency(); });
    for (TZDateEdit *date : {de_start_date, de_end_date, de_expected_date})
        connect(date, &QLineEdit::editingFinished, this, [this, date] {
            if (m_loading)
                return;
            // Until the hand-over, its date follows the agreed start, and while the lend is out,
            // the return date follows the expected one. Where the setting prefills the actual
            // dates, they are kept apart from the agreed ones.
            if (date == de_start_date && !Flag("rent_prefilled_inout_sysdate") && m_state < 4)
                de_date_out->SetDate(de_start_date->Date());
            if (date == de_expected_date && !Flag("rent_prefilled_inout_sysdate") && m_state == 4)
                de_date_in->SetDate(de_expected_date->Date());
            CalcLendDays();
            SetLendModified();
        });
    connect(dp_start_time, &QTimeEdit::editingFinished, this, [this] {
        if (!m_loading && m_state < 4)
            dp_out_time->setTime(dp_start_time->time());
    });
    connect(dp_expected_time, &QTimeEdit::editingFinished, this, [this] {
        if (!m_loading && m_state == 4)
            dp_in_time->setTime(dp_expected_time->time());
    });
    for (TZcxTimeEdit *time : {dp_start_time, dp_end_time, dp_expected_time})
        connect(time, &QTimeEdit::timeChanged, this, [this] {
            if (m_loading)
                return;
            CalcLendDays();
            SetLendModified();
        });
    connect(cbe_asset_group, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (m_loading)
            return;
        // Setting the real group would run its own handler and drop the asset a second time. Both
        // changes are made under m_loading, after which the asset's fields and the prices are
        // refreshed once.
        m_loading = true;
        cbe_real_asset_group->SetKeyValue(cbe_asset_group->KeyValue());
        SetAssetKey(0);
        m_loading = false;
        ShowLendAsset(false);
        LoadPriceTypes();
        SetLendModified();
    });
    connect(cbe_real_asset_group, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (m_loading)
            return;
        m_loading = true;
        // The price is looked up by the contracted group, so a change of the real group drops the
        // asset but loads no prices.
        SetAssetKey(0);
        m_loading = false;
        ShowLendAsset(false);
        SetLendModified();
    });
    connect(cbe_asset, &TZCustomComboEdit::OnButtonClick, this, [this] { Guarded([this] { AssetClick(); }); });
    // A typed name looks for another asset, of any group: the chosen asset and the real group go.
    connect(cbe_asset, &QLineEdit::textEdited, this, [this] {
        m_loading = true;
        cbe_real_asset_group->SetKeyValue(0);
        // The second argument keeps the text, which is just being typed; with the default it would
        // be cleared under the clerk's hands.
        SetAssetKey(0, false);
        m_loading = false;
        ShowLendAsset(false);
        SetLendModified();
    });
    // Enter, or leaving the edit with a typed name and no asset chosen, opens the chooser.
    connect(cbe_asset, &QLineEdit::editingFinished, this, [this] {
        if (!cbe_asset->text().trimmed().isEmpty() && AssetKey() <= 0 &&
            !cbe_asset->property("SoftDisabled").toBool())
            emit cbe_asset->OnButtonClick();
    });
    connect(lcb_petrolp, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        // The key is the price, so a positive key goes straight into the unit price of the fuel.
        // Key 0, set when the list is reset, must not overwrite it.
        if (!m_loading && lcb_petrolp->KeyValue().toDouble() > 0)
            ce_diff_p_fuel->SetValue(lcb_petrolp->KeyValue().toDouble());
    });
    // The hand-over and return controls settle the return as they change.
    const auto settle = [this](QWidget *sender) {
        if (m_loading)
            return;
        // CalcReturnSettlement writes into the same edits that call it, so m_loading is set around
        // it. It has to be released before SetLendModified, which does nothing while it is set.
        m_loading = true;
        CalcReturnSettlement(sender);
        m_loading = false;
        SetLendModified();
    };
    for (TZDateEdit *date : {de_date_out, de_date_in})
        connect(date, &QLineEdit::editingFinished, this, [settle, date] { settle(date); });
    for (TZcxTimeEdit *time : {dp_out_time, dp_in_time})
        connect(time, &QTimeEdit::timeChanged, this, [settle, time] { settle(time); });
    for (TZCurrencyEdit *number : {ce_diff_q_time, ce_km_out, ce_km_in, ce_diff_q_km, ce_fuel_out, ce_fuel_in,
                                   ce_diff_q_fuel, ce_diff_p_fuel, ce_diff_p_time, ce_diff_p_km})
        connect(number, &QLineEdit::textEdited, this, [settle, number] { settle(number); });
    for (QCheckBox *box : {chk_diff_time, cbx_diff_km, cbx_fuel_pay})
        connect(box, &QCheckBox::clicked, this, [settle, box] { settle(box); });
    for (QLineEdit *line : {e_place_out, e_place_in, e_approval})
        connect(line, &QLineEdit::textEdited, this, [this] { SetLendModified(); });
    for (QPlainTextEdit *memo : {driver_memo, m_contract, m_memo})
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { SetLendModified(); });
    for (TZDBLookupComboBox *box : {lcb_out_site, lcb_in_site, dbcmbCostcover, lcb_borrow_type})
        connect(box, &TZDBLookupControl::OnKeyValueChanged, this, [this] { SetLendModified(); });
    for (TZCurrencyEdit *number : {ce_free_km, ce_up_km_price, ce_penale})
        connect(number, &QLineEdit::textEdited, this, [this] { SetLendModified(); });
    connect(ce_km_in, &QLineEdit::editingFinished, this, [this] {
        if (m_loading || m_state != 4 || ce_km_in->Value() <= 0)
            return;
        // The reading stays in the edit after the message. CheckBeforeReturn tests the same
        // condition again, so the return cannot go through with it.
        if (ce_km_in->Value() < ce_km_out->Value()) {
            Say(2002356, "A visszavélelkori kilométer álás nem lehet kissebb mint a kiadáskor volt!");
            Focus(ce_km_in);
        }
    });
}

// These five read the controls, so they include changes not saved yet. An empty date gives an
// invalid moment, which has to be tested before it is compared.
QDateTime TFA_lend_frm::StartDT() const { return Join(de_start_date, dp_start_time); }
QDateTime TFA_lend_frm::EndDT() const { return Join(de_end_date, dp_end_time); }
QDateTime TFA_lend_frm::ExpectedDT() const { return Join(de_expected_date, dp_expected_time); }
QDateTime TFA_lend_frm::OutDT() const { return Join(de_date_out, dp_out_time); }
QDateTime TFA_lend_frm::InDT() const { return Join(de_date_in, dp_in_time); }

// The save button doubles as the mark of an unsaved change: AskSaveLend and BillingClick ask
// whether it is enabled. Whoever enables or disables it for another reason changes what those two
// do.
void TFA_lend_frm::SetLendModified()
{
    if (!m_loading)
        btn_save->setEnabled(true);
}

bool TFA_lend_frm::IsCar() const
{
    // Set by ShowLendAsset for the asset shown last, so it is valid after that method has run for
    // the current key.
    return m_carAsset;
}

// The decimals of the home currency, used for rounding taxes and totals, not those of the currency
// chosen for the lend. Without a data module it is 0.
int TFA_lend_frm::Decimals() const
{
    return Dm() ? Dm()->GetCurrencyDecimals(m_homeCurrencyId) : 0;
}

// Fills the window for a request and says whether it may be shown at all. The order is fixed:
// settings and ids, the lists behind the combo boxes, the refresh, then the proposals of the
// request for a new lend, and the lock at the end. On false the caller has to drop the window, as
// ShowLend does.
bool TFA_lend_frm::InitLendWindow(TLendRequest &request)
{
    Tdata_mod *dm = Dm();
    if (!dm)
        return false;
    // ApplyTaxCode takes the tax of a lend from the booking code named by this setting, so without
    // it the window does not open.
    if (dm->GetSysParamInt(QStringLiteral("rent_final_book_id")) <= 0) {
        dm->ShowSysParamNotSet(QStringLiteral("rent_final_book_id"));
        return false;
    }
    // A new lend only on an open repair order.
    if (request.lendId <= 0 && request.workOrderId > 0 && request.workOrderState > 8) {
        Say(2001984, "Csak nyitott munkalapon lehet új kölcsönzést felvinni.");
        return false;
    }
    m_request = request;
    m_contractId = request.contractId;
    m_lendId = request.lendId;
    m_borrowTypeId = request.borrowTypeId;
    m_kind = request.kind;
    m_workOrderRequired = request.workOrderRequired;
    m_workOrderId = request.workOrderId;
    m_workOrderState = request.workOrderState;
    // A missing setting gives 0 or less and is raised to 1, so the home currency has a valid id in
    // any case.
    m_homeCurrencyId = std::max(1, dm->GetSysParamInt(QStringLiteral("def_currency")));
    TFaDataMod *fa = Fa();
    // A request may name a lend without its contract. The contract id is read from the lend first,
    // because the refresh below opens the contract by it.
    if (m_contractId <= 0 && m_lendId > 0) {
        fa->OpenSelectedLend(m_lendId);
        m_contractId = FaInt(Lend(), "CONTRACT_ID");
    }
    // The lists have to be open before the refresh, which sets the combo boxes to keys found in
    // them.
    fa->OpenSites();
    fa->OpenPetrolPrices();
    fa->OpenAssetGroups();
    fa->OpenBorrowTypes();
    RefreshLendWindow();
    if (m_lendId <= 0) {
        // The proposals are written over the defaults that the refresh has just set. With
        // m_loading raised none of them recalculates on its own; days and prices are counted once
        // after it is released.
        m_loading = true;
        Split(request.start, de_start_date, dp_start_time);
        if (!Flag("rent_prefilled_inout_sysdate"))
            Split(request.start, de_date_out, dp_out_time);
        Split(request.end, de_end_date, dp_end_time);
        Split(request.end, de_expected_date, dp_expected_time);
        if (request.assetId > 0)
            SetAssetKey(request.assetId);
        if (request.customerId > 0) {
            m_customerId = request.customerId;
            DisplayCustomer(m_customerId, 0, cbe_customer, m_customer_adress);
            // A driver named by the request is offered first, otherwise the customer.
            // SetDriverFromCustomer accepts either just if the record passes its test.
            SetDriverFromCustomer(request.driverId > 0 ? request.driverId : m_customerId);
            export_type->SetKeyValue(dm->GetDefaultExportType(m_customerId));
        }
        if (request.workOrderId > 0) {
            // A replacement car from now for six hours of the day.
            const QDateTime now = dm->GetServerDateTime();
            const QDateTime start(now.date(), QTime(now.time().hour(), now.time().minute()));
            Split(start, de_start_date, dp_start_time);
            Split(QDateTime(now.date(), start.time().addSecs(6 * 3600)), de_end_date, dp_end_time);
            Split(QDateTime(now.date(), start.time().addSecs(6 * 3600)), de_expected_date, dp_expected_time);
            Split(start, de_date_out, dp_out_time);
            m_workOrderId = request.workOrderId;
            // The request brings the repair order's id. Number and state are read from the server,
            // and the state found there replaces the one in the request.
            TZRpcClientDBQuery q;
            q.SetSession(TFaDataMod::Session());
            q.SetSql({QStringLiteral("select prefix_str(wkf_prefix, wkf_year, wkf_serial) n, wkstat_id from "
                                     "workform where wkf_id = :w")});
            TFaDataMod::SetParam(q, QStringLiteral("w"), m_workOrderId);
            q.Open();
            cmbe_wkf->setText(FaText(&q, "N"));
            m_workOrderState = FaInt(&q, "WKSTAT_ID");
        }
        ShowLendAsset(true);
        m_loading = false;
        CalcLendDays();
        LoadPriceTypes();
    }
    chk_print_out->setChecked(Flag("rent_defprint_release"));
    chk_print_in->setChecked(Flag("rent_defprint_receive"));
    // A new lend has no lock yet, and with mode 1 the lock is held by the contract window that
    // opened this one. If another user holds the contract, the window does not open and m_locked
    // stays false, so the destructor gives nothing back.
    if (m_lendId > 0 && request.mode != 1) {
        if (!dm->LockRecordGuid(QStringLiteral("FA_CONTRACT"), QString::number(m_contractId),
                                FaText(Contract(), "CONTRACT_NUMBER"),
                                T(1008380, "A kiválasztott szerződést más szerkeszti.")))
            return false;
        m_locked = true;
    }
    // What was proposed from the request does not count as a change by the clerk.
    btn_save->setEnabled(false);
    pctrl_main->setCurrentWidget(TS_main);
    return true;
}

// Reads contract and lend again and throws away edits that were not saved, so callers save first
// if those matter. It works for a new lend too, where the ids are 0 and the defaults of
// ClearNewLend are shown.
void TFA_lend_frm::RefreshLendWindow()
{
    TFaDataMod *fa = Fa();
    m_loading = true;
    fa->OpenSelectedContract(m_contractId, m_request.mode != 1);
    fa->OpenSelectedLend(m_lendId);
    fa->OpenBorrowTypes();
    if (m_contractId > 0 && FaHasRow(Contract())) {
        l_contractnumber->setText(FaText(Contract(), "CONTRACT_NUMBER"));
        m_borrowTypeId = FaInt(Contract(), "BORROW_TYPE_ID");
        m_kind = FaText(Contract(), "BORROW_TYPE");
        m_workOrderRequired = FaText(Contract(), "WKF_NOT_EMPTY").toLower() == u"y";
    } else {
        // Without a contract the kind and the rule about the repair order come from the chosen
        // borrow type. If the type is not in the list, the values taken over from the request
        // remain.
        l_contractnumber->clear();
        if (fa->qry_borrow_types->Locate(QStringLiteral("BORROW_TYPE_ID"), m_borrowTypeId, {})) {
            m_kind = FaText(fa->qry_borrow_types.get(), "TYPE");
            m_workOrderRequired = FaText(fa->qry_borrow_types.get(), "WKF_NOT_EMPTY").toLower() == u"y";
        }
    }
    lcb_borrow_type->SetKeyValue(m_borrowTypeId);
    if (m_lendId > 0 && FaHasRow(Lend()))
        LoadLend();
    else
        ClearNewLend();
    // Released for the rules: they may call ChangePriceClick, and CalcLendDays counts no prices
    // while loading. For the settlement it is raised again, because that writes into edits with
    // handlers.
    m_loading = false;
    ApplyLendStateRules();
    ApplyManualPriceMode();
    m_loading = true;
    CalcReturnSettlement(nullptr);
    const auto [net, gross] = fa->LendTotals(m_lendId);
    SetDec(ce_ts_topay_n, net);
    SetDec(ce_ts_topay_b, gross);
    m_loading = false;
    // The items are given the state, tax code and export flag of the lend, so they come after
    // LoadLend or ClearNewLend has set these.
    ReloadLendItems();
    invoices->LoadInvoices(m_contractId);
    // The contract's own number: a contract lend's label shows the lend's number.
    dots->SetContractNumber(m_contractId > 0 && FaHasRow(Contract()) ? FaText(Contract(), "CONTRACT_NUMBER") : QString());
    // Stands at the end, so that a refreshed window counts as unmodified whatever the steps above
    // did to the button.
    btn_save->setEnabled(false);
}

// Cancels the whole contract, not just the lend shown. The button is offered for a saved lend in
// state 1; see ReloadLendItems.
void TFA_lend_frm::StornoClick()
{
    Tdata_mod *dm = Dm();
    if (!dm || m_contractId <= 0 || !dm->CheckRight(QStringLiteral("rent_contract_del")))
        return;
    if (!AskYes(T(2001808, "Biztosan sztornózza a szerződést?")))
        return;
    Fa()->StornoContract(m_contractId);
    m_stateChanged = true;
    RefreshLendWindow();
}

void TFA_lend_frm::NewAdvanceClick()
{
    if (m_lendId <= 0 || m_contractId <= 0)
        return;
    // On false no advance was made and the amount stays in the edit, so the clerk can try again
    // without typing it anew.
    if (!MakeLendDeposit(m_contractId, m_lendId, cdb_currency->KeyValue().toInt(), ce_deposit->Value(), this))
        return;
    ce_deposit->SetValue(0);
    btn_new_advance->setEnabled(false);
    m_saved = true;
    RefreshLendWindow();
}

void TFA_lend_frm::BillingClick()
{
    // A lend of a borrow type that goes with a repair order is not billed without one.
    if (m_workOrderRequired && m_workOrderId <= 0) {
        Say(2001596, "A munkalap nincs megadva!");
        Focus(cmbe_wkf);
        return;
    }
    // The bill is made from what the server holds: unsaved changes go there first.
    if (btn_save->isEnabled() && ValidateLend())
        SaveLend();
    // A lend that was never saved has no ids, and the server has nothing to bill.
    if (m_lendId <= 0 || m_contractId <= 0)
        return;
    Tfa_billing billing(this);
    billing.LoadLendBilling(m_contractId, m_lendId, cdb_currency->KeyValue().toInt());
    billing.exec();
    // The billing window reports whether it changed anything; if not, the reload is spared.
    if (billing.Changed()) {
        m_saved = true;
        RefreshLendWindow();
    }
}

void TFA_lend_frm::ChangeContractClick()
{
    Tdata_mod *dm = Dm();
    if (!dm || m_lendId <= 0)
        return;
    // A lend is moved onto a long-term contract ("K") of the customer, whatever kind of
    // contract it came with.
    const int chosen = ChooseContract(m_customerId, ContractKindIndex(QStringLiteral("K")));
    if (chosen <= 0)
        return;
    // Moving a lend onto the contract it already has is stopped here, before the server is asked.
    if (chosen == m_contractId) {
        Say(2001450, "Ugyanazt a szerződést választotta!");
        return;
    }
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("new_contract_id"), chosen);
    JsonPut(doc, QStringLiteral("plend_id"), m_lendId);
    // A zero answer counts: the original contract was cancelled; only a missing one is -1.
    const QVariant reply = TFaDataMod::Session()->Call(QStringLiteral("RentcarInterface.change_lend_contract"), {doc});
    const int left = JsonIsNone(reply) ? -1 : JsonToIntDef(reply, 0);
    if (left == 0)
        AppMessageDlg(T(2001452, "Az eredeti szerződésnek nem maradt kölcsönzése, ezért sztornózva lett."),
                      mtInformation, mbOK);
    else if (left > 0)
        m_saved = true;
}

// Hands the items frame a bundle of what it needs from the lend, so that it does not read this
// window's controls. It must run again when state, tax or currency of the lend has been reloaded,
// or the frame would judge by old values.
void TFA_lend_frm::ReloadLendItems()
{
    TLendItemsOwner owner;
    owner.lendId = m_lendId;
    owner.lendState = m_state;
    // The contract row is read just when there is a contract; otherwise the shared query could
    // still hold another one.
    owner.contractState = m_contractId > 0 ? FaInt(Contract(), "CONTRACT_STATE_ID") : 0;
    owner.exportType = export_type->KeyValue().toInt();
    owner.exportFlag = m_exportFlag;
    owner.taxId = m_taxId;
    owner.decimals = Decimals();
    owner.currencyName = cdb_currency->Text();
    owner.projectGuid = m_projectGuid;
    items->ReloadLendItems(owner);
    // Cancelling and moving both need a lend the server knows. A contract in state 5 closes both,
    // and billing as well in UpdateBillingButton.
    const bool saved = m_lendId > 0 && m_contractId > 0;
    // Only a bid is cancelled from here: a reserved or handed-over lend is taken back first.
    btn_storno->setEnabled(saved && owner.contractState != 5 && m_state == 1);
    // A lend moves to another contract only until it is billed, and never with a repair order
    // it replaces a car for.
    btn_change_contract->setEnabled(saved && owner.contractState != 5 && m_state >= 1 && m_state <= 5 &&
                                    m_workOrderId <= 0);
    UpdateBillingButton();
}

void TFA_lend_frm::UpdateBillingButton()
{
    const bool saved = m_lendId > 0 && m_contractId > 0;
    const int contractState = m_contractId > 0 ? FaInt(Contract(), "CONTRACT_STATE_ID") : 0;
    // A lend is billed once returned (from its reservation when the setting bills before the
    // return) until its bill is made or it is credited; a billed lend again for an item that
    // reached no invoice.
    const bool beforeReturn = Dm() && Dm()->GetSysParamFlag(QStringLiteral("rent_invoice_before_return"));
    // With the setting, states 2 to 8 and 11 can be billed, without it 5 to 8 and 11. So a
    // reserved lend in state 2 passes in one installation and waits for its return in the other.
    // In state 9 the current item decides, so the button is updated each time another item is
    // selected.
    const bool billable = (m_state >= (beforeReturn ? 2 : 5) && m_state <= 8) || m_state == 11 ||
                          items->CurrentBillable();
    btn_billing->setEnabled(saved && contractState != 5 && billable);
}

// Fills the controls from the row read last. It runs under the m_loading of RefreshLendWindow, so
// nothing is recalculated and the stored prices stay. The order counts: proposals such as the
// default price list are made first and then overwritten by the stored values.
void TFA_lend_frm::LoadLend()
{
    TZRpcClientDBQuery *l = Lend();
    TZRpcClientDBQuery *c = Contract();
    Tdata_mod *dm = Dm();
    if (m_kind == u"K")
        l_contractnumber->setText(FaText(l, "LEND_NUMBER"));
    l_statusvalue->setText(FaText(l, "LEND_STATE"));
    m_customerId = FaInt(c, "CUS_ID");
    DisplayCustomer(m_customerId, 0, cbe_customer, m_customer_adress);
    m_contract->setPlainText(FaText(c, "MEMO_CONTRACT"));
    m_memo->setPlainText(FaText(c, "MEMO"));
    dbcmbCostcover->SetKeyValue(FaInt(c, "OTHER_COSTCOVER_ID"));
    e_approval->setText(FaText(c, "CUS_APPROVAL"));
    driver_memo->setPlainText(FaText(c, "DRIVER_MEMO"));
    // Set early, because the price types, the proposed dates and the proposed sites below depend
    // on it.
    m_state = FaInt(l, "LEND_STATE_ID");
    Split(FaDateTime(l, "START_DATE"), de_start_date, dp_start_time);
    Split(FaDateTime(l, "END_DATE"), de_end_date, dp_end_time);
    // Has to be in place before the price types are loaded, which look for the interval of this
    // number of days.
    ce_days->SetValue(FaInt(l, "CONTRACT_DAYS"));
    const QDateTime expected = FaDateTime(l, "EXPECTED_DATE");
    // A lend without an expected return shows its agreed end there.
    Split(expected.isValid() ? expected : FaDateTime(l, "END_DATE"), de_expected_date, dp_expected_time);
    cbe_asset_group->SetKeyValue(FaInt(l, "ASSET_GROUP_ID"));
    cbe_real_asset_group->SetKeyValue(FaInt(l, "REAL_ASSET_GROUP_ID"));
    SetAssetKey(FaInt(l, "ASSET_ID"));
    m_priceUnit = FaInt(l, "PRICE_UNIT_ID");
    // Any unit other than the fixed one is shown as a daily price.
    rbtn_day->setChecked(m_priceUnit != puFixed);
    rbtn_fix->setChecked(m_priceUnit == puFixed);
    // Must be set before the price methods below, which return at once for a manual price and
    // would otherwise fill in fees from a list.
    chk_No_PriceList->setChecked(FaText(l, "NO_PRICELIST") == u"y");
    ShowLendAsset(true);
    // This call also opens the lists for the borrow type. The list it proposes is then replaced by
    // the stored one, and likewise the interval proposed by LoadPriceTypes gives way to the stored
    // price id, so an old lend keeps its price even if the day count would now choose another.
    ApplyDefaultPriceList();
    m_priceListId = FaInt(l, "PRICE_LIST_ID");
    lcb_price_list->SetKeyValue(m_priceListId);
    LoadPriceTypes();
    m_priceValueId = FaInt(l, "PRICE_VALUE_ID");
    lcb_price_type->SetKeyValue(m_priceValueId);
    LoadPriceValues();
    // The server keeps the net price and its tax apart, and the gross is their sum: 10000 and 2700
    // show as 12700. SaveLend takes the difference again to get the tax back.
    const Decimal counted = FaDecimal(l, "COUNTED_PRICE"), contract = FaDecimal(l, "CONTRACT_PRICE"),
                  disc = FaDecimal(l, "DISC_PRICE");
    SetDec(ce_counted_n, counted);
    SetDec(ce_counted_b, counted + FaDecimal(l, "COUNTED_PRICE_VAT"));
    SetDec(ce_contract_price_n, contract);
    SetDec(ce_contract_price_b, contract + FaDecimal(l, "CONTRACT_PRICE_VAT"));
    SetDec(ce_discount_N, FaDecimal(l, "DISCOUNT"));
    SetDec(ce_discount, FaDecimal(l, "DISCOUNT"));
    m_discountId = FaInt(l, "DISCOUNT_ID");
    ShowDiscountButton();
    SetDec(ce_disc_v_n, disc);
    SetDec(ce_disc_v_b, disc + FaDecimal(l, "DISC_PRICE_VAT"));
    // Comes after ShowLendAsset, which may have put the asset's project here. The project stored
    // with the lend wins, even when it is empty.
    m_projectGuid = FaText(l, "PROJECTGUID");
    e_project->setText(m_projectGuid.isEmpty() ? QString() : TNeighbourServices::GetProjectName(m_projectGuid));
    // For a manual price LoadPriceValues has left these four alone, so they are taken from the
    // lend itself.
    if (chk_No_PriceList->isChecked()) {
        SetDec(ce_price, FaDecimal(l, "PRICE"));
        ce_free_km->SetValue(FaInt(l, "FREE_KM"));
        SetDec(ce_up_km_price, FaDecimal(l, "UP_KM_PRICE"));
        SetDec(ce_penale, FaDecimal(l, "PENALE"));
    }
    Split(FaDateTime(l, "IN_DATE"), de_date_in, dp_in_time);
    Split(FaDateTime(l, "OUT_DATE"), de_date_out, dp_out_time);
    e_place_in->setText(FaText(l, "PLACE_IN"));
    e_place_out->setText(FaText(l, "PLACE_OUT"));
    mMemoOut->setPlainText(FaText(l, "MEMO_OUT"));
    mMemoIn->setPlainText(FaText(l, "MEMO_IN"));
    m_workOrderId = FaInt(l, "WKF_ID");
    cmbe_wkf->setText(FaText(l, "WKF_NUMBER").trimmed());
    m_workOrderState = FaInt(l, "WKSTAT_ID");
    m_witemId = FaInt(l, "WITEM_ID");
    const int currency = FaInt(l, "CURRENCY_ID");
    // A lend stored without a currency is taken to be in the home currency, at rate 1.
    if (currency > 0) {
        cdb_currency->SetKeyValue(currency);
        ne_rate->SetValue(currency == m_homeCurrencyId
                              ? 1.0
                              : dm->GetCurrencyRate(currency, QStringLiteral("N"), false, QDate(), QString()));
    } else {
        cdb_currency->SetKeyValue(m_homeCurrencyId);
        ne_rate->SetValue(1);
    }
    // Names the currency the shown amounts are in. ApplyCurrency compares a new choice with it and
    // converts from it, so it has to be set together with the amounts.
    m_lastCurrencyId = cdb_currency->KeyValue().toInt();
    ShowFeeInCurrency(m_lastCurrencyId);
    export_type->SetKeyValue(FaInt(l, "EXPORT_TYPE"));
    // Taken from the lend and not worked out by ApplyTaxCode, so a stored lend keeps its tax code
    // and rate until its export type is changed.
    m_taxId = FaInt(l, "TAX_ID");
    m_taxRate = FaDecimal(l, "TAX_RATE");
    lcb_petrolp->SetKeyValue(FaField(l, "FUEL_PAY_P"));
    // A date still missing is proposed from the agreement: the start as hand-over date below state
    // 4, the expected return or else the agreed end as return date in state 4. Dates that are
    // stored are not touched.
    if (!Flag("rent_prefilled_inout_sysdate")) {
        if (!OutDT().isValid() && m_state < 4)
            Split(FaDateTime(l, "START_DATE"), de_date_out, dp_out_time);
        if (!InDT().isValid() && m_state == 4)
            Split(expected.isValid() ? expected : FaDateTime(l, "END_DATE"), de_date_in, dp_in_time);
    }
    const int site = dm->CurrentSiteId();
    // A stored site is shown as it is. Without one, the user's own site is proposed just where it
    // is about to be needed: for the return in state 4, for the hand-over in state 3. In the other
    // states the box stays empty.
    lcb_in_site->SetKeyValue(FaInt(l, "IN_SITE") > 0 ? FaInt(l, "IN_SITE") : (m_state == 4 ? site : 0));
    lcb_out_site->SetKeyValue(FaInt(l, "OUT_SITE") > 0 ? FaInt(l, "OUT_SITE") : (m_state == 3 ? site : 0));
    // Goes through the pair of hand-over and return clerk. The name is declared inside the loop,
    // so an id below 1 leaves its edit empty and does not repeat the other clerk's name.
    for (const auto &[field, edit] : {std::pair{"OUT_USR_ID", e_worker_out}, std::pair{"IN_USR_ID", e_worker_in}}) {
        QString name;
        if (FaInt(l, field) >= 1)
            dm->GetUserNameById(FaInt(l, field), QString(), name);
        edit->setText(name);
    }
    m_driverId = FaInt(l, "DRIVER_ID");
    if (m_driverId > 0) {
        DisplayCustomer(m_driverId, 0, cbe_driver, m_driver_adress);
        ShowDriverLicence();
    } else {
        cbe_driver->clear();
        m_driver_adress->clear();
    }
    chk_diff_time->setChecked(FaText(l, "UPTIME_PAY") == u"y");
    SetDec(ce_diff_q_time, FaDecimal(l, "UPTIME_PAY_Q"));
    SetDec(ce_diff_p_time, FaDecimal(l, "UPTIME_PAY_P"));
    // For anything but a car, odometer and fuel have no meaning: their fields are zeroed and the
    // two charge boxes taken out. Charging for extra time, set just above, stays possible for any
    // asset.
    if (!IsCar()) {
        for (TZCurrencyEdit *e : {ce_fuel_out, ce_fuel_in, ce_km_out, ce_km_in, ce_diff_q_km, ce_diff_p_km,
                                  ce_diff_q_fuel, ce_diff_p_fuel, ce_car_fuel_out})
            e->SetValue(0);
        for (QCheckBox *box : {cbx_fuel_pay, cbx_diff_km}) {
            box->setChecked(false);
            box->setEnabled(false);
        }
    } else {
        ce_fuel_in->SetValue(FaInt(l, "FUEL_IN"));
        ce_fuel_out->SetValue(FaInt(l, "FUEL_OUT"));
        ce_km_in->SetValue(FaInt(l, "KM_IN"));
        // A lend not handed over yet proposes the vehicle card's odometer.
        const int kmOut = FaInt(l, "KM_OUT");
        // With KM_OUT 0 and KM_STATE 45200 a lend in state 3 shows 45200; from state 4 on the
        // stored 0 is shown.
        ce_km_out->SetValue(kmOut == 0 && m_state < 4 ? FaInt(l, "KM_STATE") : kmOut);
        // These boxes were also set by LoadPriceTypes from the defaults of the price list. Coming
        // later, the values stored with the lend win.
        cbx_fuel_pay->setChecked(FaText(l, "FUEL_PAY") == u"y");
        ce_diff_q_fuel->SetValue(FaInt(l, "FUEL_PAY_Q"));
        SetDec(ce_diff_p_fuel, FaDecimal(l, "FUEL_PAY_P"));
        cbx_diff_km->setChecked(FaText(l, "UPKM_PAY") == u"y");
        ce_diff_q_km->SetValue(FaInt(l, "UPKM_PAY_Q"));
        SetDec(ce_diff_p_km, FaDecimal(l, "UPKM_PAY_P"));
    }
}

// Sets the defaults for a lend without an id and runs under the caller's m_loading. Customer,
// period and repair order are not touched here; InitLendWindow takes them from the request
// afterwards.
void TFA_lend_frm::ClearNewLend()
{
    Tdata_mod *dm = Dm();
    m_state = 1;
    l_statusvalue->clear();
    for (TZCurrencyEdit *e :
         {ce_days, ce_price, ce_free_km, ce_up_km_price, ce_penale, ce_counted_n, ce_counted_b, ce_contract_price_n,
          ce_contract_price_b, ce_discount_N, ce_discount, ce_disc_v_n, ce_disc_v_b, ce_km_out, ce_km_in, ce_fuel_out,
          ce_fuel_in, ce_diff_q_time, ce_diff_p_time, ce_diff_q_km, ce_diff_q_fuel})
        e->SetValue(0);
    m_discountId = 0;
    // For kind S both groups start with the one named in the settings; for the others the clerk
    // chooses.
    if (m_kind == u"S") {
        const int group = dm->GetSysParamInt(QStringLiteral("rent_def_service_group"));
        cbe_asset_group->SetKeyValue(group);
        cbe_real_asset_group->SetKeyValue(group);
    } else {
        cbe_asset_group->SetKeyValue(0);
        cbe_real_asset_group->SetKeyValue(0);
    }
    SetAssetKey(0);
    rbtn_day->setChecked(true);
    m_priceUnit = puDay;
    // Has to be cleared before ApplyDefaultPriceList, which does nothing for a manual price.
    chk_No_PriceList->setChecked(false);
    ShowLendAsset(true);
    ApplyDefaultPriceList();
    m_projectGuid.clear();
    e_project->clear();
    for (QLineEdit *e : {e_place_in, e_place_out, e_worker_in, e_worker_out})
        e->clear();
    lcb_in_site->SetKeyValue(dm->CurrentSiteId());
    lcb_out_site->SetKeyValue(dm->CurrentSiteId());
    m_driverId = 0;
    chk_diff_time->setChecked(false);
    // Follows ApplyDefaultPriceList, which may set the same boxes from the price list. These two
    // settings therefore win here, until price types are loaded the next time.
    cbx_fuel_pay->setChecked(Flag("rent_def_fuel_pay"));
    cbx_diff_km->setChecked(Flag("rent_def_km_pay"));
    mMemoIn->clear();
    mMemoOut->clear();
    cdb_currency->SetKeyValue(m_homeCurrencyId);
    m_lastCurrencyId = m_homeCurrencyId;
    ShowFeeInCurrency(m_homeCurrencyId);
    ne_rate->SetValue(1);
    export_type->SetKeyValue(1);
    // Called directly, because under m_loading the handler of the export type reads the flag and
    // stops before the tax.
    ApplyTaxCode();
    dbcmbCostcover->SetKeyValue(0);
    lcb_petrolp->SetKeyValue(0);
}

void TFA_lend_frm::ShowMemoButtonColour()
{
    const bool memos = !m_contract->toPlainText().isEmpty() || !m_memo->toPlainText().isEmpty();
    btn_memo->setStyleSheet(memos ? QStringLiteral("color: red") : QString());
}

// Opens and closes the controls by the lend's state. As the methods here use them, 2 is reserved,
// 3 is a lend of kind K waiting for its hand-over, 4 is handed over and 5 returned; from 6 on most
// fields are closed. It must run again after each change of state, which RefreshLendWindow takes
// care of.
void TFA_lend_frm::ApplyLendStateRules()
{
    const int s = m_state;
    const bool saved = m_lendId > 0;
    const bool contractKind = m_kind == u"K";
    const bool changeInOut = Flag("rent_enable_change_inout_date");
    // A lend of kind K keeps customer and borrow type fixed in any state.
    Soft(cbe_customer, s >= 6 || contractKind);
    Soft(lcb_borrow_type, s >= 6 || contractKind);
    Soft(m_contract, s >= 6);
    btn_change_price->setVisible(s < 6);
    // A deposit is asked for a saved lend until it is billed.
    Soft(ce_deposit, !saved || s >= 6);
    btn_new_advance->setEnabled(false);
    // Shown from state 3 on. While the expected return is hidden, SaveLend stores the agreed end
    // in its place.
    de_expected_date->setVisible(s > 2);
    dp_expected_time->setVisible(s > 2);
    Soft(de_expected_date, s > 4);
    Soft(dp_expected_time, s > 4);
    // cbe_asset is closed here above state 1, but the call further down has the last word on it
    // and opens it again in state 3. Keep the two in this order.
    for (QWidget *w : std::initializer_list<QWidget *>{de_start_date, dp_start_time, de_end_date, dp_end_time,
                                                       cbe_asset_group, cbe_asset})
        Soft(w, s > 1);
    // One button reserves in state 1 and takes the reservation back in state 2; ReserveClick
    // decides by the same number.
    btn_reserve->setEnabled(s <= 2);
    btn_reserve->setText(s == 2 ? T(2001526, "Foglalás törlés") : T(2001525, "Foglalás"));
    // A contracted lend waiting for its hand-over may still change its car.
    Soft(cbe_real_asset_group, s == 2 || s > 3);
    Soft(cbe_asset, s == 2 || s > 3);
    for (QWidget *w : std::initializer_list<QWidget *>{lcb_price_list, lcb_price_type, ce_days, ce_discount_N,
                                                       ce_discount, ce_contract_price_n, ce_contract_price_b})
        Soft(w, s > 5);
    for (QWidget *w : std::initializer_list<QWidget *>{rbtn_day, rbtn_fix, chk_No_PriceList})
        w->setEnabled(s <= 5);
    // A contract kind is handed over once its contract is signed.
    const bool handOverOpen = m_contractId <= 0 || (s <= 3 && !contractKind) ||
                              (s <= 3 && saved && FaInt(Contract(), "CONTRACT_STATE_ID") > 2);
    // For the condition above: a lend of another kind in state 1 is open for its hand-over, and a
    // saved one of kind K in state 3 is open when CONTRACT_STATE_ID is 3 or more. In state 4 both
    // are closed. A lend without a contract is open regardless of these.
    const QList<QWidget *> handOver = {e_place_out, de_date_out, dp_out_time, ce_km_out, ce_fuel_out};
    if (handOverOpen) {
        for (QWidget *w : handOver)
            Soft(w, false);
        Soft(lcb_out_site, false);
        btn_out->setEnabled(true);
    } else {
        btn_out->setEnabled(false);
        Soft(lcb_out_site, true);
        // With the setting, the data of the hand-over can still be corrected up to state 5;
        // without it they are fixed as soon as the hand-over closes.
        for (QWidget *w : handOver)
            Soft(w, changeInOut ? s > 5 : true);
        if (saved)
            Soft(cmbe_wkf, m_witemId != 0);
    }
    const QList<QWidget *> returnFields = {e_place_in, de_date_in, dp_in_time, ce_km_in, ce_fuel_in};
    if (s == 4) {
        Soft(e_place_in, false);
        Soft(lcb_in_site, false);
        const bool fixedReturn = Flag("rent_expected_recive_equals_recive");
        // With this setting the return date follows the expected one, which stays open in state 4,
        // so the clerk corrects it there.
        Soft(de_date_in, fixedReturn);
        Soft(dp_in_time, fixedReturn);
        btn_in->setEnabled(true);
        btn_out_del->setEnabled(true);
        // Extra time can be charged for any asset, km and fuel just for a car.
        for (QCheckBox *box : {chk_diff_time, cbx_fuel_pay, cbx_diff_km})
            box->setEnabled(IsCar() || box == chk_diff_time);
        Soft(ce_km_in, false);
        Soft(ce_fuel_in, false);
        Soft(lcb_petrolp, false);
        btn_petrol->setEnabled(IsCar());
    } else {
        // Outside state 4 the return cannot be started. The setting leaves its data open for
        // correction up to state 5, and the button for the return itself stays off either way.
        if (changeInOut) {
            for (QWidget *w : returnFields)
                Soft(w, s > 5);
            for (QCheckBox *box : {chk_diff_time, cbx_fuel_pay, cbx_diff_km})
                box->setEnabled(s < 6);
        } else {
            for (QWidget *w : returnFields)
                Soft(w, true);
            for (QCheckBox *box : {chk_diff_time, cbx_fuel_pay, cbx_diff_km})
                box->setEnabled(false);
        }
        Soft(lcb_petrolp, true);
        Soft(lcb_in_site, true);
        btn_petrol->setEnabled(cbx_fuel_pay->isChecked() && cbx_fuel_pay->isEnabled());
        btn_in->setEnabled(false);
        btn_out_del->setEnabled(false);
    }
    btn_in_del->setEnabled(s == 5);
    Soft(cbe_driver, s > 3);
    // By default prices follow the agreed period. ChangePriceClick switches to the actual one, and
    // since it may be called at the end of this method, the flag has to be cleared before that.
    m_recalcFromActual = false;
    btn_change_price->setEnabled(true);
    btn_save->setVisible(true);
    btn_serpay->setEnabled(s == 5 && m_workOrderId > 0);
    ShowMemoButtonColour();
    // With this setting the price fields open and recalculate by themselves, as if the button had
    // been pressed. isVisible needs the window on the screen with its main page in front, so the
    // first load, which happens before exec, does not do it.
    if (btn_change_price->isVisible() && btn_change_price->isEnabled() && Flag("rent_recalc_alltime"))
        ChangePriceClick();
}

// No chosen asset is an empty value, which toInt turns into 0, so callers test for a key above 0.
int TFA_lend_frm::AssetKey() const { return cbe_asset->CustomValue().toInt(); }

void TFA_lend_frm::SetAssetKey(int assetId, bool clearText)
{
    // The edit keeps the id as its custom value, apart from its text. Both have to be handled:
    // setting a key does not write the name, which ShowLendAsset does.
    cbe_asset->SetCustomValue(assetId > 0 ? QVariant(assetId) : QVariant());
    if (assetId <= 0 && clearText)
        cbe_asset->clear();
}

void TFA_lend_frm::AssetClick()
{
    if (cbe_asset->property("SoftDisabled").toBool())
        return;
    const int current = AssetKey();
    QString name = cbe_asset->text().trimmed();
    // The search gets the typed name, the real group and the agreed period. Leaving it without a
    // choice returns the current key, so the comparison below recognises both that and choosing
    // the same asset again.
    const int chosen = ChooseAsset(current, name, cbe_real_asset_group->KeyValue().toInt(), StartDT(), EndDT(), false,
                                   this);
    if (chosen == current) {
        // Nothing chosen for a typed name: the edit shows no asset it does not hold.
        if (current <= 0)
            cbe_asset->clear();
        return;
    }
    ChangeAsset(chosen);
}

void TFA_lend_frm::ChangeAsset(int assetId)
{
    SetAssetKey(assetId);
    // False marks a change made by the user: the asset is read anew, and questions about a
    // differing group may come up.
    ShowLendAsset(false);
    SetLendModified();
}

void TFA_lend_frm::ShowLendAsset(bool loading)
{
    const int assetId = AssetKey();
    TFaDataMod *fa = Fa();
    // After a change by the user the asset is read again in any case. While a lend is loaded, the
    // read is spared if the module already holds this asset.
    if (assetId > 0 && !loading)
        fa->OpenSelectedAsset(assetId);
    else if (assetId > 0 && FaInt(fa->qry_selectedAsset.get(), "ASSET_ID") != assetId)
        fa->OpenSelectedAsset(assetId);
    TZRpcClientDBQuery *a = fa->qry_selectedAsset.get();
    TZRpcClientDBQuery *car = fa->qry_selectedCar.get();
    const QList<QWidget *> carFields = {e_cardesc, e_regnum, e_vin, e_fuel, e_FUEL_CONSUMPTION_COMBINED};
    if (assetId <= 0 || !FaHasRow(a)) {
        // The key points to an asset that could not be read. It is dropped, so that the window
        // does not save an id it shows no data for.
        if (assetId > 0)
            SetAssetKey(0);
        m_carAsset = false;
        for (QWidget *w : carFields)
            w->setVisible(false);
        for (QLineEdit *e : {e_cardesc, e_regnum, e_vin, e_fuel})
            e->clear();
        ce_max_damage->SetValue(0);
        ce_min_advance->SetValue(0);
        ce_max_damage_perc->SetValue(0);
        return;
    }
    // An asset with a project of its own brings it along; one without leaves the lend's project
    // alone.
    if (!FaText(a, "PROJECTGUID").isEmpty()) {
        m_projectGuid = FaText(a, "PROJECTGUID");
        e_project->setText(TNeighbourServices::GetProjectName(m_projectGuid));
    }
    cbe_asset->setText(FaText(a, "NAME"));
    // Both conditions are needed: the kind says car, and the car's own row must have been found,
    // because the fields below are filled from it.
    m_carAsset = FaInt(a, "ASSET_KIND_ID") == 0 && FaHasRow(car);
    for (QWidget *w : carFields)
        w->setVisible(m_carAsset);
    if (m_carAsset) {
        e_cardesc->setText(FaText(car, "CARDESC"));
        e_regnum->setText(FaText(car, "LIC_PLATE_NUM"));
        e_vin->setText(FaText(car, "VIN_NUMBER"));
        e_fuel->setText(FaText(car, "FUEL"));
        SetDec(e_FUEL_CONSUMPTION_COMBINED, FaDecimal(car, "FUEL_CONSUMPTION_COMBINED"));
        ce_car_fuel_out->SetValue(FaInt(car, "FUEL_TANK_CAPACITY"));
    } else {
        ce_car_fuel_out->SetValue(0);
    }
    SetDec(ce_max_damage, FaDecimal(a, "MAX_DAMAGE"));
    SetDec(ce_min_advance, FaDecimal(a, "ADVANCE"));
    SetDec(ce_max_damage_perc, FaDecimal(a, "MAX_DAMAGE_PERCENT"));
    const int group = FaInt(a, "ASSET_GROUP_ID");
    // The caller may have raised m_loading itself. Its value is put back afterwards and not simply
    // set to false, which would end the caller's loading too early.
    const bool wasLoading = m_loading;
    m_loading = true;
    // The real group follows the asset without a choice. The message appears just when the user
    // had a different group selected, not on loading and not for an empty box.
    if (cbe_real_asset_group->KeyValue().toInt() != group) {
        if (cbe_real_asset_group->KeyValue().toInt() > 0 && !wasLoading)
            Say(2001692, "Az eszközcsoport megváltozik!");
        cbe_real_asset_group->SetKeyValue(group);
    }
    bool groupChanged = false;
    // The contracted group follows the asset only while it may still be changed.
    if (cbe_asset_group->KeyValue().toInt() != group && !wasLoading && cbe_asset_group->isEnabled() &&
        !cbe_asset_group->property("SoftDisabled").toBool()) {
        // An empty contracted group is filled without a question; replacing one already agreed
        // needs a Yes, because the price hangs on it.
        if (cbe_asset_group->KeyValue().toInt() <= 0 ||
            AskYes(T(2001039, "A kiválasztott eszköz más csoportba tartozik. Módosítja a szerződött eszközcsoportot?"))) {
            cbe_asset_group->SetKeyValue(group);
            groupChanged = true;
        }
    }
    m_loading = wasLoading;
    // Comes after m_loading has been put back, so that the new group's price also reaches the
    // totals.
    if (groupChanged && !m_loading)
        LoadPriceTypes();
}

// Offers a customer as the driver, or clears the driver fields. The query turns the flag 'M' and
// an empty flag into an empty text and any other value into 'Y'; an empty text makes the customer
// the driver.
void TFA_lend_frm::SetDriverFromCustomer(int customerId)
{
    m_driverId = 0;
    TZRpcClientDBQuery q;
    q.SetSession(TFaDataMod::Session());
    q.SetSql({QStringLiteral("select decode(cus_firm_flg, 'M', null, null, null, 'Y') cus_firm_flg from customer "
                             "where cus_id = :c")});
    TFaDataMod::SetParam(q, QStringLiteral("c"), customerId);
    q.Open();
    // The row is tested too: an unknown id returns none, and its empty text would otherwise look
    // like a fitting customer.
    if (FaHasRow(&q) && FaText(&q, "CUS_FIRM_FLG").isEmpty())
        m_driverId = customerId;
    if (m_driverId > 0) {
        DisplayCustomer(m_driverId, 0, cbe_driver, m_driver_adress);
        ShowDriverLicence();
    } else {
        cbe_driver->clear();
        m_driver_adress->clear();
        e_licenseNum->clear();
        de_licenseValid->SetDate(NoDate);
    }
}

void TFA_lend_frm::ShowDriverLicence()
{
    QString number;
    QDate validTo;
    Fa()->GetDrivingLicence(m_driverId, number, validTo);
    e_licenseNum->setText(number);
    // A licence without a valid date clears the field, so the date of the previous driver does not
    // stay.
    de_licenseValid->SetDate(validTo.isValid() ? ToDateTime(validTo) : NoDate);
}

void TFA_lend_frm::CustomerClick()
{
    int id = m_customerId;
    if (ChooseCustomer(id, cbe_customer, m_customer_adress, nullptr) && id > 0) {
        // Stored before the export type is set, because the handler of that box checks the type
        // against m_customerId.
        m_customerId = id;
        export_type->SetKeyValue(Dm()->GetDefaultExportType(id));
        // The customer's rental discount goes to both discount edits.
        int discountId = 0;
        double discount = 0, fixedPrice = 0;
        Dm()->GetItemDiscountValue(0, 0, id, 0, 0, discountId, nullptr, false, false, false, false, false, discount,
                                   fixedPrice, false, 0, QString(), 0, true);
        // The id is taken over before ApplyDiscount, which keeps it when called without a sender,
        // so the discount is saved as the customer's. For a discount of 0 it is cleared there.
        m_discountId = discountId;
        ShowDiscountButton();
        ce_discount_N->SetValue(discount);
        ce_discount->SetValue(discount);
        ApplyDiscount(nullptr);
        // A driver already chosen is not replaced by the new customer.
        if (m_driverId <= 0)
            SetDriverFromCustomer(id);
        SetLendModified();
    } else if (m_customerId <= 0) {
        // The choice was left and there is still no customer, so the focus goes back to the edit
        // that needs one.
        cbe_customer->setFocus();
    }
}

void TFA_lend_frm::DriverClick()
{
    // Chooses on a copy of the id; leaving the chooser keeps driver and licence as they are.
    int id = m_driverId;
    if (ChooseCustomer(id, cbe_driver, m_driver_adress, nullptr) && id > 0) {
        m_driverId = id;
        ShowDriverLicence();
        SetLendModified();
    }
}

void TFA_lend_frm::RepairOrderClick()
{
    TRepairOrderChoice choice;
    choice.owner = this;
    // A number already typed starts the search. The number returned replaces it, so the text
    // matches the id that was chosen.
    choice.repairOrderNumber = cmbe_wkf->text().trimmed();
    const int id = TNeighbourServices::ChooseRepairOrder(choice);
    if (id > 0) {
        m_workOrderId = id;
        cmbe_wkf->setText(choice.chosenNumber);
        SetLendModified();
    }
}

void TFA_lend_frm::ShowDiscountButton()
{
    rb_show_discount->setEnabled(m_discountId > 0);
}

bool TFA_lend_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key takes the project off the lend.
    if (watched == e_project && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_projectGuid.clear();
        e_project->clear();
        SetLendModified();
        // The key has been dealt with and goes no further; other events take the usual way.
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// --- Pricing -------------------------------------------------------------------------

void TFA_lend_frm::ApplyDefaultPriceList()
{
    if (chk_No_PriceList->isChecked())
        return;
    // The module opens the lists valid for the borrow type and returns the id to start with.
    m_priceListId = Fa()->OpenPriceLists(m_borrowTypeId);
    lcb_price_list->SetKeyValue(m_priceListId);
    LoadPriceTypes();
}

// The first link of a chain: the price list and the number of days give the interval,
// LoadPriceValues fetches its fees, and RecalcLendPrices makes the totals from them. Each link
// calls the next, so a change has to enter at the link it belongs to. A manual price stays out of
// the chain.
void TFA_lend_frm::LoadPriceTypes()
{
    if (chk_No_PriceList->isChecked())
        return;
    TFaDataMod *fa = Fa();
    if (m_priceListId > 0 && fa->qry_price_list->Locate(QStringLiteral("PRICE_LIST_ID"), m_priceListId, {})) {
        // The list's own defaults for charging km and fuel are set each time the intervals are
        // loaded, so they also replace a choice the clerk made before.
        cbx_diff_km->setChecked(FaText(fa->qry_price_list.get(), "DEF_KM_PAY").toLower() == u"y");
        cbx_fuel_pay->setChecked(FaText(fa->qry_price_list.get(), "DEF_FUEL_PAY").toLower() == u"y");
    }
    bool noneFound = false;
    // Looks for the interval that fits the contracted group, the list, the unit and the whole
    // days. A value of 2.5 days is looked up as 3.
    m_priceValueId = fa->OpenPriceTypes(cbe_asset_group->KeyValue().toInt(), m_priceListId,
                                        int(ce_days->Value() + 0.5), m_priceUnit, noneFound, m_state > 4);
    const bool wasLoading = m_loading;
    m_loading = true;
    // Set under m_loading, as its handler would load the fees as well; they are loaded once at the
    // end of this method.
    lcb_price_type->SetKeyValue(m_priceValueId);
    m_loading = wasLoading;
    // The message is held back while the entry is incomplete. Without a list, a group or a number
    // of days there can be no price yet, and the clerk would be warned at each step of filling in
    // a new lend.
    if (noneFound && !m_loading && m_priceListId > 0 && cbe_asset_group->KeyValue().toInt() > 0 &&
        !ce_days->text().trimmed().isEmpty())
        Say(2001752, "Ehhez az eszközcsoporthoz és intervallumhoz nincs ár megadva!");
    LoadPriceValues();
}

void TFA_lend_frm::LoadPriceValues()
{
    if (chk_No_PriceList->isChecked())
        return;
    TFaDataMod *fa = Fa();
    if (m_priceValueId > 0)
        fa->OpenSelectedPrice(m_priceValueId);
    TZRpcClientDBQuery *p = fa->qry_selectedPrice.get();
    const bool wasLoading = m_loading;
    m_loading = true;
    // The query may still hold the row of an earlier price, so the id is compared before anything
    // is taken from it.
    if (m_priceValueId > 0 && FaHasRow(p) && FaInt(p, "PRICE_VALUE_ID") == m_priceValueId) {
        SetDec(ce_price, FaDecimal(p, "PRICE"));
        ce_free_km->SetValue(FaInt(p, "FREE_KM"));
        SetDec(ce_up_km_price, FaDecimal(p, "UP_KM_PRICE"));
        SetDec(ce_penale, FaDecimal(p, "PENALE"));
        ce_period_from->SetValue(FaInt(p, "PERIOD_FROM"));
        ce_period_to->SetValue(FaInt(p, "PERIOD_TO"));
        // Put back before the recalculation, which returns at once while loading. That is also
        // what keeps the stored prices when LoadLend comes through here: the fees are shown, but
        // nothing is counted anew.
        m_loading = wasLoading;
        if (!m_loading)
            RecalcLendPrices();
    } else {
        // Without a price nothing derived from one may remain, so the totals and the discount go
        // to zero together with the fees.
        for (TZCurrencyEdit *e : {ce_price, ce_free_km, ce_up_km_price, ce_penale, ce_period_from, ce_period_to,
                                  ce_counted_n, ce_counted_b, ce_contract_price_n, ce_contract_price_b, ce_disc_v_n,
                                  ce_disc_v_b, ce_discount_N, ce_discount})
            e->SetValue(0);
        m_discountId = 0;
        m_loading = wasLoading;
    }
}

// Counts the three pairs of prices from fee, days, tax rate and discount. The contract price is
// among the results, so one typed by hand is replaced at the next recalculation.
void TFA_lend_frm::RecalcLendPrices()
{
    if (m_loading)
        return;
    m_loading = true;
    const TLendPrices p = CountLendPrices(Dec(ce_price), int(ce_days->Value() + 0.5), m_taxRate,
                                          Dec(ce_discount) == Decimal() ? Decimal() : Dec(ce_discount_N), Decimals());
    SetDec(ce_counted_n, p.countedNet);
    SetDec(ce_counted_b, p.countedGross);
    SetDec(ce_contract_price_n, p.contractNet);
    SetDec(ce_contract_price_b, p.contractGross);
    SetDec(ce_disc_v_n, p.discNet);
    SetDec(ce_disc_v_b, p.discGross);
    // What the lend has to pay is known to the server, so it is asked for and not derived from the
    // prices above.
    const auto [net, gross] = Fa()->LendTotals(m_lendId);
    SetDec(ce_ts_topay_n, net);
    SetDec(ce_ts_topay_b, gross);
    m_loading = false;
}

// Brings the two discount edits and the discounted price in line. The sender is the edit that was
// typed into; null means that the contract price or the customer has changed, and then
// ce_discount_N leads.
void TFA_lend_frm::ApplyDiscount(QWidget *sender)
{
    if (m_loading)
        return;
    SetLendModified();
    m_loading = true;
    const Decimal discount = sender == ce_discount ? Dec(ce_discount) : Dec(ce_discount_N);
    SetDec(sender == ce_discount ? ce_discount_N : ce_discount, discount);
    // A discount typed by hand is no longer the customer's but the installation's manual one.
    if (sender)
        m_discountId = Dm() ? Dm()->HandDiscountId() : 0;
    TLendPrices p;
    // Starts from the contract price in the edits and not from the counted price, so a price
    // agreed by hand is the one that gets discounted.
    p.contractNet = Dec(ce_contract_price_n);
    p.contractGross = Dec(ce_contract_price_b);
    // Stands after the line above on purpose: a typed 0 would otherwise keep the id of the manual
    // discount.
    if (discount == Decimal())
        m_discountId = 0;
    ShowDiscountButton();
    ApplyLendDiscount(p, discount, sender == ce_discount, m_taxRate, Decimals());
    SetDec(ce_disc_v_n, p.discNet);
    SetDec(ce_disc_v_b, p.discGross);
    m_loading = false;
}

// Counts the days of the rental and passes them on to the prices. Normally the agreed period
// counts; after ChangePriceClick it is the actual one.
void TFA_lend_frm::CalcLendDays()
{
    QDateTime start = StartDT(), end = EndDT();
    if (m_recalcFromActual) {
        // Each end has its own fallback: without a hand-over date the agreed start remains, and
        // without a return date the expected return is used.
        if (OutDT().isValid())
            start = OutDT();
        end = InDT().isValid() ? InDT() : ExpectedDT();
    }
    const int days = LendDays(m_priceUnit, start, end);
    const bool wasLoading = m_loading;
    m_loading = true;
    ce_days->SetValue(days);
    // The charged km depend on the number of days as well, so a distance already measured is
    // counted again.
    if (ce_diff_real_km->Value() > 0)
        ce_diff_q_km->SetValue(ChargedKm(int(ce_diff_real_km->Value()), days, int(ce_free_km->Value())));
    m_loading = wasLoading;
    // While a lend is loaded just the days are set; the prices stay as the caller has them.
    if (m_loading)
        return;
    if (chk_No_PriceList->isChecked())
        RecalcLendPrices();
    else
        LoadPriceTypes();
}

void TFA_lend_frm::ApplyTaxCode()
{
    Tdata_mod *dm = Dm();
    // An export type with a flag is exempt: the rate is zero, and the tax code is the exemption
    // that belongs to the type.
    if (!m_exportFlag.isEmpty()) {
        m_taxId = dm->GetVatExemptionTaxId(export_type->KeyValue().toInt(), 10, 1, 0, false);
        m_taxRate = Decimal();
        return;
    }
    int ksh = 0;
    Decimal rate;
    // The tax code and its rate come back through the last two arguments, from the booking code
    // whose presence InitLendWindow has checked.
    Fa()->GetBookingCodeDefaults(dm->GetSysParamInt(QStringLiteral("rent_final_book_id")), ksh, m_taxId, rate);
    m_taxRate = rate;
    // Without a tax code the lend is counted at rate zero, so gross equals net, and the clerk is
    // told about it.
    if (m_taxId <= 0) {
        m_taxId = 0;
        m_taxRate = Decimal();
        Say(2001036, "A jogcímhez nincs ÁFA kód megadva!");
    }
}

void TFA_lend_frm::ApplyManualPriceMode()
{
    const bool manual = chk_No_PriceList->isChecked();
    // Manual prices take nothing from a price list: its captions say so too.
    for (QLabel *label : {l_price_list, l_price_type})
        label->setEnabled(!(chk_No_PriceList->isEnabled() && manual));
    // The box must also be enabled. Once it is switched off by the lend's state, the fees are
    // closed in both modes.
    if (chk_No_PriceList->isEnabled() && manual) {
        const bool wasLoading = m_loading;
        m_loading = true;
        lcb_price_list->SetKeyValue(0);
        lcb_price_type->SetKeyValue(0);
        // The ids go together with the combo boxes, so that nothing is saved or looked up from a
        // list the lend no longer uses.
        m_priceListId = 0;
        m_priceValueId = 0;
        m_loading = wasLoading;
        Soft(lcb_price_list, true);
        Soft(lcb_price_type, true);
        for (TZCurrencyEdit *e : {ce_price, ce_free_km, ce_up_km_price, ce_penale})
            Soft(e, false);
    } else {
        if (chk_No_PriceList->isEnabled()) {
            Soft(lcb_price_list, m_state > 5);
            Soft(lcb_price_type, m_state > 5);
        }
        // With a price list the four fees are shown but not typed, as they belong to the chosen
        // interval.
        for (TZCurrencyEdit *e : {ce_price, ce_free_km, ce_up_km_price, ce_penale})
            Soft(e, true);
    }
}

// Opens the price fields and counts again with the actual period. The flag has to be set before
// CalcLendDays reads it, and it holds until ApplyLendStateRules clears it. Nothing is saved here;
// the callers do that afterwards.
void TFA_lend_frm::ChangePriceClick()
{
    m_recalcFromActual = true;
    chk_No_PriceList->setEnabled(true);
    rbtn_day->setEnabled(true);
    rbtn_fix->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{lcb_price_list, lcb_price_type, ce_days, ce_contract_price_n,
                                                       ce_contract_price_b, ce_discount_N, ce_discount})
        Soft(w, false);
    ApplyManualPriceMode();
    CalcLendDays();
}

// The fee is shown with the decimals of the lend's currency ("250,50" for a fee of 250.5
// in a currency of two decimals), in the home currency's own format there.
void TFA_lend_frm::ShowFeeInCurrency(int currency)
{
    Tdata_mod *dm = Dm();
    if (!dm || currency <= 0 || currency == m_homeCurrencyId) {
        ce_price->SetDecimalPlaces(2);
        ce_price->SetDisplayFormat(TZCurrencyEdit::CurrencyDisplayFormat());
        return;
    }
    const int decimals = dm->GetCurrencyDecimals(currency);
    ce_price->SetDecimalPlaces(decimals);
    ce_price->SetDisplayFormat(decimals > 0 ? QStringLiteral(",0.") + QString(decimals, u'0') : QStringLiteral(",0"));
}

// The fee and the lend's other items follow a change of currency once: the fee by the
// rate's direction setting, the items by one statement on the server.
void TFA_lend_frm::ApplyCurrency()
{
    if (m_loading)
        return;
    const int currency = cdb_currency->KeyValue().toInt();
    Tdata_mod *dm = Dm();
    // An empty box or the same currency converts nothing. Without this test, choosing the same
    // currency twice would convert the amounts twice.
    if (currency <= 0 || currency == m_lastCurrencyId) {
        m_lastCurrencyId = currency > 0 ? currency : m_lastCurrencyId;
        return;
    }
    const double rate = currency == m_homeCurrencyId
                            ? 1.0
                            : dm->GetCurrencyRate(currency, QStringLiteral("N"), false, QDate(), QString());
    // There is no rate for the currency, and the conversion would divide by zero. The box goes
    // back to the previous choice under m_loading, so this method is not called again.
    if (rate == 0) {
        m_loading = true;
        cdb_currency->SetKeyValue(m_lastCurrencyId);
        m_loading = false;
        return;
    }
    TZRpcClientDBQuery update;
    update.SetSession(TFaDataMod::Session());
    if (currency != m_homeCurrencyId) {
        const int decimals = dm->GetCurrencyDecimals(currency);
        // From the home currency the amounts are divided by the rate: an item of 39000 at a rate
        // of 390 becomes 100, rounded to the decimals of the new currency.
        ne_rate->SetValue(rate);
        SetDec(ce_price, Decimal::FromDouble(ConvertToCurrency(Dec(ce_price).ToDouble(), rate)).Rounded(decimals));
        update.SetSql({QStringLiteral("update fa_lend_item set price = round(price / :r, :d), value = round(value / "
                                      ":r, :d), tax_value = round(tax_value / :r, :d) where lend_id = :l")});
        TFaDataMod::SetParam(update, QStringLiteral("d"), decimals);
    } else {
        const double back = m_lastCurrencyId == m_homeCurrencyId
                                ? 1.0
                                : dm->GetCurrencyRate(m_lastCurrencyId, QStringLiteral("N"), false, QDate(), QString());
        // Back in the home currency the rate shown is 1, while the items are multiplied by the
        // rate of the currency being left: 100 at 390 becomes 39000.
        ne_rate->SetValue(1);
        SetDec(ce_price, Decimal::FromDouble(ConvertFromCurrency(Dec(ce_price).ToDouble(), back)).Rounded(0));
        update.SetSql({QStringLiteral("update fa_lend_item set price = round(price * :r, :d), value = round(value * "
                                      ":r, :d), tax_value = round(tax_value * :r, :d) where lend_id = :l")});
        TFaDataMod::SetParam(update, QStringLiteral("d"), Decimals());
    }
    // A lend not saved yet has no items on the server to convert.
    if (m_lendId > 0) {
        TFaDataMod::SetParam(update, QStringLiteral("r"),
                             currency != m_homeCurrencyId
                                 ? rate
                                 : dm->GetCurrencyRate(m_lastCurrencyId, QStringLiteral("N"), false, QDate(), QString()));
        TFaDataMod::SetParam(update, QStringLiteral("l"), m_lendId);
        update.ExecSQL();
    }
    // Moved on just after the conversion has gone through. If the statement fails, the old
    // currency is still remembered.
    m_lastCurrencyId = currency;
    ShowFeeInCurrency(currency);
    SetLendModified();
    if (chk_No_PriceList->isChecked())
        RecalcLendPrices();
}

// --- Saving, reservation, hand-over and return -----------------------------------------

bool TFA_lend_frm::ValidateLend()
{
    // Each check ends through this helper: message, focus, false. The first failure stops the
    // others, so their order is the order in which the clerk is led through the fields.
    const auto refuse = [](int id, const char *text, QWidget *field) {
        Say(id, text);
        Focus(field);
        return false;
    };
    if (m_customerId <= 0)
        return refuse(2001928, "Partner megadása kötelező!", cbe_customer);
    if (!StartDT().isValid())
        return refuse(2001053, "Adja meg a kezdő dátumot!", de_start_date);
    if (!EndDT().isValid())
        return refuse(2001054, "Adja meg a befejező dátumot!", de_end_date);
    // An end equal to the start passes; just an earlier one is refused.
    if (EndDT() < StartDT())
        return refuse(2001400, "A kezdő vagy a befejező dátum hibás!", de_end_date);
    if (cbe_asset_group->KeyValue().toInt() <= 0)
        return refuse(2001055, "Adja meg az eszközcsoportot!", cbe_asset_group);
    TFaDataMod *fa = Fa();
    // A price is demanded here just when the list offers some. If there is none for the group and
    // the days, the lend can still be saved, and CheckBeforeHandOver stops it later.
    if (!chk_No_PriceList->isChecked() && lcb_price_type->KeyValue().toInt() <= 0 && FaHasRow(fa->qry_price_type.get())) {
        Soft(lcb_price_type, false);
        return refuse(2001927, "Adja meg az árat!", lcb_price_type);
    }
    if (cbx_diff_km->isChecked() && ce_diff_q_km->Value() > 0 && ce_diff_p_km->Value() == 0 && m_state > 4) {
        Soft(ce_diff_q_km, false);
        return refuse(2001927, "Adja meg az árat!", ce_diff_p_km);
    }
    // After the return a charged fuel quantity needs a unit price. The fields may be closed by
    // then, so they are opened before the focus goes there.
    if (cbx_fuel_pay->isChecked() && ce_diff_q_fuel->Value() > 0 && ce_diff_p_fuel->Value() == 0 && m_state > 4) {
        Soft(ce_diff_p_fuel, false);
        Soft(lcb_petrolp, false);
        return refuse(2001927, "Adja meg az árat!", ce_diff_p_fuel);
    }
    // Asked and not refused. Cancel is the preselected answer, so pressing Enter does not skip the
    // repair order by accident.
    if (m_workOrderRequired && m_workOrderId <= 0) {
        if (AppMessageDlg(T(2001595, "Figyelem, a munkalap nincs megadva. Folytatja?"), mtConfirmation,
                          TMsgDlgButtons(mbYes) | mbCancel, mbCancel) != mrYes) {
            Focus(cmbe_wkf);
            return false;
        }
    }
    const QDateTime out = OutDT();
    // Before the hand-over its date must not be later than the agreed end, and afterwards not
    // later than the expected return. With a hand-over on the 12th and an agreed end on the 10th,
    // the question below follows. A missing date is not judged here.
    const bool datesWrong = m_state < 4 ? (out.isValid() && out > EndDT())
                                        : (out.isValid() && ExpectedDT().isValid() && ExpectedDT() < out);
    if (datesWrong) {
        // The answer just chooses where the focus goes: Yes to the agreed date, No to the
        // hand-over date. In both cases the check fails, because the clerk still has to correct
        // one of them.
        if (AskYes(T(2204385, "A kiadás dátuma és a visszavétel dátuma nem megfelelő sorrendű. A megállapodás "
                              "szerinti dátumot javítja?")))
            Focus(m_state < 4 ? static_cast<QWidget *>(de_end_date) : de_expected_date);
        else
            Focus(de_date_out);
        return false;
    }
    return true;
}

// Writes the contract, then the lend, then the data of hand-over and return, and reads everything
// back. It checks no fields; the callers run ValidateLend before. The ids of new records go into
// members as soon as they are known, so a second attempt after an error updates the contract
// already made and does not insert another.
bool TFA_lend_frm::SaveLend()
{
    TFaDataMod *fa = Fa();
    // One list serves both insert and update. The driver memo is cut to 2000 characters, since its
    // edit has no limit of its own; the two hidden memos are cut to 1024 further down.
    const TFaParams contract = {{QStringLiteral("pCUS_ID"), m_customerId},
                                {QStringLiteral("pBORROW_TYPE_ID"), FaIdParam(lcb_borrow_type->KeyValue().toInt())},
                                {QStringLiteral("pMEMO"), m_memo->toPlainText()},
                                {QStringLiteral("pMEMO_CONTRACT"), m_contract->toPlainText()},
                                {QStringLiteral("pexport_type"), FaIdParam(export_type->KeyValue().toInt())},
                                {QStringLiteral("pOTHER_COSTCOVER_ID"), FaIdParam(dbcmbCostcover->KeyValue().toInt())},
                                {QStringLiteral("pDRIVER_MEMO"), driver_memo->toPlainText().left(2000)},
                                {QStringLiteral("pCUS_APPROVAL"), e_approval->text()}};
    if (m_contractId > 0) {
        // The server changes a contract only for the holder of its lock: the contract
        // window holds it in mode 1, this window for an existing lend; a new lend opened
        // from elsewhere holds it for the call.
        const bool holdForCall = !m_locked && m_request.mode != 1;
        if (holdForCall && !Dm()->LockRecordGuid(QStringLiteral("FA_CONTRACT"), QString::number(m_contractId),
                                                 FaText(Contract(), "CONTRACT_NUMBER"),
                                                 T(1008380, "A kiválasztott szerződést más szerkeszti.")))
            return false;
        // Gives the lock back when this block is left, also when the update throws.
        const auto unlock = qScopeGuard([&] {
            if (holdForCall)
                Dm()->UnlockRecordGuid(QStringLiteral("FA_CONTRACT"), QString::number(m_contractId), true);
        });
        TFaParams update = contract;
        update.prepend({QStringLiteral("pCONTRACT_ID"), m_contractId});
        fa->RunProc(QStringLiteral("FA_UPDATE_CONTRACT"), update);
    } else {
        const int id = fa->RunProc(QStringLiteral("FA_INSERT_CONTRACT"), contract, {QStringLiteral("pCONTRACT_ID")})
                           .value(QStringLiteral("pCONTRACT_ID"))
                           .toInt();
        // No id means that no contract was made; the clerk is pointed to the setting for the
        // contract prefix.
        if (id <= 0) {
            Dm()->ShowSysParamNotSet(QStringLiteral("rent_contract_prefix"));
            return false;
        }
        m_contractId = id;
    }
    const TLendPrices prices{Dec(ce_counted_n), Dec(ce_counted_b), Dec(ce_contract_price_n),
                             Dec(ce_contract_price_b), Dec(ce_disc_v_n), Dec(ce_disc_v_b)};
    const QDateTime expected = de_expected_date->isVisible() && ExpectedDT().isValid() ? ExpectedDT() : EndDT();
    // The state is sent as it is, since a save does not move the lend; ChangeLendState does that.
    // Tax goes as the difference of gross and net: 12700 and 10000 give 2700, which LoadLend adds
    // up again.
    TFaParams lend = {{QStringLiteral("pASSET_ID"), FaIdParam(AssetKey())},
                      {QStringLiteral("pASSET_GROUP_ID"), FaIdParam(cbe_asset_group->KeyValue().toInt())},
                      {QStringLiteral("pREAL_ASSET_GROUP_ID"), FaIdParam(cbe_real_asset_group->KeyValue().toInt())},
                      {QStringLiteral("pPRICE_VALUE_ID"), FaIdParam(lcb_price_type->KeyValue().toInt())},
                      {QStringLiteral("pPRICE_LIST_ID"), FaIdParam(lcb_price_list->KeyValue().toInt())},
                      {QStringLiteral("pLEND_STATE_ID"), m_state},
                      {QStringLiteral("pSTART_DATE"), StartDT()},
                      {QStringLiteral("pEND_DATE"), EndDT()},
                      {QStringLiteral("pEXPECTED_DATE"), expected},
                      {QStringLiteral("pPRICE"), Dec(ce_price).ToDouble()},
                      {QStringLiteral("pFREE_KM"), int(ce_free_km->Value())},
                      {QStringLiteral("pUP_KM_PRICE"), Dec(ce_up_km_price).ToDouble()},
                      {QStringLiteral("pPENALE"), Dec(ce_penale).ToDouble()},
                      {QStringLiteral("pDISCOUNT"), Dec(ce_discount_N).ToDouble()},
                      {QStringLiteral("pCONTRACT_PRICE"), prices.contractNet.ToDouble()},
                      {QStringLiteral("pCONTRACT_PRICE_VAT"), (prices.contractGross - prices.contractNet).ToDouble()},
                      {QStringLiteral("pCONTRACT_DAYS"), int(ce_days->Value() + 0.5)},
                      {QStringLiteral("pCOUNTED_PRICE"), prices.countedNet.ToDouble()},
                      {QStringLiteral("pCOUNTED_PRICE_VAT"), (prices.countedGross - prices.countedNet).ToDouble()},
                      {QStringLiteral("pDISC_PRICE"), prices.discNet.ToDouble()},
                      {QStringLiteral("pDISC_PRICE_VAT"), (prices.discGross - prices.discNet).ToDouble()},
                      {QStringLiteral("pPRICE_UNIT_ID"), m_priceUnit},
                      {QStringLiteral("pPROJECTGUID"), m_projectGuid},
                      {QStringLiteral("pTAX_RATE"), m_taxRate.ToDouble()},
                      {QStringLiteral("pTAX_ID"), FaIdParam(m_taxId)},
                      {QStringLiteral("pexport_type"), FaIdParam(export_type->KeyValue().toInt())},
                      {QStringLiteral("pCURRENCY_ID"), FaIdParam(cdb_currency->KeyValue().toInt())},
                      {QStringLiteral("pOTHER_COSTCOVER_ID"), FaIdParam(dbcmbCostcover->KeyValue().toInt())},
                      {QStringLiteral("pDISCOUNT_ID"), FaIdParam(m_discountId)},
                      {QStringLiteral("pNO_PRICELIST"), FaFlagParam(chk_No_PriceList->isChecked())},
                      {QStringLiteral("pWKF_ID"), FaIdParam(m_workOrderId)}};
    // An existing lend is found by its own id, a new one is tied to its contract. After the insert
    // m_lendId is set, and the call below can rely on it.
    if (m_lendId > 0) {
        lend.prepend({QStringLiteral("pLEND_ID"), m_lendId});
        fa->RunProc(QStringLiteral("FA_UPDATE_LEND"), lend);
    } else {
        lend.prepend({QStringLiteral("pCONTRACT_ID"), m_contractId});
        m_lendId = fa->RunProc(QStringLiteral("FA_INSERT_LEND"), lend, {QStringLiteral("pLEND_ID")})
                       .value(QStringLiteral("pLEND_ID"))
                       .toInt();
    }
    // A separate call for new and old lends alike. It needs the lend's id and so comes after the
    // insert.
    fa->RunProc(QStringLiteral("FA_UPDATE_LEND_INOUT"),
                {{QStringLiteral("pLEND_ID"), m_lendId},
                 {QStringLiteral("pIN_SITE"), FaIdParam(lcb_in_site->KeyValue().toInt())},
                 {QStringLiteral("pOUT_SITE"), FaIdParam(lcb_out_site->KeyValue().toInt())},
                 {QStringLiteral("pDRIVER_ID"), FaIdParam(m_driverId)},
                 {QStringLiteral("pfuel_in"), qRound(ce_fuel_in->Value())},
                 {QStringLiteral("pfuel_out"), qRound(ce_fuel_out->Value())},
                 {QStringLiteral("pkm_in"), qRound(ce_km_in->Value())},
                 {QStringLiteral("pkm_out"), qRound(ce_km_out->Value())},
                 {QStringLiteral("pplace_in"), e_place_in->text()},
                 {QStringLiteral("pplace_out"), e_place_out->text()},
                 {QStringLiteral("pmemo_in"), mMemoIn->toPlainText().left(1024)},
                 {QStringLiteral("pmemo_out"), mMemoOut->toPlainText().left(1024)},
                 {QStringLiteral("pOUT_DATE"), FaDateParam(OutDT())},
                 {QStringLiteral("pIN_DATE"), FaDateParam(InDT())},
                 {QStringLiteral("pfuel_pay"), FaFlagParam(cbx_fuel_pay->isChecked())},
                 {QStringLiteral("pUPKM_PAY"), FaFlagParam(cbx_diff_km->isChecked())},
                 {QStringLiteral("pUPTIME_PAY"), FaFlagParam(chk_diff_time->isChecked())},
                 {QStringLiteral("pfuel_pay_q"), qRound(ce_diff_q_fuel->Value())},
                 {QStringLiteral("pUPKM_PAY_Q"), qRound(ce_diff_q_km->Value())},
                 {QStringLiteral("pUPTIME_PAY_Q"), Dec(ce_diff_q_time).ToDouble()},
                 {QStringLiteral("pfuel_pay_p"), Dec(ce_diff_p_fuel).ToDouble()},
                 {QStringLiteral("pUPKM_PAY_P"), Dec(ce_diff_p_km).ToDouble()},
                 {QStringLiteral("pUPTIME_PAY_P"), Dec(ce_diff_p_time).ToDouble()}});
    // Read before the refresh, because ApplyLendStateRules clears the flag on the way.
    const bool recalc = m_recalcFromActual;
    RefreshLendWindow();
    if (recalc) {
        m_recalcFromActual = false;
        ApplyLendStateRules();
    }
    m_saved = true;
    btn_save->setEnabled(false);
    return true;
}

bool TFA_lend_frm::AskSaveLend()
{
    // With nothing to save the action goes on without a question.
    if (!btn_save->isEnabled())
        return true;
    if (!AskYes(T(1000690, "Menti a módosításokat?")))
        return false;
    if (ValidateLend())
        SaveLend();
    return true;
}

void TFA_lend_frm::SaveClick()
{
    if (ValidateLend())
        SaveLend();
}

// Reserves the asset in state 1 and takes the reservation back in state 2.
void TFA_lend_frm::ReserveClick()
{
    Tdata_mod *dm = Dm();
    if (m_state == 2) {
        // Either the general right or the right to one's own reservations is enough, the second
        // just when RES_USR is the user signed in.
        const bool own = FaInt(Lend(), "RES_USR") == dm->LoggedUserData().id;
        if (!HasRight(QStringLiteral("rent_jour_reserve_del"), false) &&
            !(own && HasRight(QStringLiteral("rent_jour_reserve_del_onlyown"), false))) {
            dm->ShowNoRightMsg(QStringLiteral("rent_jour_reserve_del"));
            return;
        }
        if (!AskYes(T(2001064, "Törli a foglalást?")))
            return;
        Fa()->ChangeLendState(1);
        m_stateChanged = true;
        RefreshLendWindow();
        return;
    }
    if (!dm->CheckRight(QStringLiteral("rent_jour_reserve")))
        return;
    if (!AskYes(T(2001059, "Lefoglalja az eszközt?")))
        return;
    if (AssetKey() <= 0) {
        Say(2001058, "Adja meg az eszközt!");
        Focus(cbe_asset);
        return;
    }
    // The server reserves what it has stored, so the fields are checked and changes saved before
    // the state is moved.
    if (!ValidateLend() || !AskSaveLend())
        return;
    // A lend never saved has nothing on the server to reserve yet.
    if (m_lendId <= 0 && !SaveLend())
        return;
    // Asked after the save, when the lend's row is up to date, and right before the state changes.
    // The contract's own id is passed along with the asset and the period.
    if (!Fa()->IsAssetFree(FaInt(Lend(), "CONTRACT_ID"), AssetKey(), StartDT(), EndDT(), 1)) {
        Say(2001063, "Az eszköz erre az időszakra foglalt vagy szerződött!");
        return;
    }
    Fa()->ChangeLendState(2);
    m_stateChanged = true;
    RefreshLendWindow();
}

// Hands the asset over. Missing readings are filled in first, then the lend is saved and the
// stored row checked, then its state moves to 4. Each refusal before the change of state leaves
// the lend not handed over, though it may have been saved.
void TFA_lend_frm::OutClick()
{
    Tdata_mod *dm = Dm();
    if (!dm->CheckRight(QStringLiteral("rent_jour_release")) || !ValidateLend())
        return;
    // A lend without a contract is saved at once, because the checks below read its row from the
    // server.
    if (m_contractId <= 0 && !SaveLend())
        return;
    const int asset = AssetKey();
    // Asked just below state 2: a lend reserved or waiting under contract already had its period
    // checked or agreed.
    if (m_state < 2 && !Fa()->IsAssetFree(FaInt(Lend(), "CONTRACT_ID"), asset, StartDT(), EndDT(), 1)) {
        Say(2001063, "Az eszköz erre az időszakra foglalt vagy szerződött!");
        return;
    }
    m_loading = true;
    // An empty or zero reading is taken as not typed. The odometer then comes from the vehicle
    // card and the fuel from the tank capacity, so a car goes out as full.
    if (ce_km_out->text().trimmed().isEmpty() || ce_km_out->Value() == 0)
        ce_km_out->SetValue(FaInt(Lend(), "KM_STATE"));
    if (ce_fuel_out->text().trimmed().isEmpty() || ce_fuel_out->Value() == 0)
        ce_fuel_out->SetValue(ce_car_fuel_out->Value());
    m_loading = false;
    // A car handed over below its card's odometer is asked about, as its return is.
    if (IsCar() && !KmBelowCardAccepted(ce_km_out, false))
        return;
    if (Flag("rent_prefilled_inout_sysdate")) {
        TZRpcClientDBQuery last;
        last.SetSession(TFaDataMod::Session());
        // Takes the newest return of this asset; just the first row is read. If it came back with
        // 40 and the field says 60, the clerk is asked, and Yes puts 40 in before the lend is
        // saved.
        last.SetSql({QStringLiteral("select in_date, fuel_in from fa_lend where fa_asset_id = :a and deleted is null "
                                    "and lend_state_id between 5 and 9 and in_date is not null order by in_date desc")});
        TFaDataMod::SetParam(last, QStringLiteral("a"), asset);
        last.Open();
        if (FaHasRow(&last) && FaInt(&last, "FUEL_IN") != qRound(ce_fuel_out->Value()) &&
            AskYes(FormatB(T(2001485, "Ez az autó \"%s\" időpontban \"%s\" üzemanyagszinttel érkezett vissza. "
                                      "Beállítja ezt az üzemanyagszintet?"),
                           {FaText(&last, "IN_DATE"), FaText(&last, "FUEL_IN")})))
            ce_fuel_out->SetValue(FaInt(&last, "FUEL_IN"));
    }
    // The check reads asset, price and days from the stored row, so the save has to come first.
    if (!SaveLend() || !CheckBeforeHandOver())
        return;
    // A second question to the server, this time without a period: whether the asset is out at
    // this moment, whatever was agreed for later.
    if (!Fa()->IsAssetFree(FaInt(Lend(), "CONTRACT_ID"), FaInt(Lend(), "ASSET_ID"), {}, {}, 2)) {
        Say(2001067, "Az eszköz már ki van adva!");
        return;
    }
    Fa()->ChangeLendState(4);
    m_stateChanged = true;
    // Printed after the change of state, so the sheet is made from a lend already handed over.
    if (chk_print_out->isChecked())
        PrintLendSheet(QStringLiteral("fareleas"), T(2001302, "Kiadás"), "rent_dot_sheet_release");
    ShowCarInfo();
    RefreshLendWindow();
}

void TFA_lend_frm::CalendarClick()
{
    // Before the hand-over the calendar chooses the period and the asset; after it, it
    // shows the lend's actual period.
    const bool choose = m_state < 4;
    QDate start = (choose ? StartDT() : OutDT()).date(), end = (choose ? EndDT() : ExpectedDT()).date();
    int asset = 0;
    // When the calendar just shows the period, the method ends as soon as it is closed, whatever
    // was clicked.
    if (!ChooseFromCalendar(start, end, cbe_real_asset_group->KeyValue().toInt(), choose, asset, this) || !choose)
        return;
    m_loading = true;
    // The calendar gives days. The hours already entered are kept and joined to the new dates, and
    // the expected return moves with the end.
    Split(QDateTime(start, dp_start_time->time()), de_start_date, dp_start_time);
    Split(QDateTime(end, dp_end_time->time()), de_end_date, dp_end_time);
    Split(QDateTime(end, dp_end_time->time()), de_expected_date, dp_expected_time);
    if (!Flag("rent_prefilled_inout_sysdate"))
        Split(StartDT(), de_date_out, dp_out_time);
    // No asset chosen leaves the current one; just the period changes.
    if (asset > 0)
        SetAssetKey(asset);
    m_loading = false;
    // The days come first, then the asset, which may bring another group, and the price types are
    // looked up with both in place.
    CalcLendDays();
    ShowLendAsset(false);
    LoadPriceTypes();
    SetLendModified();
}

void TFA_lend_frm::ShowContractAttachments()
{
    const QString number = m_contractId > 0 && FaHasRow(Contract()) ? FaText(Contract(), "CONTRACT_NUMBER") : QString();
    if (m_contractId > 0) {
        ShowAttachmentsOf(attachment_frame, TAttachmentOwner::RentalContract, m_contractId, number);
        return;
    }
    // Nothing is attached to a lend that has no contract yet.
    attachment_frame->CloseList();
}

void TFA_lend_frm::PrintLendSheet(const QString &code, const QString &title, const char *sheetFlag)
{
    // The lend has changed its state already: a sheet that cannot be made is reported and
    // the window goes on.
    try {
        PrintFaLendContractTemplate(m_contractId, 1, m_lendId, code, title, Flag(sheetFlag) ? 1 : 0);
    } catch (const Exception &e) {
        ShowFaWriteError(this, e);
    }
}

// Asset, price and days are tested on the stored row, the date and the odometer in the controls.
// SaveLend has just run, so both agree.
bool TFA_lend_frm::CheckBeforeHandOver()
{
    TZRpcClientDBQuery *l = Lend();
    if (FaInt(l, "ASSET_ID") <= 0) {
        Say(2001210, "Nincs eszköz kiválasztva!");
        return false;
    }
    if (FaInt(l, "PRICE_VALUE_ID") <= 0 && FaText(l, "NO_PRICELIST") != u"y") {
        Say(2001208, "Nincs ár kiválasztva!");
        return false;
    }
    if (FaInt(l, "CONTRACT_DAYS") == 0) {
        Say(2001990, "Nincsen intervallum megadva (napok) !");
        return false;
    }
    if (!OutDT().isValid()) {
        Say(2001207, "Nincs dátum kiválasztva!");
        if (de_date_out->isEnabled() && !de_date_out->property("SoftDisabled").toBool()) {
            // Proposes the server's time and still stops, so the clerk sees the date before
            // pressing the button again.
            Split(Dm()->GetServerDateTime(), de_date_out, dp_out_time);
            Focus(de_date_out);
            return false;
        }
    }
    // An odometer reading is demanded for a car, unless the setting waives it. Other assets have
    // none.
    if (ce_km_out->Value() > 0 || !IsCar() || Flag("rent_contract_copy_no_details"))
        return true;
    Say(2001102, "Nincs km megadva!");
    Focus(ce_km_out);
    return false;
}

void TFA_lend_frm::OutDelClick()
{
    if (!Dm()->CheckRight(QStringLiteral("rent_jour_release_del")))
        return;
    if (Flag("rent_prefilled_inout_sysdate")) {
        // With this setting the actual dates are filled in anew at the next hand-over, so both are
        // emptied before the save.
        Split({}, de_date_out, dp_out_time);
        Split({}, de_date_in, dp_in_time);
    }
    if (!ValidateLend() || !SaveLend())
        return;
    // A lend of kind K goes back to waiting for its hand-over, any other to state 1. A reservation
    // it had before is not restored.
    Fa()->ChangeLendState(m_kind == u"K" ? 3 : 1);
    m_stateChanged = true;
    RefreshLendWindow();
}

bool TFA_lend_frm::CheckBeforeReturn()
{
    if (!InDT().isValid()) {
        Say(2001207, "Nincs dátum kiválasztva!");
        // As at the hand-over, the server's time is proposed in an open field, and the return
        // waits for a second click.
        if (de_date_in->isEnabled() && !de_date_in->property("SoftDisabled").toBool()) {
            Split(Dm()->GetServerDateTime(), de_date_in, dp_in_time);
            Focus(de_date_in);
        }
        return false;
    }
    // Assets other than cars have no odometer to check, and the setting spares lends of kind K
    // from it.
    if (!IsCar() || (Flag("rent_contract_copy_no_details") && m_kind == u"K"))
        return true;
    if (ce_km_in->Value() == 0) {
        Say(2001102, "Nincs km megadva!");
        Focus(ce_km_in);
        return false;
    }
    if (ce_km_in->Value() < ce_km_out->Value()) {
        Say(2002356, "A visszavélelkori kilométer álás nem lehet kissebb mint a kiadáskor volt!");
        Focus(ce_km_in);
        return false;
    }
    // Km beyond the free ones were counted but are not going to be charged. That may be intended,
    // so it is asked, and No stops the return.
    if (ce_free_km->Value() > 0 && !cbx_diff_km->isChecked() && ce_diff_q_km->Value() > 0)
        return AskYes(T(2060364, "Van megadva szabad kilométer, de nem számlázza a túllépett kilométereket. "
                                 "Folytatya a viszavételt ? "));
    return true;
}

// Takes the asset back: checks, an offer to recalculate for an early or late return, the save,
// then state 5.
void TFA_lend_frm::InClick()
{
    if (!Dm()->CheckRight(QStringLiteral("rent_jour_receive")) || !CheckBeforeReturn() || !ValidateLend())
        return;
    // The reference is the return stored on the server, not a date edited since; without one the
    // agreed end is used.
    const QDateTime expected = FaDateTime(Lend(), "EXPECTED_DATE");
    const QDateTime reference = expected.isValid() ? expected : FaDateTime(Lend(), "END_DATE");
    const QDateTime returned = InDT();
    const Decimal tolerance = Decimal::FromDouble(Dm()->GetSysParamFloat(QStringLiteral("rent_allowed_difference")));
    if (!ReturnOnTime(reference, returned, tolerance)) {
        // The setting recalculates without asking. Otherwise there are two questions: Yes to the
        // first recalculates, No asks whether to go on at the old price, and No again stops the
        // return before anything is saved.
        if (Flag("rent_recalc_alltime")) {
            ChangePriceClick();
        } else {
            const TLateness late = ReturnLateness(reference, returned);
            const QString text = QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n\n%8")
                                     .arg(T(2001043, "Eltérés:"))
                                     .arg(late.days)
                                     .arg(T(2001044, "nap"))
                                     .arg(late.hours)
                                     .arg(T(2001045, "óra"))
                                     .arg(late.minutes)
                                     .arg(T(2001046, "perc"), T(2001047, "Újraszámolja az árat?"));
            if (AskYes(text))
                ChangePriceClick();
            else if (!AskYes(T(2001048, "Folytatja?")))
                return;
        }
    }
    // Saved before the change of state, so that the server has date, readings and any new price
    // when the lend becomes returned.
    if (!SaveLend())
        return;
    Fa()->ChangeLendState(5);
    m_stateChanged = true;
    if (chk_print_in->isChecked())
        PrintLendSheet(QStringLiteral("fareciv"), T(2001301, "Visszavétel"), "rent_dot_sheet_receive");
    ShowCarInfo();
    RefreshLendWindow();
}

void TFA_lend_frm::InDelClick()
{
    if (!Dm()->CheckRight(QStringLiteral("rent_jour_receive_del")))
        return;
    if (Flag("rent_prefilled_inout_sysdate")) {
        Split({}, de_date_in, dp_in_time);
        // With the return date empty, CalcLendDays counts up to the expected return again, so the
        // price no longer rests on the return just taken back.
        ChangePriceClick();
    }
    if (!ValidateLend() || !SaveLend())
        return;
    Fa()->ChangeLendState(4);
    m_stateChanged = true;
    RefreshLendWindow();
}

// Works out what a return costs beyond the rental: for time, km and fuel a measured difference, a
// charged quantity, a unit price and an amount. The sender is the control just changed, null on a
// refresh; a charged quantity follows its measurement just when that measurement was the sender,
// so one typed by hand stays. Callers hold m_loading.
void TFA_lend_frm::CalcReturnSettlement(QWidget *sender)
{
    const bool saved = m_lendId > 0;
    // Closed first; the boxes further down open what may be typed in state 4.
    if (!saved || m_state != 4)
        for (QWidget *w : std::initializer_list<QWidget *>{ce_diff_q_time, ce_diff_q_km, ce_diff_q_fuel,
                                                           ce_diff_p_fuel, lcb_petrolp})
            Soft(w, true);
    if (saved && m_state > 3) {
        // A unit price of zero is taken as missing and filled from the lend: the penalty for time,
        // the extra km price for km. A price above zero is kept.
        if (ce_diff_p_time->Value() == 0)
            SetDec(ce_diff_p_time, FaDecimal(Lend(), "PENALE"));
        if (ce_diff_p_km->Value() == 0)
            SetDec(ce_diff_p_km, FaDecimal(Lend(), "UP_KM_PRICE"));
        const Decimal realTime =
            OverTimeDays(FaDateTime(Lend(), "START_DATE"), FaDateTime(Lend(), "END_DATE"), OutDT(), InDT());
        SetDec(ce_diff_real_time, realTime.Rounded(2));
        // Out minus in: 50 handed out and 30 returned leave 20 missing. More fuel coming back
        // gives a negative number.
        ce_diff_real_fuel->SetValue(ce_fuel_out->Value() - ce_fuel_in->Value());
        // Before the return km is typed there is no difference to show.
        ce_diff_real_km->SetValue(OutDT().isValid() && InDT().isValid() && ce_km_in->Value() > 0
                                      ? ce_km_in->Value() - ce_km_out->Value()
                                      : 0);
        // A new date or time carries the measured time over to the charged one. Fuel and km below
        // work the same way, km by way of ChargedKm.
        if (sender == de_date_out || sender == dp_out_time || sender == de_date_in || sender == dp_in_time)
            SetDec(ce_diff_q_time, realTime.Rounded(2));
        if (sender == ce_fuel_out || sender == ce_fuel_in)
            ce_diff_q_fuel->SetValue(ce_diff_real_fuel->Value());
        if (sender == ce_km_out || sender == ce_km_in)
            ce_diff_q_km->SetValue(ChargedKm(int(ce_diff_real_km->Value()), int(ce_days->Value() + 0.5),
                                             int(ce_free_km->Value())));
        // Staying within the free km must not turn into a credit.
        if (ce_diff_q_km->Value() < 0)
            ce_diff_q_km->SetValue(0);
        if (chk_diff_time->isChecked()) {
            if (m_state == 4)
                Soft(ce_diff_q_time, false);
            // A zero is replaced by the measured time, except when it is being typed at this
            // moment; otherwise the field could not be cleared to enter another number.
            if (ce_diff_q_time->Value() == 0 && sender != ce_diff_q_time)
                SetDec(ce_diff_q_time, realTime.Rounded(2));
        } else {
            Soft(ce_diff_q_time, true);
        }
        Soft(ce_diff_q_km, !(cbx_diff_km->isChecked() && m_state == 4));
        if (cbx_fuel_pay->isChecked()) {
            if (m_state == 4) {
                Soft(ce_diff_q_fuel, false);
                Soft(ce_diff_p_fuel, false);
                Soft(lcb_petrolp, false);
            }
            if (ce_diff_q_fuel->Value() == 0 && sender != ce_diff_q_fuel)
                ce_diff_q_fuel->SetValue(ce_diff_real_fuel->Value());
        } else {
            Soft(ce_diff_q_fuel, true);
            Soft(ce_diff_p_fuel, true);
            Soft(lcb_petrolp, true);
        }
        // Quantity times unit price, rounded to the home currency: 1.5 days at 5000 make 7500.
        SetDec(ce_diff_topay_time, (Dec(ce_diff_q_time) * Dec(ce_diff_p_time)).Rounded(Decimals()));
        SetDec(ce_diff_topay_fuel, (Dec(ce_diff_q_fuel) * Dec(ce_diff_p_fuel)).Rounded(Decimals()));
        SetDec(ce_diff_topay_km, (Dec(ce_diff_q_km) * Dec(ce_diff_p_km)).Rounded(Decimals()));
    } else {
        // Before the hand-over there is nothing to settle. The boxes of a saved lend are cleared,
        // while a new one keeps the defaults that the settings or the price list have given it.
        for (QCheckBox *box : {chk_diff_time, cbx_diff_km, cbx_fuel_pay})
            if (saved)
                box->setChecked(false);
        for (TZCurrencyEdit *e : {ce_diff_real_time, ce_diff_q_time, ce_diff_p_time, ce_diff_topay_time,
                                  ce_diff_real_km, ce_diff_q_km, ce_diff_p_km, ce_diff_topay_km, ce_diff_real_fuel,
                                  ce_diff_q_fuel, ce_diff_p_fuel, ce_diff_topay_fuel})
            e->SetValue(0);
        lcb_petrolp->SetKeyValue(0);
    }
}

// Shows pairs of name and value in a small modal window and returns when it is closed. The owner
// serves as its parent and may be any widget of the caller.
void ShowNameValueDialog(const QString &caption, const QStringList &names, const QStringList &values, int height,
                         int width, int iconKind, QWidget *owner)
{
    // The lists are paired by position, so lengths that differ are an error of the caller and are
    // reported before anything is shown.
    if (names.size() != values.size())
        throw Exception(QStringLiteral("The length of the columns doesn't match."));
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("NameValueDialog"));
    dialog.setWindowTitle(caption);
    dialog.resize(width, height);
    auto *list = new QTreeWidget(&dialog);
    list->setObjectName(QStringLiteral("list"));
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnWidth(0, 150);
    list->setColumnWidth(1, 100);
    for (int i = 0; i < names.size(); ++i)
        list->addTopLevelItem(new QTreeWidgetItem({names.at(i), values.at(i)}));
    auto *ok = new QPushButton(GetLangText(-30288, QStringLiteral("&Bezárás")), &dialog);
    ok->setObjectName(QStringLiteral("btn_ok"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto *row = new QHBoxLayout;
    // Kind 4 stands for no icon. 0 to 3 choose from the array in its order, and any other number
    // falls back to the warning.
    if (iconKind != 4) {
        const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                                QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion};
        auto *icon = new QLabel(&dialog);
        icon->setPixmap(dialog.style()
                            ->standardIcon(iconKind >= 0 && iconKind < 4 ? icons[iconKind] : icons[0])
                            .pixmap(32, 32));
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    row->addWidget(list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(row, 1);
    layout->addLayout(buttons);
    QApplication::beep();
    dialog.exec();
}

void TFA_lend_frm::ShowCarInfo()
{
    TZRpcClientDBQuery *car = Fa()->qry_selectedCar.get();
    // Read again, so that the figures are those after the hand-over or return just made. The
    // pointer above names the module's query, not its rows, and therefore sees the new data.
    Fa()->OpenSelectedAsset(AssetKey());
    if (!FaHasRow(car))
        return;
    // Names and values have to stay in the same order and number; an entry added to one list needs
    // its partner in the other.
    const QStringList names = {T(1001052, "Rendszám"),
                               T(2205995, "Műszaki érvényesség"),
                               T(1012051, "Következő szerviz (km)"),
                               T(1005638, "Következő szerviz dátuma"),
                               T(2204956, "Szervizintervallum (km)"),
                               T(2204957, "Szervizintervallum (év)"),
                               T(2001788, "Következő kölcsönzés")};
    const QString dateFormat = QStringLiteral("yyyy.MM.dd");
    const QStringList values = {FaText(car, "LIC_PLATE_NUM"),
                                FaDateTime(car, "CAR_VALID").date().toString(dateFormat),
                                FaText(car, "NEXT_REVISION_KM"),
                                FaDateTime(car, "NEXT_REVISION_DATE").date().toString(dateFormat),
                                FaText(car, "SERVICE_TIME"),
                                FaText(car, "SERVICE_TIME_YEAR"),
                                FaDateTime(car, "NEXT_LEND").toString(QStringLiteral("yyyy.MM.dd HH:mm"))};
    // Kind 2 is the information icon.
    ShowNameValueDialog(T(1005416, "Gépjármű adatok"), names, values, 240, 360, 2, this);
}

bool ShowLend(TLendRequest &request)
{
    if (!EnsureFaDataMod())
        return false;
    // The window lives for this call, and its destructor gives back the contract's lock when the
    // function returns.
    TFA_lend_frm window(request.owner);
    if (!window.InitLendWindow(request))
        return false;
    window.exec();
    // A lend saved for the first time got its ids in the window. The caller finds them in the
    // request, even when it was opened without any.
    request.contractId = window.ContractId();
    request.lendId = window.LendId();
    return window.Changed();
}

bool TFA_lend_frm::KmBelowCardAccepted(TZCurrencyEdit *km, bool onLeaving)
{
    const int state = FaInt(Lend(), "KM_STATE");
    // Zero counts as not typed yet and passes, and so does a reading equal to the card. With 45200
    // on the card, 45200 is accepted and 45000 is asked about.
    if (km->Value() <= 0 || km->Value() >= state)
        return true;
    // Leaving the field asks once for a reading: leaving it again unchanged asks no more.
    double &asked = km == ce_km_in ? m_kmInAsked : m_kmOutAsked;
    // The answer is remembered for the hand-over and the return reading separately. OutClick
    // passes false for onLeaving and so asks again at the hand-over itself, even if the same value
    // was confirmed before.
    if (onLeaving && asked == km->Value())
        return true;
    // Remembered before the answer is known, so after a No the same reading is not asked about
    // again on leaving the field.
    asked = km->Value();
    if (AskYes(FormatB(T(2003108, "A megadott %s km kisebb, mint a jármű kartonján szereplő %s km. Biztosan "
                                  "folytatja?"),
                       {km->text(), QString::number(state)})))
        return true;
    Focus(km);
    return false;
}

} // namespace qiro::fleet
