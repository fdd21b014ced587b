#include "documents/prefixes/prefixchooser.h"
#include "documents/prefixes/prefixrules.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "base/languagesource.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/lookupadapters.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QHeaderView>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <functional>

namespace {


// " and get_sm_right(null, '<table>', <column>, <user>,'y') > 0"
QString pcRight(const QString &table, const QString &column, int user)
{
    return QStringLiteral("get_sm_right(null, '%1', %2, %3,'y') > 0").arg(table, column).arg(user);
}

} // namespace

bool PrefixFilterValueSet(const QString &value)
{
    const QString v = value.trimmed();
    return !(v.isEmpty() || v == QLatin1String("0") || v == QLatin1String("()") || v == QLatin1String("(0)") ||
             v.startsWith(QLatin1Char('-')));
}

TPrefix_chose_frm::TPrefix_chose_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("Prefix_chose_frm"));
    setWindowTitle(QStringLiteral("Prefix chose"));
    Language()->SetLanguageID(1003321);
    SetTopic(QStringLiteral("html/prefchose.html"));

    p_site = new QWidget(this);
    p_site->setObjectName(QStringLiteral("p_site"));
    dbc_site = new QComboBox(p_site);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    auto *siteRow = new QHBoxLayout(p_site);
    siteRow->setContentsMargins(0, 0, 0, 0);
    siteRow->addWidget(new QLabel(GetLangText(1000101, QStringLiteral("Telephely")), p_site));
    siteRow->addWidget(dbc_site, 1);
    DBCh_site = new TZDBCheckComboBox(p_site);
    DBCh_site->setObjectName(QStringLiteral("DBCh_site"));
    DBCh_site->SetKeyField(QStringLiteral("site_id"));
    DBCh_site->SetListField(QStringLiteral("site_name"));
    DBCh_site->SetExclusiveSelect(false);
    DBCh_site->hide();
    siteRow->addWidget(DBCh_site, 1);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    q_p = std::make_unique<TZRpcClientDBQuery>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_p.get());
    const struct
    {
        const char *field;
        int textId;
        const char *caption;
        int width;
    } columns[] = {{"PREFIX_VALUE", 1003325, "Prefix", 90}, {"DESCRIPTION", 1003326, "Description", 260}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->Language()->SetDefCaption(QString::fromLatin1(c.caption));
        column->Language()->SetLanguageID(c.textId);
        column->SetWidth(c.width);
    }
    tv->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);

    QHBoxLayout *buttons = CreateOkCancelRow(this, &b_ok, &BitBtn5);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_site);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(420, 200);

    connect(dbc_site, &QComboBox::currentIndexChanged, this, [this] { dbc_siteKeyValueChanged(); });
    connect(DBCh_site, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { dbc_siteKeyValueChanged(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { tvDblClick(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        TPrefixChoice choice;
        const bool has = !CurrentChoice(choice).isNull() && choice.prefixId > 0;
        b_ok->setEnabled(has);
        b_ok->setDefault(has);
    });
    FinishCreate();
}

TPrefix_chose_frm::~TPrefix_chose_frm()
{
    tv->SetDataSource(nullptr);
}

void TPrefix_chose_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    tv->setFocus();
}

void TPrefix_chose_frm::FillSites(int siteId)
{
    const QSignalBlocker block(dbc_site);
    dbc_site->clear();
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    TDataSet *sites = lookups && lookups->GetUserSitesDS() ? lookups->GetUserSitesDS()->DataSet() : nullptr;
    if (sites && sites->Active()) {
        for (sites->First(); !sites->Eof(); sites->Next())
            dbc_site->addItem(sites->FieldByName(QStringLiteral("site_name"))->AsString(),
                              sites->FieldByName(QStringLiteral("site_id"))->AsInteger());
    }
    dbc_site->setCurrentIndex(dbc_site->findData(siteId));
}

void TPrefix_chose_frm::FillSiteChecks(const qiro::CheckComboAccess &callerChecks)
{
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    DBCh_site->SetListSource(lookups ? lookups->GetUserSitesDS() : nullptr);
    OpenLookupListQuiet(DBCh_site);
    qiro::CheckComboOf own(DBCh_site);
    own.ClearChecked();
    QString keys;
    GetCheckComboKeyList(callerChecks, false, keys);
    if (!keys.isEmpty())
        CheckComboSetKeys(own, keys, true);
}

QString TPrefix_chose_frm::RightsCondition() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int user = dm ? dm->LoggedUserData().id : 0;
    QString sql;
    switch (filter.prefixGroup) {
    case 3:
        sql = QStringLiteral("and ") + pcRight(QStringLiteral("INV_TYPE"), QStringLiteral("r.inv_type_id"), user);
        break;
    case 4:
    case 5:
        sql = QStringLiteral("and ") + pcRight(QStringLiteral("MOVETYPES"), QStringLiteral("r.movetype_id"), user);
        break;
    case 7:
        sql = QStringLiteral(" and (r.movetype_id is null or r.movetype_id is not null and ") +
              pcRight(QStringLiteral("MOVETYPES"), QStringLiteral("r.movetype_id"), user) + QStringLiteral(") ") +
              QStringLiteral(" and ") +
              pcRight(QStringLiteral("INTERNAL_VOUCHER_TYPE"), QStringLiteral("r.internal_voucher_type_id"), user);
        break;
    default:
        break;
    }
    if (filter.withItemsOnly)
        sql += QStringLiteral(" and 0 < (select count(*) from prefix_items t where t.prefix_id = r.prefix_id)");
    if (filter.negotiationItemType > 0)
        sql += QStringLiteral(" and 0 < (select count(*) from prefix_items t where t.prefix_id = r.prefix_id and "
                              "t.vhc_neg_item_type_id = %1)")
                   .arg(filter.negotiationItemType);
    return sql;
}

