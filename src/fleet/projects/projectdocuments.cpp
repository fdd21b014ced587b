#include "fleet/projects/projectdocuments.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "finance/common/financeservices.h"
#include "fleet/projects/petrolcommon.h"
#include "fleet/projects/projectpickers.h"
#include "fleet/projects/projects.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/search/billlist.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "parts/supply/suporderlist.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

// The check list's items: caption id, default caption, and the query sections they take.
struct DocType
{
    int textId;
    const char *caption;
    QList<int> sections;
};
const DocType kDocTypes[] = {
    {1003332, "Kimenő számlák", {0}},
    {1003331, "Bejövő számlák", {1}},
    {1011443, "Új jármű belső bizonylatok", {2}},
    {1011444, "Munkalap belső bizonylatok", {3}},
    {1011445, "Egyéb belső bizonylatok", {4}},
    {1003328, "Szállítói rendelések", {5, 6}},
    {1003329, "Vevői rendelések", {7}},
    {1003309, "Raktári mozgások", {8, 9}},
    {1003913, "Munkalapok", {10}},
    {1008289, "Új jármű üzletek", {13}},
    {1008290, "Használt jármű felvásárlások", {14}},
    {1005001, "Pénztári tételek", {11}},
    {1003962, "Banki tételek", {12}},
};

