#include "parts/tender/tenderlist.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "documents/prefixes/prefixchooser.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::workshop;
namespace md = qiro::masterdata;

namespace {

QString tlText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

struct TlColumn
{
    const char *field;
    int textId;
    const char *caption;
};

} // namespace

bool Ttender_frm::MayOpen()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    if (WsRight(QStringLiteral("tender_view"), false) || WsRight(QStringLiteral("tender_edit"), false))
        return true;
    dm->ShowNoRightMsg(QStringLiteral("tender_view"));
    return false;
}

Ttender_frm::Ttender_frm(QWidget *owner, bool chooseMode) : TZForm(owner), m_chooseMode(chooseMode)
{
    SetName(QStringLiteral("tender_frm"));
    setWindowTitle(tlText(1003054, "Tender"));
    q_list = std::make_unique<TZRpcClientDBQuery>();
    q_list->SetSession(md::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_list.get());

    ce_cus = new TZComboEdit(this);
    ce_cus->setObjectName(QStringLiteral("ce_cus"));
    e_from = new QLineEdit(this);
    e_from->setObjectName(QStringLiteral("e_from"));
    e_to = new QLineEdit(this);
    e_to->setObjectName(QStringLiteral("e_to"));
    chk_valid = new QCheckBox(tlText(1003056, "Valid "), this);
    chk_valid->setObjectName(QStringLiteral("chk_valid"));
    de_valid_from = new QDateEdit(this);
    de_valid_from->setObjectName(QStringLiteral("de_valid_from"));
    de_valid_from->setCalendarPopup(true);
    de_valid_to = new QDateEdit(this);
    de_valid_to->setObjectName(QStringLiteral("de_valid_to"));
    de_valid_to->setCalendarPopup(true);
    chk_by_items = new QCheckBox(tlText(1003046, "by items"), this);
    chk_by_items->setObjectName(QStringLiteral("chk_by_items"));
    chk_by_items->setChecked(true);
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->SetMultiSelect(true);
    tv->SetDataSource(m_source.get());
    b_search = WsButton(this, "b_search", 1000038, QStringLiteral("Search"));
    b_new = WsButton(this, "b_new", 1000032, QStringLiteral("New"));
    b_save_new = WsButton(this, "b_save_new", 1008763, QStringLiteral("Mentés újként"));
    b_view = WsButton(this, "b_view", 1003057, QStringLiteral("View"));
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    b_ok->setVisible(m_chooseMode);
    b_new->setVisible(!m_chooseMode);
    b_save_new->setVisible(!m_chooseMode);

    auto *filters = new QFormLayout;
    filters->addRow(tlText(1003039, "Buyer"), ce_cus);
    auto *number = new QHBoxLayout;
    number->addWidget(e_from);
    number->addWidget(e_to);
    filters->addRow(tlText(1003055, "Árajánlat száma"), number);
    auto *valid = new QHBoxLayout;
    valid->addWidget(chk_valid);
    valid->addWidget(de_valid_from);
    valid->addWidget(de_valid_to);
    filters->addRow(QString(), valid);
    filters->addRow(QString(), chk_by_items);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_search, b_new, b_save_new, b_view})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addWidget(tv, 1);
    main->addLayout(buttons);

    // The validity preset: a month back and the installation's validity ahead.
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate today = dm ? dm->GetServerDateTime().date() : QDate::currentDate();
    de_valid_from->setDate(today.addDays(-30));
    de_valid_to->setDate(today.addDays(dm ? dm->GetSysParamInt(QStringLiteral("ten_time")) : 0));

    connect(ce_cus, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseBuyer(); });
    connect(ce_cus, &QLineEdit::textEdited, this, [this] {
        m_customerId = 0;
        search_init();
    });
    connect(e_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        // One number typed looks for that tender alone, whatever its validity.
        e_to->setText(text);
        chk_valid->setChecked(false);
        search_init();
    });
    connect(e_to, &QLineEdit::textEdited, this, [this] { search_init(); });
    connect(chk_valid, &QCheckBox::toggled, this, [this] { search_init(); });
    connect(de_valid_from, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        de_valid_to->setDate(std::max(d, de_valid_to->date()));
        search_init();
    });
    connect(de_valid_to, &QDateEdit::dateChanged, this, [this] { search_init(); });
    connect(chk_by_items, &QCheckBox::toggled, this, [this] { search_init(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_chooseMode && b_ok->isEnabled())
            accept();
        else if (b_view->isEnabled())
            OpenCurrent(false);
    });
    connect(b_search, &QPushButton::clicked, this, [this] { refresh(); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { OpenCurrent(false); });
    connect(b_save_new, &QPushButton::clicked, this, [this] { OpenCurrent(true); });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_ok->isEnabled())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    search_init();
    resize(900, 600);
}