QString TPrefix_chose_frm::FilterConditions() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int user = dm ? dm->LoggedUserData().id : 0;
    QString sql;
    if (dm && dm->GetSysParamFlag(QStringLiteral("prefix_permission_handling_enabled")))
        sql += QStringLiteral(" and ") + pcRight(QStringLiteral("PREFIX"), QStringLiteral("r.prefix_id"), user);
    sql += QStringLiteral(" AND (get_prefix_brand(r.prefix_value) IS NULL OR is_cus_link_brand(get_aktusr_id, "
                          "get_prefix_brand(r.prefix_value) ) IS NOT NULL) ");
    QString condition;
    const bool callerBrand = filter.brandLookup || filter.brandChecks;
    BuildLookupFunctionFilter(QStringLiteral("is_prefix_brand"), condition, QStringLiteral("r.prefix_id"),
                              filter.brandLookup, filter.brandChecks,
                              callerBrand || !dm ? 0 : dm->CurrentBrandId());
    if (!condition.isEmpty())
        sql += QStringLiteral(" and ") + condition;
    if (filter.siteChecks) {
        // The window's own check list, which started from the caller's checked sites. It
        // counts before the window is first shown too.
        const qiro::CheckComboOfUnhidden own(DBCh_site);
        BuildLookupFunctionFilter(QStringLiteral("is_prefix_site"), condition, QStringLiteral("r.prefix_id"), nullptr,
                                  &own, 0);
    } else {
        const int site = dbc_site->currentIndex() >= 0 ? dbc_site->currentData().toInt() : 0;
        condition.clear();
        if (site > 0)
            BuildLookupFunctionFilter(QStringLiteral("is_prefix_site"), condition, QStringLiteral("r.prefix_id"),
                                      nullptr, nullptr, site);
    }
    if (!condition.isEmpty())
        sql += QStringLiteral(" and ") + condition;
    // Numbers are written as numbers, lists as the caller gave them (digits, commas
    // and parentheses only: anything else in a list sets no condition).
    static const QRegularExpression listForm(QStringLiteral("^\\(\\s*\\d+(\\s*,\\s*\\d+)*\\s*\\)$"));
    const auto number = [&](const char *column, int value) {
        if (value > 0)
            sql += QStringLiteral(" and %1 = %2").arg(QLatin1String(column)).arg(value);
    };
    const auto list = [&](const char *column, const QString &value) {
        if (PrefixFilterValueSet(value) && listForm.match(value.trimmed()).hasMatch())
            sql += QStringLiteral(" and %1 in %2").arg(QLatin1String(column), value.trimmed());
    };
    number("r.prefix_group_id", filter.prefixGroup);
    number("r.in_out", filter.direction);
    list("r.movetype_id", filter.movementTypes);
    list("r.inv_type_id", filter.invoiceTypes);
    list("r.order_type_id", filter.orderTypes);
    number("r.worktype_id", filter.workType);
    number("r.car_orign_id", filter.carOrigin);
    const QString payTypes = filter.payTypes.trimmed();
    if (!payTypes.isEmpty() && payTypes != QLatin1String("(0)") && listForm.match(payTypes).hasMatch())
        sql += QStringLiteral(" and r.wptype_id in ") + payTypes;
    list("r.Internal_voucher_type_id", filter.internalVoucherTypes);
    if (filter.receiptOnly)
        sql += QStringLiteral(" and r.is_receipt is not null");
    sql += filter.tenderPrefixes ? QStringLiteral(" and r.wkf_tender_prefix is not null")
                                 : QStringLiteral(" and r.wkf_tender_prefix is null");
    if (filter.internalInvoicesOnly)
        sql += QStringLiteral(" and r.external_invoice is null");
    else if (filter.externalInvoicesOnly)
        sql += QStringLiteral(" and r.external_invoice is NOT null");
    return sql;
}