// Each section selects ITEMTYPE, ID, ITEMNAME, CUS_NAME, NETTO, BRUTTO of its documents;
// %1 stands for the project parameters, the period is bound as FROM_DATE and TO_DATE.
QString SectionSql(int section)
{
    const char *sql = "";
    switch (section) {
    case 0:
    case 1: {
        const char *types = section == 0 ? "1, 2, 5, 7, 8, 9, 10, 11, 22, 85" : "3, 4, 21, 6, 12, 87";
        const char *name = section == 0 ? "i.filing_prefix"
                                        : "i.prefix || '/' || i.inv_year || '/' || i.inv_serial || ' ' || "
                                          "coalesce(i.filing_prefix, '')";
        return QStringLiteral(
                   "select %1 ITEMTYPE, cast(i.inv_id as varchar2(40)) ID, %2 ITEMNAME, c.cus_name CUS_NAME, "
                   "sum(ii.curr_netto) NETTO, sum(ii.curr_netto + ii.curr_vat) BRUTTO from invoice i join "
                   "inv_item ii on ii.inv_id = i.inv_id left join customer c on c.cus_id = i.cus_id where "
                   "i.inv_type_id in (%3) and ii.projectguid in (%P) and i.perform_date between :FROM_DATE "
                   "and :TO_DATE group by i.inv_id, %2, c.cus_name")
            .arg(section)
            .arg(QLatin1String(name), QLatin1String(types));
    }
    case 2:
        sql = "select 2 ITEMTYPE, cast(h.voucher_id as varchar2(40)) ID, h.voucher_prefix || '/' || "
              "h.voucher_year || "
              "'/' || h.voucher_serial || ' ' || o.own_order_number ITEMNAME, c.cus_name CUS_NAME, "
              "sum(coalesce(it.netto, it.value)) NETTO, sum(coalesce(it.netto, it.value)) BRUTTO from "
              "internal_voucher_head h join internal_voucher_item it on it.voucher_id = h.voucher_id join "
              "vehicle_order o on o.own_order_number = it.order_no and o.new_used_flag = 'new' left join "
              "customer c "
              "on c.cus_id = o.customer_id where h.internal_voucher_type_id in (3, 8, 9) and it.projectguid "
              "in (%P) "
              "and h.voucher_date between :FROM_DATE and :TO_DATE group by h.voucher_id, h.voucher_prefix, "
              "h.voucher_year, h.voucher_serial, o.own_order_number, c.cus_name";
        break;
    case 3:
        sql =
            "select 3 ITEMTYPE, cast(h.voucher_id as varchar2(40)) ID, h.voucher_prefix || '/' || "
            "h.voucher_year || "
            "'/' || h.voucher_serial || ' ' || w.wkf_prefix || '/' || w.wkf_year || '/' || w.wkf_serial "
            "ITEMNAME, "
            "c.cus_name CUS_NAME, sum(coalesce(it.netto, it.value)) NETTO, sum(coalesce(it.netto, it.value)) "
            "BRUTTO "
            "from internal_voucher_head h join internal_voucher_item it on it.voucher_id = h.voucher_id join "
            "workform w on w.wkf_id = h.wkf_id left join customer c on c.cus_id = w.payer where "
            "h.internal_voucher_type_id = 2 and it.projectguid in (%P) and h.voucher_date between :FROM_DATE "
            "and "
            ":TO_DATE group by h.voucher_id, h.voucher_prefix, h.voucher_year, h.voucher_serial, "
            "w.wkf_prefix, "
            "w.wkf_year, w.wkf_serial, c.cus_name";
        break;
    case 4:
        sql = "select 4 ITEMTYPE, cast(h.voucher_id as varchar2(40)) ID, h.voucher_prefix || '/' || "
              "h.voucher_year || "
              "'/' || h.voucher_serial ITEMNAME, null CUS_NAME, sum(coalesce(it.netto, it.value)) NETTO, "
              "sum(coalesce(it.netto, it.value)) BRUTTO from internal_voucher_head h join "
              "internal_voucher_item it on "
              "it.voucher_id = h.voucher_id where h.internal_voucher_type_id = 5 and it.projectguid in (%P) "
              "and "
              "h.voucher_date between :FROM_DATE and :TO_DATE group by h.voucher_id, h.voucher_prefix, "
              "h.voucher_year, h.voucher_serial";
        break;
    case 5:
        sql =
            "select 5 ITEMTYPE, cast(h.supplier_order_head_id as varchar2(40)) ID, h.order_prefix || '/' || "
            "h.order_year || '/' || h.order_serial ITEMNAME, c.cus_name CUS_NAME, "
            "sum(round(s.ordered_quantity * "
            "s.order_price, 2)) NETTO, sum(round(round(s.ordered_quantity * s.order_price, 2) * (1 + "
            "coalesce(t.tax_value, 0) / 100), 2)) BRUTTO from supplier_order_head h join supplier_order s on "
            "s.supplier_order_head_id = h.supplier_order_head_id join article a on a.art_id = s.art_id left "
            "join "
            "taxcode t on t.tax_id = a.tax_id left join customer c on c.cus_id = h.cus_id where "
            "s.projectguid in "
            "(%P) and s.order_date between :FROM_DATE and :TO_DATE group by h.supplier_order_head_id, "
            "h.order_prefix, h.order_year, h.order_serial, c.cus_name";
        break;
    case 6:
        sql =
            "select 6 ITEMTYPE, cast(h.supplier_order_head_id as varchar2(40)) ID, h.order_prefix || '/' || "
            "h.order_year || '/' || h.order_serial ITEMNAME, c.cus_name CUS_NAME, "
            "sum(round(s.ordered_quantity * "
            "s.order_price, 2)) NETTO, sum(round(s.ordered_quantity * s.order_price, 2)) BRUTTO from "
            "supplier_order_head h join supplier_order s on s.supplier_order_head_id = "
            "h.supplier_order_head_id "
            "left join customer c on c.cus_id = h.cus_id where s.art_id is null and s.projectguid in (%P) "
            "and "
            "s.order_date between :FROM_DATE and :TO_DATE group by h.supplier_order_head_id, h.order_prefix, "
            "h.order_year, h.order_serial, c.cus_name";
        break;
    case 7:
        sql = "select 7 ITEMTYPE, cast(h.buyer_order_head_id as varchar2(40)) ID, h.order_prefix || '/' || "
              "h.order_year || '/' || h.order_serial ITEMNAME, c.cus_name CUS_NAME, "
              "sum(round(b.ordered_quantity * "
              "b.order_price * (1 - coalesce(b.discount, 0) / 100), 2)) NETTO, "
              "sum(round(round(b.ordered_quantity * "
              "b.order_price * (1 - coalesce(b.discount, 0) / 100), 2) * (1 + coalesce(b.tax_rate, 0) / "
              "100), 2)) "
              "BRUTTO from buyer_order_head h join buyer_order b on b.buyer_order_head_id = "
              "h.buyer_order_head_id "
              "left join customer c on c.cus_id = h.cus_id where b.art_id is not null and b.projectguid in "
              "(%P) and "
              "b.order_date between :FROM_DATE and :TO_DATE group by h.buyer_order_head_id, h.order_prefix, "
              "h.order_year, h.order_serial, c.cus_name";
        break;
    case 8:
    case 9:
        // Into a store: the move names a store it goes to; out of one: a store it comes from.
        return QStringLiteral(
                   "select %1 ITEMTYPE, cast(v.voucher_id as varchar2(40)) ID, v.voucher_prefix || '/' || "
                   "v.voucher_year || '/' || v.voucher_serial ITEMNAME, c.cus_name CUS_NAME, "
                   "%2sum(m.quantity "
                   "* coalesce(m.certified_purchprice, 0)) NETTO, 0 BRUTTO from voucher v join storemove m "
                   "on "
                   "m.voucher_id = v.voucher_id left join customer c on c.cus_id = v.cus_id where "
                   "m.%3_storetype_id is not null and m.projectguid in (%P) and m.move_date between "
                   ":FROM_DATE and :TO_DATE group by v.voucher_id, v.voucher_prefix, v.voucher_year, "
                   "v.voucher_serial, c.cus_name")
            .arg(section)
            .arg(section == 8 ? QString() : QStringLiteral("-"),
                 section == 8 ? QStringLiteral("to") : QStringLiteral("from"));
    case 10:
        sql = "select 10 ITEMTYPE, cast(w.wkf_id as varchar2(40)) ID, w.wkf_prefix || '/' || w.wkf_year || "
              "'/' || "
              "w.wkf_serial ITEMNAME, c.cus_name CUS_NAME, project_wkf_price(w.wkf_id, 0) NETTO, "
              "project_wkf_price(w.wkf_id, 1) BRUTTO from workform w left join customer c on c.cus_id = "
              "w.payer "
              "where w.projectguid in (%P) and w.cre_date between :FROM_DATE and :TO_DATE";
        break;
    case 13:
        sql = "select 13 ITEMTYPE, o.own_order_number ID, o.own_order_number ITEMNAME, c.cus_name CUS_NAME, "
              "coalesce(o.sell_price_base_ne, 0) NETTO, coalesce(o.sell_price_full_br, 0) BRUTTO from "
              "vehicle_order "
              "o left join customer c on c.cus_id = o.customer_id where o.new_used_flag = 'new' and o.bid is "
              "null and "
              "o.projectguid in (%P) and coalesce(o.contract_date, sysdate) between :FROM_DATE and :TO_DATE";
        break;
    case 14:
        sql =
            "select 14 ITEMTYPE, o.own_order_number ID, o.own_order_number ITEMNAME, c.cus_name CUS_NAME, 0 "
            "NETTO, "
            "coalesce(o.purchase_price_br, 0) BRUTTO from vehicle_order o left join customer c on c.cus_id = "
            "o.customer_id where o.new_used_flag = 'used' and o.storno_date is null and o.projectguid in "
            "(%P) and "
            "o.purchase_date between :FROM_DATE and :TO_DATE";
        break;
    case 11:
        sql =
            "select 11 ITEMTYPE, cast(h.document_guid as varchar2(40)) ID, h.document_number ITEMNAME, "
            "c.cus_name "
            "CUS_NAME, 0 NETTO, it.item_amount_f BRUTTO from cash_doc_cache h join cash_doc_cache_item it on "
            "it.document_guid = h.document_guid left join customer c on c.cus_id = it.customer_id where "
            "it.project_guid in (%P) and h.document_date between :FROM_DATE and :TO_DATE";
        break;
    case 12:
        sql = "select 12 ITEMTYPE, cast(it.id as varchar2(40)) ID, coalesce(cast(d.bank_account_id as "
              "varchar2(20)), "
              "'') || '/' || coalesce(d.document_number, it.document_number) ITEMNAME, c.cus_name CUS_NAME, "
              "0 NETTO, "
              "it.item_amount BRUTTO from bank_document_item it left join bank_document d on d.id = "
              "it.bank_document_id left join customer c on c.cus_id = it.customer_id where it.projectguid in "
              "(%P) "
              "and coalesce(d.document_date, it.document_date) between :FROM_DATE and :TO_DATE";
        break;
    default:
        break;
    }
    return QString::fromLatin1(sql);
}

