/*
 * Shows one part's sale prices in order of their start and lets the user add, change or delete
 * them through server procedures. Refresh reopens the query for the part in m_args and focuses the
 * last row; showRow then copies the focused row into the editors and sets m_currentId. The new and
 * modify buttons set m_mode and setEditing swaps the browsing buttons for the edit panel, until
 * b_okClick saves or b_cancelClick drops the input. While m_loading is set, the change handlers
 * ignore values that the code itself puts into the controls.
 */
#include "parts/masterdata/sellprices.h"
#include "base/clock.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "parts/common/partsservices.h"
#include "parts/core/articleprices.h"
#include "parts/masterdata/margins.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace qiro::masterdata;

namespace qiro::parts {

// Rounds the margin price to the given number of decimals. When MarginSalePrice yields no price,
// the empty result is passed on, so callers can tell "no proposal" from a price of 0.
std::optional<double> ProposedSalePrice(double purchasePrice, double marginPercent, int decimals)
{
    const std::optional<double> price = MarginSalePrice(purchasePrice, marginPercent);
    if (!price)
        return std::nullopt;
    return Tdata_mod::RoundDecimals(decimals, *price);
}

// A price can be changed only before it starts and while it has no end. With now at 5 May 10:00, a
// start on 6 May without an end gives true; a start at 09:00 on 5 May, or any valid end, gives
// false. An invalid start, as from an empty list, also gives false.
bool SalePriceChangeable(const QDateTime &validFrom, const QDateTime &validTo, const QDateTime &now)
{
    return validFrom.isValid() && validFrom > now && !validTo.isValid();
}

// A start on today's date goes out as null whatever its time, later dates with their time. With
// today 5 May, 5 May 18:00 becomes null and 6 May 08:00 stays as it is.
QVariant SalePriceStartParam(const QDateTime &start, const QDate &today)
{
    return start.date() == today ? QVariant() : QVariant(start);
}

} // namespace qiro::parts

namespace {

QString sepText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Starts are compared with the server's time, so a wrong workstation clock does not decide what
// may be changed. The program's own clock serves only when there is no data module.
QDateTime sepServerNow()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetServerDateTime() : qiro::ClockNow();
}

QDoubleSpinBox *sepAmount(QWidget *parent, const char *name)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setDecimals(2);
    // QDoubleSpinBox ends at 99.99 by default and setValue clamps to the range, so larger prices
    // would be cut without this.
    spin->setRange(-1e12, 1e12);
    spin->setGroupSeparatorShown(true);
    return spin;
}

} // namespace