int TPrefix_chose_frm::re_fresh()
{
    tv->SetDataSource(nullptr);
    q_p->Close();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm)
        q_p->SetSession(dm->GetAppSession());
    q_p->SetSql({QStringLiteral("SELECT r.prefix_id"), QStringLiteral(",r.prefix_value"), QStringLiteral(",r.movetype_id"),
                 QStringLiteral(",r.wptype_id"), QStringLiteral(",r.inv_type_id"), QStringLiteral(",r.order_type_id"),
                 QStringLiteral(",r.internal_voucher_type_id"), QStringLiteral(",r.prefix_group_id"),
                 QStringLiteral(",r.in_out"), QStringLiteral(",r.autoprint"),
                 QStringLiteral(",p.prefix_value AS receiptprefix"),
                 QStringLiteral(",paramsname('PREFIX', :langid, r.prefix_id) AS description"),
                 QStringLiteral("FROM prefix p"), QStringLiteral(",prefix r"),
                 QStringLiteral("WHERE p.prefix_id(+) = r.receipt_prefix"), RightsCondition(), FilterConditions(),
                 QStringLiteral("AND r.deleted IS NULL"), QStringLiteral("AND r.can_select IS NULL"),
                 QStringLiteral("ORDER BY 2")});
    qiro::Param *lang = q_p->ParamByName(QStringLiteral("langid"));
    lang->dataType = ftInteger;
    lang->value = PrefixLanguageId();
    q_p->Open();
    tv->SetDataSource(m_source.get());
    tv->ApplyArrangement();
    const int rows = q_p->RecordCount();
    layout()->activate();
    resize(width(), height() - grid->height() + (rows + 1) * GridRowHeight() + 4 + tv->horizontalHeader()->height());
    int focus = 0;
    if (filter.initialPrefix > 0) {
        const TField *id = q_p->FieldByName(QStringLiteral("PREFIX_ID"));
        for (int r = 0; r < tv->RowCount(); ++r) {
            if (tv->RowPosition(r) >= 0 && q_p->ValueAt(tv->RowPosition(r), id).toInt() == filter.initialPrefix) {
                focus = r;
                break;
            }
        }
    }
    if (rows > 0)
        tv->SetFocusedRowIndex(focus);
    TPrefixChoice choice;
    const bool has = rows > 0 && !CurrentChoice(choice).isNull() && choice.prefixId > 0;
    b_ok->setEnabled(has);
    b_ok->setDefault(has);
    return rows;
}