// The name of a row's type: the caption of its check item (the bank items' own name).
QString TypeName(int itemType)
{
    if (itemType == 12)
        return GetLangText(1005024, QStringLiteral("Bank"));
    for (const DocType &t : kDocTypes)
        if (t.sections.contains(itemType))
            return GetLangText(t.textId, QString::fromUtf8(t.caption));
    return QString();
}

} // namespace

Tproject_details_frm::Tproject_details_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("project_details_frm"));
    setWindowTitle(GetLangText(1011442, QStringLiteral("Projekt bizonylatai")));
    e_project = new QLineEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    e_project->setReadOnly(true);
    Rb_project_choi = new QToolButton(this);
    Rb_project_choi->setObjectName(QStringLiteral("Rb_project_choi"));
    Rb_project_choi->setText(QStringLiteral("..."));
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    rb_date_choi = PetrolButton(this, "rb_date_choi", "...");
    chkbox_itemtype = new QListWidget(this);
    chkbox_itemtype->setObjectName(QStringLiteral("chkbox_itemtype"));
    for (const DocType &t : kDocTypes) {
        auto *item =
            new QListWidgetItem(GetLangText(t.textId, QString::fromUtf8(t.caption)), chkbox_itemtype);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    chkbox_itemtype->setFixedWidth(230);

    q_item = std::make_unique<TZRpcClientDBQuery>();
    q_item->SetSession(Tdata_mod::Instance() ? Tdata_mod::Instance()->GetAppSession() : nullptr);
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_item.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("TYPENAME"), .caption = QStringLiteral("Bizonylat típusa"), .sorted = true},
         {.field = QStringLiteral("ITEMNAME"), .caption = QStringLiteral("Bizonylat szám")},
         {.field = QStringLiteral("CUS_NAME"), .textId = 1006091, .caption = QStringLiteral("Partner neve")},
         {.field = QStringLiteral("NETTO"), .textId = 1003155, .caption = QStringLiteral("Netto")},
         {.field = QStringLiteral("BRUTTO"), .caption = QStringLiteral("Bruttó")}},
        m_source.get());

    b_search = PetrolButton(this, "b_search", "Keresés");
    b_search->setDefault(true);
    b_xls = PetrolButton(this, "b_xls", "&Listáz");
    b_view = PetrolButton(this, "b_view", "Biz. megnéz");
    btn_details = PetrolButton(this, "btn_details", "Részletes keresés az adott típusban");
    b_close = PetrolButton(this, "b_close", "Bezárás");

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(GetLangText(1000104, QStringLiteral("Project")), this));
    filter->addWidget(e_project, 1);
    filter->addWidget(Rb_project_choi);
    filter->addWidget(new QLabel(GetLangText(0, QStringLiteral("Teljesítés dátuma")), this));
    filter->addWidget(de_from);
    filter->addWidget(de_to);
    filter->addWidget(rb_date_choi);
    auto *typeBox = new QVBoxLayout;
    typeBox->addWidget(new QLabel(GetLangText(0, QStringLiteral("Bizonylat típusa")), this));
    typeBox->addWidget(chkbox_itemtype, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(typeBox);
    body->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_search);
    buttons->addWidget(b_xls);
    buttons->addWidget(b_view);
    buttons->addWidget(btn_details);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_viewClick(); });
    connect(btn_details, &QPushButton::clicked, this, [this] { btn_detailsClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_xls, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv, e_project->text(), e_project->text(), true, true); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_view->isEnabled())
            b_viewClick();
    });
    connect(chkbox_itemtype, &QListWidget::itemChanged, this, [this] { FiltersChanged(); });
    connect(de_from, &QLineEdit::textChanged, this, [this] { FiltersChanged(); });
    connect(de_to, &QLineEdit::textChanged, this, [this] { FiltersChanged(); });
    connect(Rb_project_choi, &QToolButton::clicked, this, [this] {
        QString id = ProjectID, name;
        if (!SelectProjectForSearch(id, name))
            return;
        ProjectID = id;
        e_project->setText(name);
        FiltersChanged();
    });
    connect(rb_date_choi, &QPushButton::clicked, this, [this] {
        int preset = -1;
        ShowDateIntervalDialog(GetLangText(0, QStringLiteral("Teljesítés dátuma")), de_from, de_to, preset);
    });
    resize(1000, 600);
    FinishCreate();
    FiltersChanged();
}