Tsellprice_frm::Tsellprice_frm(const TSellPricesArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("sellprice_frm"));
    setWindowTitle(sepText(1002178, "Sale prices"));
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm) {
        // Factor from the normal price to the rush order price; the ne_sell_price handler applies
        // it only when it is above 0.
        m_rushMultiplier = dm->GetSysParamFloat(QStringLiteral("rush_order_multiplayer"));
        m_decimals = dm->DefaultCurrencyData().currency_decimal;
    }

    m_list = std::make_unique<TZRpcClientDBQuery>();
    m_list->SetOwner(this);
    m_list->SetSession(RegisterSession());
    // The order by valid_from matters beyond display: Refresh and b_newClick take the last row as
    // the price with the latest start. In the user subquery rownum = 1 keeps the result to one
    // row, since several cus_link records for one user would make the statement fail. langid and
    // partid are set in Refresh before each opening.
    m_list->SetSql({
        QStringLiteral("select p.sell_price_id, p.valid_from, p.valid_to, p.sell_price, p.sell_price_1,"),
        QStringLiteral("       p.pricemod_type_id, p.margin_id,"),
        QStringLiteral("       paramsname('PRICEMOD_TYPE', :langid, p.pricemod_type_id) pricemod,"),
        QStringLiteral("       case when p.margin_id > 0 then"),
        QStringLiteral("            trim(GET_MARGIN_DESCRIPTION(p.margin_id, :langid, null) || ' ') || '%' end margin,"),
        QStringLiteral("       (select l.cus_link_name from cus_link l where l.usr_id = p.chg_user and rownum = 1)"),
        QStringLiteral("         cus_link_name"),
        QStringLiteral("  from sell_price p"),
        QStringLiteral(" where p.art_id = :partid"),
        // Prices loaded from a price list show once they hold.
        QStringLiteral("   and (p.pricemod_type_id is null or p.pricemod_type_id <> 2 or p.valid_from <= sysdate)"),
        QStringLiteral(" order by p.valid_from"),
    });
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(sepText(1002162, "Cikk"), this));
    ce_article = new QLineEdit(this);
    ce_article->setObjectName(QStringLiteral("ce_article"));
    ce_article->setText(m_args.artText);
    ce_article->installEventFilter(this);
    auto *pick = new QToolButton(this);
    // eventFilter finds the button by this object name, so the two must stay the same.
    pick->setObjectName(QStringLiteral("ce_articleButton"));
    pick->setText(QStringLiteral("..."));
    top->addWidget(ce_article, 1);
    top->addWidget(pick);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    const QString money = QStringLiteral(",##0.00;-,##0.00");
    tv = CreateRegisterView(
        grid,
        {{.field = QStringLiteral("VALID_FROM"), .textId = 1002175, .caption = QStringLiteral("VALID_FROM"),
          .sorted = true},
         {.field = QStringLiteral("VALID_TO"), .textId = 1002176, .caption = QStringLiteral("VALID_TO")},
         {.field = QStringLiteral("SELL_PRICE"), .textId = 1002177, .caption = QStringLiteral("SELL_PRICE"),
          .displayFormat = money},
         {.field = QStringLiteral("SELL_PRICE_1"), .textId = 1012540,
          .caption = QStringLiteral("Gyors rendelés eladási ár"), .displayFormat = money},
         {.field = QStringLiteral("MARGIN"), .textId = 1010431, .caption = QStringLiteral("MARGIN")},
         {.field = QStringLiteral("PRICEMOD"), .textId = 1003447, .caption = QStringLiteral("pricemod")},
         {.field = QStringLiteral("CUS_LINK_NAME"), .textId = 1005691, .caption = QStringLiteral("Módosította")}},
        m_source.get());
    // Refresh and b_newClick move the focus under m_loading and call showRow themselves
    // afterwards, so the row is not shown twice.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!m_loading)
            showRow();
    });

    pnl_edit = new QWidget(this);
    pnl_edit->setObjectName(QStringLiteral("pnl_edit"));
    auto *edit = new QGridLayout(pnl_edit);
    de_valid_from = new QDateTimeEdit(pnl_edit);
    de_valid_from->setObjectName(QStringLiteral("de_valid_from"));
    de_valid_from->setCalendarPopup(true);
    ne_sell_price = sepAmount(pnl_edit, "ne_sell_price");
    ne_sell_price_1 = sepAmount(pnl_edit, "ne_sell_price_1");
    ne_purchase = sepAmount(pnl_edit, "ne_purchase");
    // Only the display is rounded to whole units: 1234.56 shows as 1235, while the proposals
    // calculate with m_args.purchasePrice, still 1234.56.
    ne_purchase->setDecimals(0);
    ne_purchase->setReadOnly(true);
    ne_purchase->setValue(m_args.purchasePrice);
    dbc_margin = new QComboBox(pnl_edit);
    dbc_margin->setObjectName(QStringLiteral("dbc_margin"));
    // For the Insert key, which opens the margin chooser from eventFilter.
    dbc_margin->installEventFilter(this);
    l_sell_price_1 = new QLabel(sepText(1012540, "Gyors rendelés eladási ár"), pnl_edit);
    l_purchase = new QLabel(sepText(1010526, "&Beszerzési ár"), pnl_edit);
    l_purchase->setBuddy(ne_purchase);
    edit->addWidget(new QLabel(sepText(1002172, "Érvényesség kezdete"), pnl_edit), 0, 0);
    edit->addWidget(de_valid_from, 0, 1);
    edit->addWidget(new QLabel(sepText(1002173, "Eladási ár"), pnl_edit), 1, 0);
    edit->addWidget(ne_sell_price, 1, 1);
    edit->addWidget(new QLabel(sepText(1002245, "Árréscsoport kód"), pnl_edit), 2, 0);
    edit->addWidget(dbc_margin, 2, 1);
    edit->addWidget(l_sell_price_1, 3, 0);
    edit->addWidget(ne_sell_price_1, 3, 1);
    edit->addWidget(l_purchase, 4, 0);
    edit->addWidget(ne_purchase, 4, 1);

    b_new = NamedButton<TZButton>(this, "b_new", 1000032, "New");
    b_mod = NamedButton<TZButton>(this, "b_mod", 1000033, "Modify");
    b_del = NamedButton<TZButton>(this, "b_del", 1000034, "Delete");
    b_list = NamedButton<TZButton>(this, "b_list", 1000934, "&Listáz");
    b_close = NamedButton<TZButton>(this, "b_close", 1000037, "Close");
    b_ok = NamedButton<TZButton>(this, "b_ok", 1000035, "Ok");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000036, "Cancel");
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_new, b_mod, b_del, b_list})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (TZButton *b : {b_ok, b_cancel, b_close})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addWidget(pnl_edit);
    layout->addLayout(buttons);

    // Without this setting the rush price is hidden in both the panel and the list. The hidden
    // field still holds the row's value, and b_okClick sends it with the rest.
    const bool rushShown = dm && dm->GetSysParamInt(QStringLiteral("default_sup_order_type")) > 0;
    l_sell_price_1->setVisible(rushShown);
    ne_sell_price_1->setVisible(rushShown);
    if (TZcxGridDBColumn *rush = tv->ColumnByFieldName(QStringLiteral("SELL_PRICE_1")))
        rush->SetVisible(rushShown);
    l_purchase->setVisible(m_args.purchasePrice > 0);
    ne_purchase->setVisible(m_args.purchasePrice > 0);
    // Filled before the handlers are connected, so building the list cannot set off a price
    // proposal.
    loadMargins();
    setEditing(false);

    connect(pick, &QToolButton::clicked, this, [this] {
        TArticleIntoEdit request;
        request.owner = this;
        request.edit = ce_article;
        request.articleId = m_args.artId;
        // Keeps the textEdited handler from forgetting the part while the picker works on the
        // field. It is reset before the result is looked at, so a cancelled choice leaves the
        // window working with the part it had.
        m_loading = true;
        const bool picked = TPartsServices::PickArticleIntoEdit(request) && request.articleId > 0;
        m_loading = false;
        if (!picked)
            return;
        m_args.artId = request.articleId;
        b_new->setEnabled(canChangePrices() && m_args.newAllowed);
        Refresh();
    });
    // Typing forgets the part.
    connect(ce_article, &QLineEdit::textEdited, this, [this] {
        // Once the part is forgotten, further keystrokes have nothing to clear and do not refresh
        // again. With artId 0 Refresh returns before it moves the focus to the grid, so the user
        // can go on typing.
        if (m_loading || m_args.artId <= 0)
            return;
        m_args.artId = 0;
        b_new->setEnabled(false);
        Refresh();
    });
    connect(ne_sell_price, &QDoubleSpinBox::valueChanged, this, [this](double price) {
        // The rush price follows a typed price: with a multiplier of 1.2, entering 1000 sets 1200.
        // The m_loading test keeps showRow from replacing a stored rush price by a calculated one.
        if (!m_loading && ne_sell_price_1->isVisible() && m_rushMultiplier > 0)
            ne_sell_price_1->setValue(price * m_rushMultiplier);
    });
    connect(dbc_margin, &QComboBox::currentIndexChanged, this, [this] {
        const int margin = dbc_margin->currentData().toInt();
        // Choosing a margin fills in the price only while it is still 0, so a price already
        // entered is not overwritten.
        if (m_loading || margin <= 0 || ne_sell_price->value() != 0)
            return;
        if (const auto price = qiro::parts::ProposedSalePrice(m_args.purchasePrice, marginValue(margin), m_decimals))
            ne_sell_price->setValue(*price);
    });
    connect(b_new, &QPushButton::clicked, this, &Tsellprice_frm::b_newClick);
    connect(b_mod, &QPushButton::clicked, this, &Tsellprice_frm::b_modClick);
    connect(b_del, &QPushButton::clicked, this, &Tsellprice_frm::b_delClick);
    connect(b_ok, &QPushButton::clicked, this, &Tsellprice_frm::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &Tsellprice_frm::b_cancelClick);
    connect(b_list, &QPushButton::clicked, this, [this] { ShowRegisterList(this, tv); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    OnShowModal = [this](QObject *) { FormShow(); };
    resize(720, 480);
    FinishCreate();
}

Tsellprice_frm::~Tsellprice_frm() = default;

// Needs a known part as well as the right; whether the caller allows new prices is tested
// separately through newAllowed.
bool Tsellprice_frm::canChangePrices() const
{
    return m_args.artId > 0 && HasRight(QStringLiteral("part_price_mod"), false);
}

void Tsellprice_frm::loadMargins()
{
    // The margin groups with their total margin (the proposals need it).
    dbc_margin->clear();
    // The empty entry with id 0 stands for "no margin" and must stay at index 0: lookups that find
    // nothing fall back to that index. It is there even when the query fails.
    dbc_margin->addItem(QString(), 0);
    try {
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select m.margin_id id, nvl(paramsname('MARGIN', :langid, m.margin_id), "
                                "m.description) name, m.margin_value from margin m where m.deleted is null "
                                "order by 2"),
                 {{QStringLiteral("langid"), RegisterLanguageId()}})) {
            dbc_margin->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("ID")).toInt());
            // addItem keeps the id in Qt::UserRole, so the percentage goes into the next role,
            // where marginValue reads it.
            dbc_margin->setItemData(dbc_margin->count() - 1, row.value(QStringLiteral("MARGIN_VALUE")), Qt::UserRole + 1);
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// An unknown id and the empty entry both give 0, so a proposal without a margin group is made with
// 0 percent.
double Tsellprice_frm::marginValue(int marginId) const
{
    const int at = dbc_margin->findData(marginId);
    return at < 0 ? 0 : dbc_margin->itemData(at, Qt::UserRole + 1).toDouble();
}