void TPrefix_chose_frm::dbc_siteKeyValueChanged()
{
    if (!settingUp)
        re_fresh();
}

void TPrefix_chose_frm::tvDblClick()
{
    if (b_ok->isEnabled())
        done(QDialog::Accepted);
}

QString TPrefix_chose_frm::CurrentChoice(TPrefixChoice &choice) const
{
    const int row = tv->FocusedRowIndex();
    const int position = row >= 0 ? tv->RowPosition(row) : -1;
    if (position < 0 || !q_p->Active())
        return QString();
    const auto value = [&](const char *name) { return q_p->ValueAt(position, q_p->FieldByName(QString::fromLatin1(name))); };
    choice.prefixId = value("PREFIX_ID").toInt();
    choice.movementType = value("MOVETYPE_ID").toInt();
    choice.payType = value("WPTYPE_ID").toInt();
    choice.invoiceType = value("INV_TYPE_ID").toInt();
    choice.orderType = value("ORDER_TYPE_ID").toInt();
    choice.internalVoucherType = value("INTERNAL_VOUCHER_TYPE_ID").toInt();
    choice.receiptPrefix = value("RECEIPTPREFIX").toString();
    choice.autoprint = !value("AUTOPRINT").toString().isEmpty();
    return value("PREFIX_VALUE").toString();
}

QString ChoosePrefixEx(const TPrefixFilter &filter, TPrefixChoice &choice)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TPrefix_chose_frm form(QApplication::activeWindow());
    form.filter = filter;
    form.filter.initialPrefix = choice.prefixId;
    form.settingUp = true;
    const bool siteShown = filter.siteLookup || filter.siteChecks || filter.showSite;
    form.p_site->setVisible(siteShown);
    int site = dm ? dm->OwnSiteId() : 0;
    if (filter.siteLookup) {
        const QVariant key = filter.siteLookup->KeyValue();
        site = JsonIsNone(key) ? 0 : JsonToIntDef(key);
    }
    form.FillSites(site);
    form.dbc_site->setVisible(!filter.siteChecks);
    form.DBCh_site->setVisible(filter.siteChecks);
    if (filter.siteChecks)
        form.FillSiteChecks(*filter.siteChecks);
    form.settingUp = false;
    const int rows = form.re_fresh();
    if (rows == 0) {
        QString group;
        if (dm)
            dm->GetLingualText(QStringLiteral("prefix_group"), filter.prefixGroup, 0, QString(), false, group);
        QString text = QStringLiteral("Nincs választható prefix (%s)!");
        LookupLangText(1000786, text);
        AppMessageDlg(text.replace(QStringLiteral("%s"), group), mtInformation, mbOK);
        return QString();
    }
    if (rows > 1 && form.ShowModal() != QDialog::Accepted)
        return QString();
    TPrefixChoice chosen;
    const QString prefix = form.CurrentChoice(chosen);
    if (prefix.isNull() || chosen.prefixId <= 0)
        return QString();
    // An incoming delivery note asks the user to log in again where the system says so.
    if (dm && dm->GetSysParamFlag(QStringLiteral("delivery_note_record_authorized"))) {
        const int position = form.tv->RowPosition(form.tv->FocusedRowIndex());
        const int inOut = form.q_p->ValueAt(position, form.q_p->FieldByName(QStringLiteral("IN_OUT"))).toInt();
        const int group = form.q_p->ValueAt(position, form.q_p->FieldByName(QStringLiteral("PREFIX_GROUP_ID"))).toInt();
        if (inOut == 1 && group == 4) {
            QString name = dm->LoggedUserData().username;
            QString password;
            if (!dm->ShowLoginDialog(name, password, true, false))
                return QString();
        }
    }
    choice = chosen;
    return prefix;
}