Tproject_details_frm::~Tproject_details_frm() = default;

void Tproject_details_frm::SetProject(const QString &projectId)
{
    ProjectID = projectId.trimmed();
    if (!ProjectID.isEmpty())
        e_project->setText(GetProjectName(ProjectID));
    FiltersChanged();
}

void Tproject_details_frm::FiltersChanged()
{
    b_search->setEnabled(!ProjectID.isEmpty());
    q_item->Close();
    b_xls->setEnabled(false);
    b_view->setEnabled(false);
    btn_details->setEnabled(false);
    b_search->setDefault(true);
}

QStringList Tproject_details_frm::ProjectAndDescendants() const
{
    TZRpcClientDBQuery q;
    q.SetSession(q_item->Session());
    q.SetSql({QStringLiteral("select proj_id, parent_proj_id from projects")});
    q.Open();
    QMultiHash<QString, QString> children;
    QHash<QString, QString> rowIds;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString id = q.FieldByName(QStringLiteral("PROJ_ID"))->AsString();
        rowIds.insert(ProjectIdText(id), id);
        children.insert(ProjectIdText(q.FieldByName(QStringLiteral("PARENT_PROJ_ID"))->AsString()), id);
    }
    // Downwards from the project: its parent and siblings never join.
    QStringList out{rowIds.value(ProjectIdText(ProjectID), ProjectID)};
    QSet<QString> seen{ProjectIdText(ProjectID)};
    for (int i = 0; i < out.size(); ++i)
        for (const QString &child : children.values(ProjectIdText(out.at(i))))
            if (!seen.contains(ProjectIdText(child))) {
                seen.insert(ProjectIdText(child));
                out.append(child);
            }
    return out;
}