// Opened without a part, the window waits for one to be typed or picked and loads nothing. Opened
// with a part, it locks the field and loads the prices.
void Tsellprice_frm::FormShow()
{
    b_new->setEnabled(m_args.newAllowed && canChangePrices());
    if (m_args.artId <= 0) {
        ce_article->setReadOnly(false);
        ce_article->setFocus();
        return;
    }
    // Read-only also keeps eventFilter from opening the picker when the field loses focus.
    ce_article->setReadOnly(true);
    Refresh();
    // A part whose only price is 0 is priced at once.
    if (m_list->Active() && m_list->RecordCount() == 1 && rowValue("SELL_PRICE").toDouble() == 0 &&
        m_args.modifyAllowed && HasRight(QStringLiteral("part_price_mod"), false))
        b_modClick();
}

// Reads a field of the focused row. A closed or empty list or an unknown field gives an invalid
// QVariant, which converts to 0 or an invalid date; showRow relies on this to clear the amounts
// and m_currentId when there is no price.
QVariant Tsellprice_frm::rowValue(const char *field) const
{
    const TField *f = m_list->Active() ? m_list->FindField(QLatin1String(field)) : nullptr;
    // The view's row index is translated to a record position, as the two need not match. No
    // focused row (-1) counts as the first.
    const int position = tv->RowPosition(std::max(0, tv->FocusedRowIndex()));
    return f && position >= 0 && m_list->RecordCount() > 0 ? m_list->ValueAt(position, f) : QVariant();
}