namespace {

QString pcList(int id)
{
    return QStringLiteral("(%1)").arg(id);
}

// Runs the chooser with prefixId as the prefix to focus; on a choice prefixId and what
// take copies are written.
QString pcChoose(const TPrefixFilter &f, int &prefixId, const std::function<void(const TPrefixChoice &)> &take = {})
{
    TPrefixChoice c;
    c.prefixId = prefixId;
    const QString prefix = ChoosePrefixEx(f, c);
    if (!prefix.isEmpty()) {
        prefixId = c.prefixId;
        if (take)
            take(c);
    }
    return prefix;
}

TPrefixFilter pcFilter(int prefixGroup, int direction, const QString &invoiceTypes = QString())
{
    TPrefixFilter f;
    f.prefixGroup = prefixGroup;
    f.direction = direction;
    f.invoiceTypes = invoiceTypes;
    return f;
}

QString pcInvoiceChoice(const TPrefixFilter &f, int &prefixId, int &movementType, int &payType, int &invoiceType,
                        QString &receiptPrefix)
{
    return pcChoose(f, prefixId, [&](const TPrefixChoice &c) {
        movementType = c.movementType;
        payType = c.payType;
        invoiceType = c.invoiceType;
        receiptPrefix = c.receiptPrefix;
    });
}

} // namespace

QString ChoosePrefix(int prefixGroup, int direction, int invoiceType, int orderType, int workType,
                     const QString &movementTypes, const QString &payTypes, int &prefixId, int &movementType,
                     int &payType, int &invoiceTypeOut, const qiro::LookupChoice *brandLookup,
                     const qiro::CheckComboAccess *brandChecks, const qiro::LookupChoice *siteLookup,
                     const qiro::CheckComboAccess *siteChecks, bool tenderPrefixes, bool internalInvoicesOnly,
                     bool externalInvoicesOnly, bool showSite)
{
    TPrefixFilter f = pcFilter(prefixGroup, direction, pcList(invoiceType));
    f.orderTypes = pcList(orderType);
    f.workType = workType;
    f.movementTypes = movementTypes;
    f.payTypes = payTypes;
    f.brandLookup = brandLookup;
    f.brandChecks = brandChecks;
    f.siteLookup = siteLookup;
    f.siteChecks = siteChecks;
    f.tenderPrefixes = tenderPrefixes;
    f.internalInvoicesOnly = internalInvoicesOnly;
    f.externalInvoicesOnly = externalInvoicesOnly;
    f.showSite = showSite;
    return pcChoose(f, prefixId, [&](const TPrefixChoice &c) {
        movementType = c.movementType;
        payType = c.payType;
        invoiceTypeOut = c.invoiceType;
    });
}

QString ChoosePrefixSimple(int prefixGroup, int direction, int workType, const QString &invoiceTypes,
                           const QString &movementTypes, const QString &payTypes, const QString &orderTypes,
                           int &prefixId, int &movementType, int &payType, int &invoiceType, int &orderType)
{
    TPrefixFilter f = pcFilter(prefixGroup, direction, invoiceTypes);
    f.workType = workType;
    f.movementTypes = movementTypes;
    f.payTypes = payTypes;
    f.orderTypes = orderTypes;
    return pcChoose(f, prefixId, [&](const TPrefixChoice &c) {
        movementType = c.movementType;
        payType = c.payType;
        invoiceType = c.invoiceType;
        orderType = c.orderType;
    });
}

QString ChoosePrefixForInvTypes(int prefixGroup, int direction, const QString &invoiceTypes, int &prefixId,
                                int &movementType, int &payType, int &invoiceType, QString &receiptPrefix)
{
    return pcInvoiceChoice(pcFilter(prefixGroup, direction, invoiceTypes), prefixId, movementType, payType,
                           invoiceType, receiptPrefix);
}

