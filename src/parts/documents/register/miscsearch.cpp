#include "parts/documents/register/miscsearch.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "documents/prefixes/prefixchooser.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/brandchecklist.h"
#include "parts/common/partsguard.h"
#include "parts/common/partsservices.h"
#include "parts/common/tempvoucherform.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/core/miscsearch.h"
#include "parts/core/shipmentlist.h"
#include "parts/documents/register/registerwindow.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <exception>
#include <tuple>

using namespace qiro::parts;
using namespace qiro::workshop;

namespace {

QString msText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QVariant rowValue(TZRpcClientDBQuery *q, const char *name)
{
    if (!q->Active() || q->RecordCount() == 0)
        return {};
    const TField *f = q->FindField(QString::fromLatin1(name));
    return f ? f->Value() : QVariant();
}

} // namespace

bool Tmisc_search_frm::MayOpen()
{
    return AnyVoucherRight({"voucher_view", "voucher_edit", "voucher_storno", "MOVETYPE_raktkoz",
                            "MOVETYPE_Kiad", "MOVETYPE_bev"});
}

Tmisc_search_frm::Tmisc_search_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("misc_search_frm"));
    setWindowTitle(msText(1000027, "Egyéb mozgás"));
    Tdata_mod *dm = Tdata_mod::Instance();
    q_itemitem = qiro::parts::NewRegisterRows(m_source);
    q_itemitem->AfterScroll = [this](TDataSet *) { q_itemitemAfterScroll(); };

    // The move types offered: store tickets and miscellaneous movements the user may see.
    cb_type = qiro::parts::NewMoveTypeChoice(this, "cb_type", {9, 23}, dm ? dm->LoggedUserData().id : 0, true);
    cb_site = new QComboBox(this);
    cb_site->setObjectName(QStringLiteral("cb_site"));
    cb_site->addItem(QString(), 0);
    for (const QVariantMap &row : WsRows(QStringLiteral("select site_id, name from site order by name")))
        cb_site->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("SITE_ID")));
    cb_site->setCurrentIndex(std::max(0, cb_site->findData(dm ? dm->CurrentSiteId() : 0)));
    Edit2 = new TZEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3 = new TZEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    cl_brand = new TZCheckListBox(this);
    cl_brand->setObjectName(QStringLiteral("cl_brand"));
    cl_brand->setMaximumHeight(80);
    FillBrandCheckList(cl_brand);

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] :
         {std::tuple{"VOUCHER_NUMBER", 2002554, "Bizonylat szám"}, std::tuple{"COSTCOVER", 1003168, "Költséghely"},
          std::tuple{"VOUCHER_DATE", 1000293, "Dátum"}, std::tuple{"MOVETYPE", 1003264, "Mozgásnem"},
          std::tuple{"CANCEL_VOUCHER", 1001426, "Sztornó bizonylat"},
          std::tuple{"CANCELED_VOUCHER", 1001427, "Sztornózott bizonylat"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(msText(id, caption));
    }
    tv->SetDataSource(m_source.get());

    b_search = WsButton(this, "b_search", 1005305, QString::fromUtf8("Search"));
    b_view = WsButton(this, "b_view", 1003057, QString::fromUtf8("Megtekint"));
    b_storno = WsButton(this, "b_storno", 2001469, QString::fromUtf8("Sztornó"));
    b_new = WsButton(this, "b_new", 1000032, QString::fromUtf8("Új"));
    b_credit = WsButton(this, "b_credit", 0, QString::fromUtf8("Jóváír"));
    b_price = WsButton(this, "b_price", 1075038, QString::fromUtf8("Price mod."));
    b_close = WsButton(this, "b_close", 1000037, QString::fromUtf8("Close"));
    // Prices of a movement are changed here only outside the Czech and Slovak installations.
    const QString country = dm ? dm->DefaultCountryData().country_code_iso_code.toUpper() : QString();
    b_price->setVisible(country != u"CZ" && country != u"SK");

    auto *filters = new QFormLayout;
    filters->addRow(msText(1003264, "Movetype"), cb_type);
    auto *number = new QHBoxLayout;
    number->addWidget(Edit2);
    number->addWidget(Edit3);
    filters->addRow(msText(0, "Bizonylatszám"), number);
    auto *dates = new QHBoxLayout;
    dates->addWidget(de_from);
    dates->addWidget(de_to);
    filters->addRow(msText(0, "Biz.dátuma"), dates);
    filters->addRow(msText(0, "Telephely"), cb_site);
    filters->addRow(msText(0, "Márka"), cl_brand);
    qiro::parts::LayOutListWindow(this, filters, tv, {b_search, b_view, b_storno, b_new, b_credit, b_price},
                                  {b_close});

    // Any filter change closes the list until the next search.
    connect(cb_type, &QComboBox::activated, this, [this] { FilterChanged(); });
    connect(cb_site, &QComboBox::activated, this, [this] { FilterChanged(); });
    connect(cl_brand, &QListWidget::itemChanged, this, [this] { FilterChanged(); });
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString &text) {
        Edit3->setText(text);
        // A number is found whatever its date.
        if (!text.isEmpty()) {
            de_from->SetDate(NoDate);
            de_to->SetDate(NoDate);
        }
        FilterChanged();
    });
    connect(Edit3, &QLineEdit::textEdited, this, [this] { FilterChanged(); });
    connect(de_from, &QLineEdit::textChanged, this, [this] {
        if (!m_searching)
            de_to->SetDate(de_from->Date());
        FilterChanged();
    });
    connect(de_to, &QLineEdit::textChanged, this, [this] { FilterChanged(); });
    connect(b_search, &QPushButton::clicked, this, [this] { refresh(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { b_viewClick(); });
    connect(b_storno, &QPushButton::clicked, this, [this] { b_stornoClick(); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_credit, &QPushButton::clicked, this, [this] { b_creditClick(); });
    connect(b_price, &QPushButton::clicked, this, [this] { b_priceClick(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);

    // The store tickets of the last 30 days first.
    cb_type->setCurrentIndex(std::max(0, cb_type->findData(9)));
    m_searching = true;
    ApplyDateIntervalPreset(de_from, de_to, 5);
    m_searching = false;
    FilterChanged();
    resize(860, 560);
}

Tmisc_search_frm::~Tmisc_search_frm() = default;

int Tmisc_search_frm::CurrentMoveType() const
{
    return rowValue(q_itemitem.get(), "movetype_id").toInt();
}

void Tmisc_search_frm::FilterChanged()
{
    if (m_searching)
        return;
    q_itemitem->SetActive(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
    b_view->setEnabled(false);
    q_itemitemAfterScroll();
}

void Tmisc_search_frm::q_itemitemAfterScroll()
{
    TZRpcClientDBQuery *q = q_itemitem.get();
    TMiscVoucherRow row;
    row.voucherId = rowValue(q, "voucher_id").toInt();
    row.moveType = rowValue(q, "movetype_id").toInt();
    row.reversedBy = rowValue(q, "vst_id").toInt();
    row.reverses = rowValue(q, "vstd_id").toInt();
    row.certified = !rowValue(q, "certified").toString().trimmed().isEmpty();
    row.otherSiteCode = rowValue(q, "other_site_code").toString();
    row.ownSiteCode = rowValue(q, "own_sitecode").toString();
    if (!m_searching && row.voucherId > 0)
        m_currentVoucher = row.voucherId;
    b_storno->setEnabled(MiscStornoAllowed(row));
    b_price->setEnabled(MiscPriceModAllowed(row));
    b_credit->setEnabled(MiscCreditAllowed(!q->Active() || q->RecordCount() == 0, row.moveType));
}

bool Tmisc_search_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    TMiscSearchFilter f;
    f.moveType = cb_type->currentData().toInt();
    f.siteId = cb_site->currentData().toInt();
    QString prefixFrom, prefixTo;
    int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
    if (!dm->SplitVoucherNumber(Edit2->text().trimmed(), prefixFrom, yearFrom, serialFrom, true) ||
        !dm->SplitVoucherNumber(Edit3->text().trimmed(), prefixTo, yearTo, serialTo, true)) {
        q_itemitem->SetActive(false);
        return false;
    }
    Tdata_mod::BuildRangeConditions(f.rangeCondition, QString(), QStringLiteral("v.voucher_prefix"),
                                    QStringLiteral("v.voucher_year"), QStringLiteral("v.voucher_serial"),
                                    prefixFrom, prefixTo, yearFrom, yearTo, serialFrom, serialTo);
    const QList<int> brands = CheckedBrandIds(cl_brand);
    f.brandCondition = PrefixBrandCondition(QStringLiteral("v.voucher_prefix"), int(brands.size()));
    f.dateFrom = qiro::ToOptionalQDate(de_from->Date());
    f.dateTo = qiro::ToOptionalQDate(de_to->Date());
    m_searching = true;
    q_itemitem->SetActive(false);
    q_itemitem->SetSql({MiscSearchSql(f)});
    const auto bind = [this](const QString &name, const QVariant &value) {
        qiro::masterdata::SetRegisterParam(*q_itemitem, name, value);
    };
    bind(QStringLiteral("langid"), WsLangId());
    bind(QStringLiteral("usrid"), dm->LoggedUserData().id);
    if (f.moveType > 0)
        bind(QStringLiteral("pmovetype"), f.moveType);
    if (f.siteId > 0)
        bind(QStringLiteral("psite"), f.siteId);
    for (int i = 0; i < brands.size(); ++i)
        bind(QStringLiteral("pbrand%1").arg(i + 1), brands.at(i));
    if (f.dateFrom.isValid())
        bind(QStringLiteral("pdate1"), f.dateFrom.startOfDay());
    if (f.dateTo.isValid() && f.dateTo > f.dateFrom)
        bind(QStringLiteral("pdate2"), f.dateTo.startOfDay());
    try {
        q_itemitem->SetActive(true);
    } catch (...) {
        m_searching = false;
        throw;
    }
    const bool located =
        m_currentVoucher > 0 && q_itemitem->Locate(QStringLiteral("voucher_id"), m_currentVoucher, {});
    if (!located)
        q_itemitem->First();
    m_searching = false;
    q_itemitemAfterScroll();
    b_search->setEnabled(false);
    b_view->setEnabled(q_itemitem->RecordCount() > 0);
    if (q_itemitem->RecordCount() > 0)
        tv->setFocus();
    return true;
}

void Tmisc_search_frm::ShowWritten(int voucherId)
{
    if (voucherId <= 0)
        return;
    m_currentVoucher = voucherId;
    const QString number =
        WsRow(QStringLiteral(
                  "select prefix_str(voucher_prefix, voucher_year, voucher_serial) n from voucher where "
                  "voucher_id = :v"),
              {{QStringLiteral("v"), voucherId}})
            .value(QStringLiteral("N"))
            .toString();
    Edit2->setText(number);
    Edit3->setText(number);
    de_from->SetDate(NoDate);
    de_to->SetDate(NoDate);
    refresh();
}

void Tmisc_search_frm::b_viewClick()
{
    const int voucher = rowValue(q_itemitem.get(), "voucher_id").toInt();
    if (voucher > 0)
        TPartsServices::ViewMoveVoucher(this, voucher);
}

void Tmisc_search_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!PartsBrandChosen() || !dm->CheckRight(QStringLiteral("voucher_edit")))
        return;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    const QString prefix = ChoosePrefix(5, 0, 0, 0, 0, QStringLiteral("(23,9)"), QString(), prefixId,
                                        moveType, payType, invoiceType);
    if (prefix.isEmpty() || !dm->CheckRecordRight(QStringLiteral("MOVETYPES"), moveType, false))
        return;
    int written = 0;
    if (moveType == 9) {
        TSiteMoveVoucherRequest r;
        r.owner = this;
        r.prefix = prefix;
        if (TPartsServices::OpenSiteMoveVoucher(r))
            written = r.voucherId;
    } else if (moveType == 23) {
        TMixedMoveVoucherRequest r;
        r.owner = this;
        r.prefix = prefix;
        if (TPartsServices::OpenMixedMoveVoucher(r))
            written = r.voucherId;
    }
    ShowWritten(written);
}

void Tmisc_search_frm::b_stornoClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int voucher = rowValue(q_itemitem.get(), "voucher_id").toInt();
    if (!dm || voucher <= 0 || !b_storno->isEnabled() || !dm->CheckRight(QStringLiteral("voucher_storno")) ||
        !dm->CheckRecordRight(QStringLiteral("MOVETYPES"), CurrentMoveType(), false))
        return;
    if (!WsAsk(1003689, QStringLiteral("Biztosan sztornózza a bizonylatot?")))
        return;
    QVariantMap out;
    try {
        out = WsProc(QStringLiteral("VOUCHER_STORNO"),
                     {{QStringLiteral("puser"), dm->LoggedUserData().id},
                      {QStringLiteral("pvouid"), voucher},
                      {QStringLiteral("pdate"), QVariant()},
                      {QStringLiteral("pserial"), QVariant()},
                      {QStringLiteral("pcommit"), QStringLiteral("y")}},
                     {QStringLiteral("stornoid"), QStringLiteral("inventory_busy")});
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        const int textId = MiscStornoErrorText(code);
        if (code == -20123 || code == -20100) {
            WsMessage(textId, code == -20123 ? QStringLiteral("A bizonylat nem sztornózható!")
                                             : QStringLiteral("Zárás megsértése"));
            return;
        }
        if (textId == 0)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, code, textId, QStringLiteral("%s"));
        return;
    }
    m_currentVoucher = out.value(QStringLiteral("stornoid")).toInt();
    refresh();
    if (out.value(QStringLiteral("inventory_busy")).toInt() > 0)
        WsMessage(0,
                  msText(1003684, "Leltár alatti helykód: %s")
                      .replace(QStringLiteral("%s"), out.value(QStringLiteral("inventory_busy")).toString()));
}