Ttender_frm::~Ttender_frm() = default;

void Ttender_frm::SetCustomer(int customerId, const QString &text)
{
    m_customerId = customerId;
    ce_cus->setText(text);
    ce_cus->setReadOnly(customerId > 0);
    search_init();
}

void Ttender_frm::ChooseBuyer()
{
    if (ce_cus->isReadOnly())
        return;
    int chosen = 0;
    if (ChooseCustomer(chosen, ce_cus, nullptr, nullptr) && chosen > 0)
        m_customerId = chosen;
    search_init();
}

void Ttender_frm::search_init()
{
    q_list->SetActive(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
    for (TZButton *b : {b_ok, b_view, b_save_new})
        b->setEnabled(false);
    de_valid_from->setEnabled(chk_valid->isChecked());
    de_valid_to->setEnabled(chk_valid->isChecked());
}

bool Ttender_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const bool byItems = chk_by_items->isChecked();
    QStringList where{QStringLiteral("h.site_id = :psite")};
    TWsParams params{{QStringLiteral("psite"), dm->OwnSiteData().id}};
    if (m_customerId > 0) {
        where << QStringLiteral("h.cus_id = :pcus");
        params.append({QStringLiteral("pcus"), m_customerId});
    } else if (!ce_cus->text().trimmed().isEmpty()) {
        where << QStringLiteral("upper(c.cus_name) like :pcusname");
        params.append({QStringLiteral("pcusname"), ce_cus->text().trimmed().toUpper() + QLatin1Char('%')});
    }
    QString prefixFrom, prefixTo;
    int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
    // An unknown prefix is told and nothing is searched.
    if (!dm->SplitVoucherNumber(e_from->text().trimmed(), prefixFrom, yearFrom, serialFrom, true) ||
        !dm->SplitVoucherNumber(e_to->text().trimmed(), prefixTo, yearTo, serialTo, true))
        return false;
    QString range;
    Tdata_mod::BuildRangeConditions(range, QString(), QStringLiteral("h.ten_prefix"), QStringLiteral("h.ten_year"),
                                    QStringLiteral("h.ten_serial"), prefixFrom, prefixTo, yearFrom, yearTo,
                                    serialFrom, serialTo);
    if (!range.isEmpty())
        where << range;
    if (chk_valid->isChecked()) {
        if (de_valid_from->date() == de_valid_to->date()) {
            where << QStringLiteral("date(h.valid_to) = date(:pvalid)");
            params.append({QStringLiteral("pvalid"), de_valid_from->date().startOfDay()});
        } else {
            where << QStringLiteral("h.valid_to >= :pvalidfrom and date(h.valid_to) <= date(:pvalidto)");
            params.append({QStringLiteral("pvalidfrom"), de_valid_from->date().startOfDay()});
            params.append({QStringLiteral("pvalidto"), de_valid_to->date().startOfDay()});
        }
    }
    const QString head = QStringLiteral(
        "h.ten_id, h.wkf_id, c.cus_name, prefix_str(h.ten_prefix, h.ten_year, h.ten_serial) ten_prefix, "
        "h.valid_to, h.print_count");
    const QString sql =
        byItems ? QStringLiteral("select %1, b.tenitem_id, paramsname('ART_UNIT', :langid, b.unit_id) unitname, "
                                 "b.quantity oq, freestore(b.art_id) freestore, b.art_id, coalesce(b.description, "
                                 "a.art_name) description, a.art_number, b.price ten_price, b.discount, h.cus_id from "
                                 "tender_head h join customer c on c.cus_id = h.cus_id join tender_item b on b.ten_id "
                                 "= h.ten_id left join article a on a.art_id = b.art_id where %2 order by "
                                 "h.ten_prefix, h.ten_year, h.ten_serial, a.art_number, h.valid_to")
                                  .arg(head, where.join(QStringLiteral(" and ")))
                : QStringLiteral("select %1 from tender_head h join customer c on c.cus_id = h.cus_id where %2 order "
                                 "by h.ten_prefix, h.ten_year, h.ten_serial")
                      .arg(head, where.join(QStringLiteral(" and ")));
    if (byItems)
        params.append({QStringLiteral("langid"), WsLangId()});
    q_list->SetActive(false);
    q_list->SetSql({sql});
    for (const auto &[name, value] : params)
        md::SetRegisterParam(*q_list, name, value);
    while (tv->ColumnCount() > 0)
        tv->DeleteColumn(tv->GetColumn(0));
    const QList<TlColumn> columns =
        byItems ? QList<TlColumn>{{"TEN_PREFIX", 1003055, "Pref."},      {"ART_NUMBER", 1003103, "Finis code"},
                                  {"DESCRIPTION", 1003104, "Part description"}, {"OQ", 1002156, "Qt. ordered"},
                                  {"FREESTORE", 1002246, "Szabad készlet"}, {"UNITNAME", 1003107, "Unit of meas."},
                                  {"TEN_PRICE", 1003108, "Net price"},   {"DISCOUNT", 1003109, "Disc. %"},
                                  {"CUS_NAME", 1003122, "Customer"},     {"VALID_TO", 1004417, "Valid to"}}
                : QList<TlColumn>{{"TEN_PREFIX", 1003055, "Pref."},
                                  {"CUS_NAME", 1003122, "Customer"},
                                  {"VALID_TO", 1004417, "Valid to"}};
    for (const TlColumn &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(tlText(c.textId, c.caption));
        column->ContentBold = qstrcmp(c.field, "ART_NUMBER") == 0;
    }
    try {
        q_list->SetActive(true);
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return false;
    }
    if (m_newTender > 0)
        q_list->Locate(QStringLiteral("ten_id"), m_newTender, {});
    b_search->setEnabled(false);
    b_search->setDefault(false);
    const bool rows = q_list->RecordCount() > 0;
    if (rows) {
        tv->SetFocusedRowIndex(std::max(0, tv->FocusedRowIndex()));
        tv->setFocus();
    }
    b_ok->setEnabled(m_chooseMode && byItems && rows);
    rowChanged();
    return true;
}