QString ChoosePrefixWithItems(int prefixGroup, int direction, const QString &invoiceTypes, int &prefixId,
                              int &movementType, int &payType, int &invoiceType, QString &receiptPrefix,
                              bool internalInvoicesOnly, bool externalInvoicesOnly, bool showSite)
{
    TPrefixFilter f = pcFilter(prefixGroup, direction, invoiceTypes);
    f.withItemsOnly = true;
    f.internalInvoicesOnly = internalInvoicesOnly;
    f.externalInvoicesOnly = externalInvoicesOnly;
    f.showSite = showSite;
    return pcInvoiceChoice(f, prefixId, movementType, payType, invoiceType, receiptPrefix);
}

QString ChooseReceiptPrefix(int prefixGroup, int direction, const QString &invoiceTypes, int &prefixId,
                            int &movementType, int &payType, int &invoiceType, QString &receiptPrefix,
                            bool receiptOnly)
{
    TPrefixFilter f = pcFilter(prefixGroup, direction, invoiceTypes);
    f.receiptOnly = receiptOnly;
    return pcInvoiceChoice(f, prefixId, movementType, payType, invoiceType, receiptPrefix);
}

QString ChooseInternalVoucherPrefix(int direction, const QString &internalVoucherTypes, int &prefixId,
                                    int &internalVoucherType)
{
    TPrefixFilter f = pcFilter(7, direction);
    f.internalVoucherTypes = internalVoucherTypes;
    return pcChoose(f, prefixId, [&](const TPrefixChoice &c) { internalVoucherType = c.internalVoucherType; });
}

QString ChooseNegotiationPrefix(int prefixGroup, int negotiationItemType, int &prefixId)
{
    TPrefixFilter f = pcFilter(prefixGroup, 0);
    f.negotiationItemType = negotiationItemType;
    return pcChoose(f, prefixId);
}

QString ChoosePrefixForSite(int prefixGroup, int direction, int &prefixId, bool internalInvoicesOnly,
                            bool externalInvoicesOnly, const qiro::LookupChoice *siteLookup)
{
    TPrefixFilter f = pcFilter(prefixGroup, direction);
    f.internalInvoicesOnly = internalInvoicesOnly;
    f.externalInvoicesOnly = externalInvoicesOnly;
    f.siteLookup = siteLookup;
    f.showSite = true;
    return pcChoose(f, prefixId);
}

QString InvoiceTypesOfDirection(int direction, bool depositWithVat, int systemType)
{
    QStringList ids;
    if (direction == 1) {
        ids << QStringLiteral("3") << QStringLiteral("6") << QStringLiteral("4") << QStringLiteral("12");
        if (!depositWithVat)
            ids << QStringLiteral("14");
    } else {
        ids << QStringLiteral("1") << QStringLiteral("7") << QStringLiteral("11");
        ids << (depositWithVat ? QStringLiteral("5") : QStringLiteral("13"));
        if (systemType == 4)
            ids << QStringLiteral("8");
    }
    return QLatin1Char('(') + ids.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString ChooseInvoicePrefixByDirection(int direction, bool internalInvoicesOnly, bool externalInvoicesOnly)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString types = InvoiceTypesOfDirection(
        direction, dm && dm->GetSysParamFlag(QStringLiteral("deposit_with_vat")),
        dm ? dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) : 0);
    int prefixId = 0, movementType = 0, payType = 0, invoiceType = 0;
    QString receipt;
    const QString prefix = ChoosePrefixWithItems(3, direction, types, prefixId, movementType, payType, invoiceType,
                                                 receipt, internalInvoicesOnly, externalInvoicesOnly, false);
    if (prefix.isEmpty())
        return QString();
    if (dm && !dm->CheckRecordRight(QStringLiteral("INV_TYPE"), invoiceType, false))
        return QString();
    return prefix;
}