void Tsellprice_frm::Refresh()
{
    b_mod->setEnabled(false);
    m_list->Close();
    // Without a part the list stays closed, and showRow empties the amounts and disables modify
    // and delete.
    if (m_args.artId <= 0) {
        showRow();
        return;
    }
    SetRegisterParam(*m_list, QStringLiteral("langid"), RegisterLanguageId());
    SetRegisterParam(*m_list, QStringLiteral("partid"), m_args.artId);
    m_loading = true;
    try {
        m_list->Open();
    } catch (const std::exception &e) {
        // The flag has to be cleared on this way out too, or the handlers would stay silent for
        // the rest of the window's life.
        m_loading = false;
        ShowRegisterError(this, e);
        return;
    }
    // The last row has the latest start, so the newest price is the one offered first.
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(tv->RowCount() - 1);
    m_loading = false;
    showRow();
    tv->setFocus();
}

void Tsellprice_frm::showRow()
{
    // Otherwise filling the fields would run the handlers that derive the rush price and propose a
    // price from the margin.
    m_loading = true;
    de_valid_from->setDateTime(rowValue("VALID_FROM").toDateTime());
    ne_sell_price->setValue(rowValue("SELL_PRICE").toDouble());
    ne_sell_price_1->setValue(rowValue("SELL_PRICE_1").toDouble());
    int margin = rowValue("MARGIN_ID").toInt();
    // Without a margin of its own the row shows the supplier reference's margin.
    if (margin <= 0 && m_args.defSupplierId > 0 && m_args.artId > 0) {
        try {
            margin = RegisterQueryRow(QStringLiteral("select r.margin_id from supplier_ref r, article a where "
                                                     "a.art_id = :partid and r.artnumber = a.art_number and "
                                                     "rownum = 1"),
                                      {{QStringLiteral("partid"), m_args.artId}})
                         .value(QStringLiteral("MARGIN_ID"))
                         .toInt();
        } catch (const std::exception &) {
            margin = 0; // the reference's margin is only a hint
        }
    }
    // A margin that is not in the list gives -1 from findData, which becomes the empty entry.
    dbc_margin->setCurrentIndex(std::max(0, dbc_margin->findData(margin)));
    m_loading = false;
    // 0 when there is no row; b_delClick then does nothing, and both modify and delete are
    // disabled below.
    m_currentId = rowValue("SELL_PRICE_ID").toInt();
    const bool changeable =
        m_args.modifyAllowed && m_currentId > 0 && HasRight(QStringLiteral("part_price_mod"), false) &&
        qiro::parts::SalePriceChangeable(rowValue("VALID_FROM").toDateTime(), rowValue("VALID_TO").toDateTime(),
                                         sepServerNow());
    b_mod->setEnabled(changeable);
    b_del->setEnabled(changeable);
}