void Tmisc_search_frm::b_creditClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!PartsBrandChosen() || !dm->CheckRight(QStringLiteral("voucher_storno")))
        return;
    const int rowType = CurrentMoveType();
    if (rowType > 0 && !dm->CheckRecordRight(QStringLiteral("MOVETYPES"), rowType, false))
        return;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    const QString prefix = ChoosePrefix(5, 0, 0, 0, 0, QStringLiteral("(23)"), QString(), prefixId, moveType,
                                        payType, invoiceType);
    if (prefix.isEmpty() || !dm->CheckRecordRight(QStringLiteral("MOVETYPES"), moveType, false) ||
        moveType != 23)
        return;
    TMixedMoveStorno r;
    r.owner = this;
    r.prefix = prefix;
    // A movement of type 23 is credited back to its worker.
    if (rowType == 23)
        r.workerId =
            WsRow(QStringLiteral("select max(coalesce(s.from_cus_link_id, s.to_cus_link_id)) worker from "
                                 "storemove s where s.voucher_id = :v"),
                  {{QStringLiteral("v"), rowValue(q_itemitem.get(), "voucher_id").toInt()}})
                .value(QStringLiteral("WORKER"))
                .toInt();
    const bool written = TPartsServices::OpenMixedMoveStorno(r);
    m_searching = true;
    cb_type->setCurrentIndex(std::max(0, cb_type->findData(23)));
    m_searching = false;
    if (written)
        ShowWritten(r.voucherId);
}

void Tmisc_search_frm::b_priceClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int voucher = rowValue(q_itemitem.get(), "voucher_id").toInt();
    if (!dm || voucher <= 0 || !b_price->isEnabled() || !dm->CheckRight(QStringLiteral("voucher_edit")) ||
        !dm->CheckRecordRight(QStringLiteral("MOVETYPES"), CurrentMoveType(), false))
        return;
    TMixedMoveVoucherRequest r;
    r.owner = this;
    r.voucherId = voucher;
    if (TPartsServices::OpenMixedMoveVoucher(r))
        refresh();
}

void Tmisc_search_frm::keyPressEvent(QKeyEvent *event)
{
    // Insert starts a new voucher, Delete reverses one, or clears the list it is pressed in.
    if (event->key() == Qt::Key_Insert) {
        b_newClick();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        if (focusWidget() == cb_type || focusWidget() == cb_site) {
            static_cast<QComboBox *>(focusWidget())->setCurrentIndex(0);
            FilterChanged();
        } else if (focusWidget() == tv) {
            b_stornoClick();
        }
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}