QString Tproject_details_frm::ComposeSql(const QStringList &projectParams) const
{
    QStringList sections;
    for (int i = 0; i < chkbox_itemtype->count() && i < int(std::size(kDocTypes)); ++i)
        if (chkbox_itemtype->item(i)->checkState() == Qt::Checked)
            for (int section : kDocTypes[i].sections) {
                // The type's name of the language comes with its rows as a bound value.
                QString sql = SectionSql(section).replace(QStringLiteral("%P"),
                                                          projectParams.join(QStringLiteral(", ")));
                const QString head = QStringLiteral("select %1 ITEMTYPE, ").arg(section);
                sql.replace(0, head.size(), head + QStringLiteral(":TYPENAME%1 TYPENAME, ").arg(section));
                sections.append(sql);
            }
    if (sections.isEmpty())
        return QString();
    return QStringLiteral("select * from (") + sections.join(QStringLiteral(" union ")) +
           QStringLiteral(") order by ITEMTYPE, ITEMNAME");
}

void Tproject_details_frm::b_searchClick()
{
    if (ProjectID.isEmpty())
        return;
    q_item->Close();
    const QStringList ids = ProjectAndDescendants();
    QStringList params;
    for (int i = 0; i < ids.size(); ++i)
        params.append(QStringLiteral(":PPROJECTGUID%1").arg(i));
    const QString sql = ComposeSql(params);
    if (sql.isEmpty()) {
        // No type checked: nothing to look for.
        AppMessageDlg(GetLangText(0, QStringLiteral("Válasszon bizonylat típust!")), mtInformation, mbOK);
        return;
    }
    q_item->SetSql({sql});
    const QDateTime from = de_from->HasDateText() ? qiro::ToQDateTime(de_from->Date())
                                                  : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    const QDateTime to = de_to->HasDateText()
                             ? QDateTime(qiro::ToQDateTime(de_to->Date()).date(), QTime(23, 59, 59))
                             : QDateTime(QDate(2900, 1, 1), QTime(0, 0));
    qiro::masterdata::SetRegisterParam(*q_item, QStringLiteral("FROM_DATE"), from);
    qiro::masterdata::SetRegisterParam(*q_item, QStringLiteral("TO_DATE"), to);
    for (int i = 0; i < ids.size(); ++i)
        qiro::masterdata::SetRegisterParam(*q_item, QStringLiteral("PPROJECTGUID%1").arg(i), ids.at(i));
    for (int section = 0; section <= 14; ++section)
        if (sql.contains(QStringLiteral(":TYPENAME%1 ").arg(section)))
            qiro::masterdata::SetRegisterParam(*q_item, QStringLiteral("TYPENAME%1").arg(section),
                                               TypeName(section));
    q_item->Open();
    FormatGridColumns(tv, 2);
    const bool rows = !q_item->IsEmpty();
    if (rows)
        q_item->First();
    tv->setFocus();
    b_xls->setEnabled(rows);
    b_view->setEnabled(rows);
    btn_details->setEnabled(rows);
    if (rows)
        b_view->setDefault(true);
    b_search->setEnabled(false);
}