// Switches between browsing and editing; m_mode is set by the callers. Locking the grid and the
// part field during editing keeps the focused row and the part fixed, so showRow cannot overwrite
// the input or m_currentId before it is saved.
void Tsellprice_frm::setEditing(bool editing)
{
    for (TZButton *b : {b_new, b_mod, b_del, b_list, b_close})
        b->setVisible(!editing);
    b_ok->setVisible(editing);
    b_cancel->setVisible(editing);
    pnl_edit->setVisible(editing);
    pnl_edit->setEnabled(editing);
    ce_article->setEnabled(!editing);
    grid->setEnabled(!editing);
}

// Uses the margin selected in the combo box, so showRow must have run first. Without a purchase
// price, or when no proposal can be made, the last price is kept: a last price of 1500 is then
// offered as 1500.
void Tsellprice_frm::propose(double lastPrice)
{
    const int margin = dbc_margin->currentData().toInt();
    const auto price = m_args.purchasePrice != 0
                           ? qiro::parts::ProposedSalePrice(m_args.purchasePrice, marginValue(margin), m_decimals)
                           : std::nullopt;
    ne_sell_price->setValue(price ? *price : lastPrice);
}

void Tsellprice_frm::b_newClick()
{
    if (!b_new->isEnabled())
        return;
    m_mode = 1;
    // Kept so that b_cancelClick can restore it, since m_currentId is cleared for the new price.
    m_rememberedId = m_currentId;
    if (tv->RowCount() > 0) {
        m_loading = true;
        // A new price starts from the values of the latest one, whichever row was focused.
        tv->SetFocusedRowIndex(tv->RowCount() - 1);
        m_loading = false;
    }
    // Must come before the next lines: showRow sets m_currentId and fills the price and start,
    // which are then replaced for the new record.
    showRow();
    m_currentId = 0;
    propose(rowValue("SELL_PRICE").toDouble());
    ne_sell_price->setEnabled(true);
    de_valid_from->setDateTime(sepServerNow());
    de_valid_from->setEnabled(true);
    setEditing(true);
    ne_sell_price->setFocus();
}

// Works on the fields and m_currentId left by the last showRow. FormShow also calls it directly,
// for a part whose only price is 0.
void Tsellprice_frm::b_modClick()
{
    m_mode = 2;
    setEditing(true);
    if (ne_sell_price->isEnabled())
        ne_sell_price->setFocus();
}