void Ttender_frm::rowChanged()
{
    const bool open = q_list->Active() && q_list->RecordCount() > 0 && tv->FocusedRowIndex() >= 0;
    const int row = open ? tv->RowPosition(tv->FocusedRowIndex()) : -1;
    const int tender = open ? q_list->ValueAt(row, q_list->FindField(QStringLiteral("TEN_ID"))).toInt() : 0;
    const bool repairOrder =
        open && !q_list->ValueAt(row, q_list->FindField(QStringLiteral("WKF_ID"))).toString().isEmpty();
    b_view->setEnabled(tender > 0);
    b_save_new->setEnabled(!m_chooseMode && tender > 0 && !repairOrder);
}

void Ttender_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || m_chooseMode)
        return;
    if (dm->GetSysParamFlag(QStringLiteral("main_brand_required")) && dm->CurrentBrandId() <= 0) {
        WsMessage(1012012, QStringLiteral("A főmenüben válasszon márkát!"));
        return;
    }
    if (!dm->CheckRight(QStringLiteral("tender_edit")))
        return;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    const QString prefix = ChoosePrefix(1, 2, 0, 0, 0, QString(), QString(), prefixId, moveType, payType, invoiceType);
    if (prefix.isEmpty())
        return;
    TTenderVoucherRequest request;
    request.owner = this;
    request.customerId = m_customerId;
    request.prefix = prefix;
    if (TPartsServices::OpenTenderVoucher(request)) {
        m_newTender = request.tenderId;
        refresh();
    }
}

void Ttender_frm::OpenCurrent(bool asNew)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !(asNew ? b_save_new : b_view)->isEnabled() || !dm->CheckRight(QStringLiteral("tender_edit")))
        return;
    const int row = tv->RowPosition(tv->FocusedRowIndex());
    TTenderVoucherRequest request;
    request.owner = this;
    request.tenderId = q_list->ValueAt(row, q_list->FindField(QStringLiteral("TEN_ID"))).toInt();
    request.editable = asNew;
    if (TPartsServices::OpenTenderVoucher(request) && asNew) {
        m_newTender = request.tenderId;
        refresh();
    }
}

QList<int> Ttender_frm::ChosenItems() const
{
    QList<int> out;
    if (!q_list->Active() || !chk_by_items->isChecked())
        return out;
    const TField *id = q_list->FindField(QStringLiteral("TENITEM_ID"));
    QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    for (int row : rows)
        if (!tv->IsGroupRow(row))
            out << q_list->ValueAt(tv->RowPosition(row), id).toInt();
    return out;
}

void Ttender_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Insert && focusWidget() == tv && b_new->isVisible()) {
        b_newClick();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::ControlModifier) {
        OpenCurrent(false);
        return;
    }
    TZForm::keyPressEvent(event);
}

bool ChooseTenderItems(TTenderItemsChoice &request)
{
    if (!Ttender_frm::MayOpen())
        return false;
    Ttender_frm w(request.owner ? request.owner : QApplication::activeWindow(), true);
    w.chk_by_items->setChecked(true);
    w.chk_by_items->setEnabled(false);
    if (request.customerId > 0) {
        w.SetCustomer(request.customerId, request.customerText);
        w.refresh();
    }
    if (w.exec() != QDialog::Accepted)
        return false;
    request.chosen = w.ChosenItems();
    return !request.chosen.isEmpty();
}