int Tproject_details_frm::CurrentItemType() const
{
    return q_item->Active() && !q_item->IsEmpty()
               ? q_item->FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger()
               : -1;
}

void Tproject_details_frm::b_viewClick()
{
    const int type = CurrentItemType();
    if (type < 0)
        return;
    const QString key = q_item->FieldByName(QStringLiteral("ID"))->AsString();
    const int id = key.toInt();
    switch (type) {
    case 0: {
        TSellFormArgs args;
        args.owner = this;
        args.invoiceId = id;
        args.edit = false;
        ShowSellForm(args);
        break;
    }
    case 1: {
        TSupplierInvoiceRequest request;
        request.owner = this;
        request.invoiceId = id;
        request.viewOnly = true;
        TPartsServices::OpenSupplierInvoice(request);
        break;
    }
    case 2:
    case 3:
    case 4: {
        int voucherId = id;
        ShowInternalVoucher(this, 0, voucherId, QString(), false, true, QString());
        break;
    }
    case 5:
    case 6:
        TPartsServices::OpenSupplierOrderVoucher(this, id);
        break;
    case 7: {
        TBuyerOrderVoucherRequest request;
        request.owner = this;
        request.orderId = id;
        request.editable = false;
        TPartsServices::OpenBuyerOrderVoucher(request);
        break;
    }
    case 8:
    case 9:
        TPartsServices::ViewMoveVoucher(this, id);
        break;
    case 10: {
        TWorkformOpenRequest request;
        request.owner = this;
        request.workOrderId = id;
        TNeighbourServices::OpenWorkform(request);
        break;
    }
    case 13: {
        TNcarDealCardRequest request;
        request.owner = this;
        request.ownOrderNumber = key;
        request.kind = QStringLiteral("new");
        TVehicleSalesServices::ShowNcarDealCard(request);
        break;
    }
    case 14:
        TVehicleSalesServices::OpenUsedVehicleCard(this, key);
        break;
    default:
        break; // cash and bank items have no window of their own here
    }
}

void Tproject_details_frm::btn_detailsClick()
{
    const int type = CurrentItemType();
    if (type < 0)
        return;
    switch (type) {
    case 0:
    case 1: {
        TInvoiceItemSearchArgs args;
        args.projectCode = ProjectID;
        ShowInvoiceItemSearch(args);
        break;
    }
    case 2:
    case 3:
    case 4:
        TFinanceServices::ShowInternalVoucherItemList(this, type == 2 ? 3 : type == 3 ? 2 : 5, ProjectID);
        break;
    case 5:
    case 6:
        ShowSupplierOrderList(this, ProjectID);
        break;
    case 7: {
        TBuyerOrdersRequest request;
        request.owner = this;
        request.projectCode = ProjectID;
        TPartsServices::ShowBuyerOrders(request);
        break;
    }
    case 8:
    case 9:
        TPartsServices::ShowStockMoveList(this, {19, 16, 11, 17, 4}, ProjectID);
        break;
    case 10:
        TModuleOpeners::Call(this, QStringLiteral("ShowRepairOrderSearch"), {ProjectID},
                             QStringLiteral("serviceadmin"));
        break;
    case 11:
        TFinanceServices::ShowCashDocumentList(this, 80, ProjectID);
        break;
    case 12:
        TFinanceServices::ShowBankStatementList(this, ProjectID);
        break;
    case 13:
        TVehicleSalesServices::ShowVehicleDealList(this, QStringLiteral("new"), ProjectID);
        break;
    case 14:
        TVehicleSalesServices::ShowUsedVehicleListForProject(this, ProjectID);
        break;
    default:
        break;
    }
}

void ShowProjectDocuments(const QString &projectId)
{
    Tproject_details_frm window(QApplication::activeWindow());
    window.SetProject(projectId);
    window.exec();
}

} // namespace qiro::fleet