void Tsellprice_frm::b_okClick()
{
    if (ne_sell_price->value() <= 0) {
        AppMessageDlg(sepText(1003428, "Az eladási árnak nullánál nagyobbnak kell lennie!"), mtWarning, mbOK);
        ne_sell_price->setFocus();
        return;
    }
    // Only dates are compared, so a start earlier today passes; it is then sent as null by
    // SalePriceStartParam.
    const QDate today = sepServerNow().date();
    if (de_valid_from->date() < today) {
        AppMessageDlg(sepText(1003429, "Az érvényesség kezdete nem lehet a mai napnál korábbi!"), mtWarning, mbOK);
        de_valid_from->setFocus();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const int margin = dbc_margin->currentData().toInt();
    QList<QPair<QString, QVariant>> params;
    // An insert names the part, an update the price record through PID. For the insert, PID is
    // instead an output that returns the new id.
    if (m_mode == 1)
        params.append({QStringLiteral("partid"), m_args.artId});
    else
        params.append({QStringLiteral("PID"), m_currentId});
    params.append({QStringLiteral("pvalid_from"), qiro::parts::SalePriceStartParam(de_valid_from->dateTime(), today)});
    params.append({QStringLiteral("psell_price"), ne_sell_price->value()});
    params.append({QStringLiteral("psell_price_1"), ne_sell_price_1->value()});
    params.append({QStringLiteral("ppricemod_type_id"), 1});
    // No margin group is sent as null, not as the 0 of the empty entry.
    params.append({QStringLiteral("pmargin"), margin > 0 ? QVariant(margin) : QVariant()});
    params.append({QStringLiteral("pusr_id"), dm ? dm->LoggedUserData().id : 0});
    params.append({QStringLiteral("pcommit"), QStringLiteral("y")});
    try {
        const QVariantMap out = RunRegisterProc(
            m_mode == 1 ? QStringLiteral("INSERT_SELLPRICE") : QStringLiteral("UPDATE_SELLPRICE"), params,
            m_mode == 1 ? QStringList{QStringLiteral("PID")} : QStringList());
        if (m_mode == 1)
            m_currentId = out.value(QStringLiteral("PID")).toInt();
    } catch (const std::exception &e) {
        // Leaving here keeps m_mode and the edit panel, so the user can correct the input and save
        // again.
        ShowRegisterError(this, e);
        return;
    }
    m_mode = 0;
    setEditing(false);
    Refresh();
    // The price is saved; the importer's portal only hears of it.
    const int systemType = dm ? dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) : 0;
    if (systemType == 4 || systemType == 5) {
        // Has its own try because the price is already stored: a failure here is shown but does
        // not return the window to editing.
        try {
            RunRegisterProc(QStringLiteral("send_article_to_vuv"), {{QStringLiteral("pid"), m_args.artId}});
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
}

void Tsellprice_frm::b_cancelClick()
{
    if (m_mode == 1)
        m_currentId = m_rememberedId;
    m_mode = 0;
    setEditing(false);
    // The list was not touched during editing, so refilling the fields from the focused row
    // discards what was typed. After a cancelled new price that is the last row.
    showRow();
}

void Tsellprice_frm::b_delClick()
{
    if (m_currentId <= 0 ||
        AppMessageDlg(sepText(1003430, "Biztosan törli az eladási árat?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    try {
        RunRegisterProc(QStringLiteral("DELETE_SELLPRICE"), {{QStringLiteral("pid"), m_currentId}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Reloads the list, moves to the last remaining price and sets m_currentId and the buttons
    // anew.
    Refresh();
}

bool Tsellprice_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbc_margin && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        const int current = dbc_margin->currentData().toInt();
        const int chosen = ChooseMargin(current, true, true, this);
        // The list is read again so that a margin group added in the chooser can be found and
        // selected. m_loading is off here, so selecting it also proposes a price if the price is
        // still 0.
        loadMargins();
        dbc_margin->setCurrentIndex(std::max(0, dbc_margin->findData(chosen)));
        // The key is used up here and does not reach the combo box.
        return true;
    }
    // Leaving the field with text but no chosen part opens the picker. Moving to the Close button
    // is exempt, so the window can be closed without choosing. The zero timer lets the focus
    // change finish before the picker opens, and with this as its context it does not fire once
    // the window is gone.
    if (watched == ce_article && event->type() == QEvent::FocusOut && !ce_article->isReadOnly() &&
        m_args.artId <= 0 && !ce_article->text().trimmed().isEmpty() && QApplication::focusWidget() != b_close)
        QTimer::singleShot(0, this, [this] {
            if (auto *pick = findChild<QToolButton *>(QStringLiteral("ce_articleButton")))
                pick->click();
        });
    return TZForm::eventFilter(watched, event);
}

// Blocks until the window is closed. The window works on its own copy of args, so a part picked
// there is not passed back to the caller.
void ShowSellPrices(const TSellPricesArgs &args, QWidget *owner)
{
    Tsellprice_frm window(args, owner ? owner : QApplication::activeWindow());
    window.exec();
}
