#include "finance/export/uctexport.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/inifile.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "finance/core/uctbatch.h"
#include "finance/core/uctwriters.h"
#include "finance/desks/deskgrid.h"
#include "finance/export/uctexpabra.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "controls/zmessagedlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace md = qiro::masterdata;
using namespace qiro::finance;

namespace {

QLineEdit *uxShownField(QWidget *owner, const char *name)
{
    auto *e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

TZcxGridDBTableView *uxGrid(QWidget *owner, const char *name, TDataSource *source,
                            std::initializer_list<TDeskColumn> columns)
{
    auto *grid = new TZcxGrid(owner);
    TZcxGridDBTableView *view = grid->CreateView();
    view->setObjectName(QLatin1String(name));
    view->OptionsCustomize.ColumnGrouping = false;
    AddDeskColumns(view, columns);
    view->SetDataSource(source);
    return view;
}

QVariant uxField(const TZRpcClientDBQuery *query, int record, const char *name)
{
    const TField *f = query->Active() ? query->FindField(QLatin1String(name)) : nullptr;
    return f && record >= 0 && record < query->RecordCount() ? query->ValueAt(record, f) : QVariant();
}

// The display texts of the head list, as CASE expressions over our own fixed texts.
QString uxCaseOf(const char *column, const QList<int> &values, QString (*textOf)(const QVariant &))
{
    QString sql = QStringLiteral("case %1").arg(QLatin1String(column));
    for (int v : values)
        sql += QStringLiteral(" when %1 then '%2'").arg(v).arg(textOf(v).replace(QLatin1Char('\''), QStringLiteral("''")));
    return sql + QStringLiteral(" else cast(%1 as varchar2(20)) end").arg(QLatin1String(column));
}

QString uxHeadColumns(const char *alias)
{
    const QString a = QLatin1String(alias);
    return QStringLiteral("%1, %2 typ_text, %3 error_text")
        .arg(a + QStringLiteral(".*"),
             uxCaseOf(qPrintable(a + QStringLiteral(".ref_vou_type_id")), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                      &UctDocumentKindText),
             uxCaseOf(qPrintable(a + QStringLiteral(".error_code")),
                      {0, 1, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1012}, &UctCheckResultText));
}

int uxLanguage()
{
    TZLanguageSource *source = GetLanguageSource();
    return (source ? source->ActiveLanguage() : 0) + 1;
}

QString uxTicked(QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("y") : QString();
}

} // namespace

TUct_Export_frm::TUct_Export_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("Uct_Export_frm"));
    setWindowTitle(QStringLiteral("Definícia exportnej dávky"));
    m_heads = NewDeskQuery(this, m_headSource);
    m_lines = NewDeskQuery(this, m_lineSource);
    m_exports = NewDeskQuery(this, m_exportSource);
    m_partners = NewDeskQuery(this, m_partnerSource);

    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));
    ts_def = new QWidget;
    ts_search = new QWidget;
    ts_data = new QWidget;
    ts_partners = new QWidget;
    pc->addTab(ts_def, QStringLiteral("Definícia dávky"));
    pc->addTab(ts_search, QStringLiteral("Vyhľadávanie"));
    pc->addTab(ts_data, QStringLiteral("Údaje dávky"));
    pc->addTab(ts_partners, QStringLiteral("Údaje partnerov"));

    const auto exitButton = [this](QWidget *tab, const char *name) {
        QPushButton *b = DeskButton(tab, name, 0, "Odísť");
        connect(b, &QPushButton::clicked, this, &QDialog::reject);
        return b;
    };

    // The batch's definition: the period and the kinds of document.
    e_from = new TZDateEdit(ts_def);
    e_from->setObjectName(QStringLiteral("e_from"));
    e_to = new TZDateEdit(ts_def);
    e_to->setObjectName(QStringLiteral("e_to"));
    for (TZDateEdit *date : {e_from, e_to})
        date->setMaximumWidth(130);
    b_interval = DeskDateIntervalButton(ts_def, e_from, e_to, -1, QStringLiteral("Obdobie"));
    auto *period = new QGroupBox(QStringLiteral("Obdobie"), ts_def);
    auto *periodRow = new QHBoxLayout(period);
    periodRow->addWidget(e_from);
    periodRow->addWidget(new QLabel(QStringLiteral("–"), period));
    periodRow->addWidget(e_to);
    periodRow->addWidget(b_interval);
    periodRow->addStretch();
    auto *kinds = new QGridLayout;
    const auto kindGroup = [&](int row, int column, const char *caption, const char *box, QCheckBox *&check,
                               const char *prefixName, QLineEdit **prefix) {
        auto *group = new QGroupBox(QString::fromUtf8(caption), ts_def);
        auto *l = new QVBoxLayout(group);
        check = new QCheckBox(QStringLiteral("Exportovať"), group);
        check->setObjectName(QLatin1String(box));
        l->addWidget(check);
        if (prefix) {
            auto *line = new QHBoxLayout;
            *prefix = new QLineEdit(group);
            (*prefix)->setObjectName(QLatin1String(prefixName));
            (*prefix)->setMaxLength(200);
            line->addWidget(DeskLabel(QStringLiteral("Prefixy:"), *prefix));
            line->addWidget(*prefix, 1);
            l->addLayout(line);
        }
        l->addStretch();
        kinds->addWidget(group, row, column);
    };
    kindGroup(0, 0, "Faktúry", "cb_invo", cb_invo, "e_invo_prefix", &e_invo_prefix);
    kindGroup(0, 1, "Interné doklady", "cb_intv", cb_intv, "e_intv_prefix", &e_intv_prefix);
    kindGroup(0, 2, "Pokladničné doklady", "cb_cash", cb_cash, "e_cash_prefix", &e_cash_prefix);
    kindGroup(1, 0, "Skladové doklady", "cb_stck", cb_stck, nullptr, nullptr);
    kindGroup(1, 1, "Kompenzácie", "cb_comp", cb_comp, nullptr, nullptr);
    kindGroup(1, 2, "Úhrady", "cb_swit", cb_swit, nullptr, nullptr);
    b_create = DeskButton(ts_def, "b_create", 0, "Vytvorť novú dávku");
    b_exported = DeskButton(ts_def, "b_exported", 0, "Exportované dávky");
    {
        auto *l = new QVBoxLayout(ts_def);
        l->addWidget(period);
        l->addLayout(kinds);
        l->addStretch();
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(b_create);
        buttons->addWidget(b_exported);
        buttons->addStretch();
        buttons->addWidget(exitButton(ts_def, "b_exit_def"));
        l->addLayout(buttons);
    }

    // Earlier exports.
    tv_exports = uxGrid(ts_search, "tv_exports", m_exportSource.get(),
                        {{"exp_date", 0, "Dátum exportu"},
                         {"fromdate", 0, "Obdobie od"},
                         {"todate", 0, "Obdobie do"},
                         {"file_name", 0, "Názov súboru"},
                         {"cus_file_name", 0, "Názov súboru partnerov"},
                         {"user_name", 0, "Vytvoril"}});
    b_search = DeskButton(ts_search, "b_search", 0, "Hľadať");
    b_contents = DeskButton(ts_search, "b_contents", 0, "Obsah dávky");
    b_new = DeskButton(ts_search, "b_new", 0, "Nová dávka");
    {
        auto *l = new QVBoxLayout(ts_search);
        l->addWidget(tv_exports->parentWidget(), 1);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(b_search);
        buttons->addWidget(b_contents);
        buttons->addWidget(b_new);
        buttons->addStretch();
        buttons->addWidget(exitButton(ts_search, "b_exit_search"));
        l->addLayout(buttons);
    }

    // The batch: heads above, the current head's posting lines below.
    e_file_name = uxShownField(ts_data, "e_file_name");
    e_cre_date = uxShownField(ts_data, "e_cre_date");
    e_creator = uxShownField(ts_data, "e_creator");
    cb_payments = new QCheckBox(QStringLiteral("Zobraziť prepojenia úhrad"), ts_data);
    cb_payments->setObjectName(QStringLiteral("cb_payments"));
    tv_heads = uxGrid(ts_data, "tv_heads", m_headSource.get(),
                      {{"ref_vou_head_id", 0, "ID"},
                       {"typ_text", 0, "Typ dokladu"},
                       {"ref_vou_number", 0, "Číslo dokladu"},
                       {"error_text", 0, "Kód chyby"},
                       {"error_memo", 0, "Poznámka k chybe"}});
    tv_lines = uxGrid(ts_data, "tv_lines", m_lineSource.get(),
                      {{"code", 0, "Účet"},
                       {"name", 0, "Názov účtu"},
                       {"dr", 0, "MD"},
                       {"cr", 0, "D"},
                       {"var_symbol", 0, "Variabilný symbol"},
                       {"memo", 0, "Poznámka"},
                       {"dr_dev", 0, "MD mena"},
                       {"cr_dev", 0, "D mena"},
                       {"tax_base", 0, "Základ dane"},
                       {"tax_base_curr", 0, "Základ dane mena"},
                       {"tax_rate", 0, "Sadzba dane"},
                       {"costcover_code", 0, "Kód strediska"},
                       {"costcover_name", 0, "Názov strediska"},
                       {"intra_type_code", 0, "Intrastat"},
                       {"commodity", 0, "Tovar/Služba"}});
    const auto widths = [](TZcxGridDBTableView *view, std::initializer_list<std::pair<const char *, int>> list) {
        for (const auto &[field, width] : list)
            view->ColumnByFieldName(QLatin1String(field))->SetWidth(width);
    };
    widths(tv_exports, {{"exp_date", 140}, {"fromdate", 90}, {"todate", 90}, {"file_name", 220},
                        {"cus_file_name", 200}, {"user_name", 160}});
    widths(tv_heads, {{"ref_vou_head_id", 70}, {"typ_text", 140}, {"ref_vou_number", 170}, {"error_text", 280},
                      {"error_memo", 280}});
    widths(tv_lines, {{"code", 70}, {"name", 190}, {"dr", 90}, {"cr", 90}, {"var_symbol", 110}, {"memo", 160},
                      {"dr_dev", 90}, {"cr_dev", 90}, {"tax_base", 90}, {"tax_base_curr", 90}, {"tax_rate", 70},
                      {"costcover_code", 80}, {"costcover_name", 140}, {"intra_type_code", 60}, {"commodity", 80}});
    for (const char *amount : {"dr", "cr", "dr_dev", "cr_dev", "tax_base", "tax_base_curr"})
        tv_lines->ColumnByFieldName(QLatin1String(amount))->DisplayFormat = QStringLiteral(",0.00");
    b_check = DeskButton(ts_data, "b_check", 0, "Overiť dávku");
    b_export = DeskButton(ts_data, "b_export", 0, "Exportovať dávku");
    b_voucher = DeskButton(ts_data, "b_voucher", 0, "Likvidačný list");
    b_mass_voucher = DeskButton(ts_data, "b_mass_voucher", 0, "Hromadná tlač likvid.listov");
    {
        auto *l = new QVBoxLayout(ts_data);
        auto *fields = new QHBoxLayout;
        fields->addWidget(DeskLabel(QStringLiteral("Názov súboru:"), e_file_name));
        fields->addWidget(e_file_name, 2);
        fields->addWidget(DeskLabel(QStringLiteral("Dátum vytvorenia:"), e_cre_date));
        fields->addWidget(e_cre_date, 1);
        fields->addWidget(DeskLabel(QStringLiteral("Vytvoril:"), e_creator));
        fields->addWidget(e_creator, 1);
        l->addLayout(fields);
        l->addWidget(cb_payments);
        auto *splitter = new QSplitter(Qt::Vertical, ts_data);
        splitter->addWidget(tv_heads->parentWidget());
        splitter->addWidget(tv_lines->parentWidget());
        l->addWidget(splitter, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(b_check);
        buttons->addWidget(b_export);
        buttons->addWidget(b_voucher);
        buttons->addWidget(b_mass_voucher);
        buttons->addStretch();
        buttons->addWidget(exitButton(ts_data, "b_exit_data"));
        l->addLayout(buttons);
    }

    // The batch's partners.
    e_cus_file_name = uxShownField(ts_partners, "e_cus_file_name");
    tv_partners = uxGrid(ts_partners, "tv_partners", m_partnerSource.get(),
                         {{"cus_code", 0, "Kód"}, {"cus_name", 0, "Meno"}});
    widths(tv_partners, {{"cus_code", 100}, {"cus_name", 320}});
    {
        auto *l = new QVBoxLayout(ts_partners);
        auto *fields = new QHBoxLayout;
        fields->addWidget(DeskLabel(QStringLiteral("Názov súboru partnerov"), e_cus_file_name));
        fields->addWidget(e_cus_file_name, 1);
        l->addLayout(fields);
        l->addWidget(tv_partners->parentWidget(), 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(exitButton(ts_partners, "b_exit_partners"));
        l->addLayout(buttons);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pc);

    connect(b_create, &QPushButton::clicked, this, &TUct_Export_frm::CreateBatch);
    connect(b_exported, &QPushButton::clicked, this, [this] { SetMode(2); });
    connect(b_new, &QPushButton::clicked, this, [this] { SetMode(1); });
    connect(b_search, &QPushButton::clicked, this, &TUct_Export_frm::SearchExports);
    connect(b_contents, &QPushButton::clicked, this, &TUct_Export_frm::OpenExported);
    connect(tv_exports, &QAbstractItemView::doubleClicked, this, [this] { OpenExported(); });
    connect(b_check, &QPushButton::clicked, this, &TUct_Export_frm::CheckBatch);
    connect(b_export, &QPushButton::clicked, this, &TUct_Export_frm::ExportBatch);
    connect(b_voucher, &QPushButton::clicked, this, &TUct_Export_frm::PrintVoucher);
    connect(b_mass_voucher, &QPushButton::clicked, this, &TUct_Export_frm::PrintAllVouchers);
    connect(cb_payments, &QCheckBox::toggled, this, [this] {
        if (m_exportId == 0)
            LoadPrepared();
    });
    connect(tv_heads, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { HeadChanged(); });
    resize(1000, 620);
}

TUct_Export_frm::~TUct_Export_frm()
{
    for (TZcxGridDBTableView *v : {tv_exports, tv_heads, tv_lines, tv_partners})
        v->SetDataSource(nullptr);
}

void TUct_Export_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    SetMode(m_mode);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetSysParamInt(QStringLiteral("uct_export_type")) == 7) {
        cb_invo->setChecked(true);
        cb_intv->setChecked(true);
        cb_stck->setChecked(true);
        const QDate today = qiro::ClockToday();
        e_from->SetDate(qiro::ToDateTime(today.addDays(-30)));
        e_to->SetDate(qiro::ToDateTime(today));
        b_check->hide();
        b_voucher->hide();
    }
}

void TUct_Export_frm::SetMode(int mode)
{
    m_mode = mode;
    pc->setTabVisible(pc->indexOf(ts_def), mode == 1);
    pc->setTabVisible(pc->indexOf(ts_search), mode == 2);
    pc->setCurrentWidget(mode == 1 ? ts_def : ts_search);
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool wintes = dm && dm->GetSysParamInt(QStringLiteral("uct_export_type")) == 7;
    b_check->setVisible(mode == 1 && !wintes);
}

void TUct_Export_frm::CreateBatch()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate from = DeskDay(e_from), to = DeskDay(e_to);
    const QString refused = UctPeriodError(from, to, dm ? dm->GetSysParamInt(QStringLiteral("uct_export_type")) : 1);
    if (!refused.isEmpty()) {
        AppMessageDlg(refused, mtWarning, mbOK);
        (from.isValid() ? e_to : e_from)->setFocus();
        return;
    }
    m_exportId = 0;
    e_file_name->setText(QStringLiteral("*vytvára sa*"));
    e_cus_file_name->setText(QStringLiteral("*vytvára sa*"));
    e_cre_date->clear();
    e_creator->clear();
    const auto prefix = [](QCheckBox *box, QLineEdit *edit) {
        return box->isChecked() ? QVariant(edit->text().trimmed()) : QVariant();
    };
    try {
        md::RunRegisterProc(QStringLiteral("UCT_PCK.UCT_CREATE_DAVKA"),
                            {{QStringLiteral("pFrom_date"), from},
                             {QStringLiteral("pTo_date"), to},
                             {QStringLiteral("pExp_INVO"), uxTicked(cb_invo)},
                             {QStringLiteral("pExp_INTV"), uxTicked(cb_intv)},
                             {QStringLiteral("pExp_CASH"), uxTicked(cb_cash)},
                             {QStringLiteral("pExp_STCK"), uxTicked(cb_stck)},
                             {QStringLiteral("pExp_COMP"), uxTicked(cb_comp)},
                             {QStringLiteral("pExp_SWIT"), uxTicked(cb_swit)},
                             {QStringLiteral("pExp_INVO_prefix"), prefix(cb_invo, e_invo_prefix)},
                             {QStringLiteral("pExp_INTV_prefix"), prefix(cb_intv, e_intv_prefix)},
                             {QStringLiteral("pExp_CASH_prefix"), prefix(cb_cash, e_cash_prefix)}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    LoadPrepared();
    pc->setCurrentWidget(ts_data);
}

void TUct_Export_frm::LoadPrepared()
{
    m_loading = true;
    try {
        QString sql = QStringLiteral("SELECT %1 FROM UCT_DAVKA d").arg(uxHeadColumns("d"));
        if (!cb_payments->isChecked())
            sql += QStringLiteral(" WHERE ref_vou_type_id not in (6,7)");
        ReopenDeskQuery(m_heads.get(), sql + QStringLiteral(" ORDER BY d.uct_head_id"));
    } catch (const std::exception &e) {
        m_loading = false;
        md::ShowRegisterError(this, e);
        return;
    }
    m_loading = false;
    LoadPartners(0);
    HeadChanged();
}

void TUct_Export_frm::LoadExported(int exportId)
{
    m_loading = true;
    try {
        ReopenDeskQuery(m_heads.get(),
                 QStringLiteral("SELECT %1 FROM (SELECT h.id uct_head_id, h.ref_vou_head_id, h.ref_vou_type_id, "
                                "h.ref_vou_number, cast(null as number) error_code, cast(null as varchar2(400)) "
                                "error_memo FROM uct_head h WHERE h.export_id = :export_id) x ORDER BY x.uct_head_id")
                     .arg(uxHeadColumns("x")),
                 {{QStringLiteral("export_id"), exportId}});
    } catch (const std::exception &e) {
        m_loading = false;
        md::ShowRegisterError(this, e);
        return;
    }
    m_loading = false;
    LoadPartners(exportId);
    HeadChanged();
}

void TUct_Export_frm::LoadPartners(int exportId)
{
    try {
        ReopenDeskQuery(m_partners.get(),
                 QStringLiteral("SELECT c.cus_code, c.cus_name FROM CUSTOMER c, UCT_EXP_CUSTOMER e WHERE c.cus_id = "
                                "e.cus_id AND e.EXPORT_ID = :pEXPORT_ID ORDER BY c.cus_code"),
                 {{QStringLiteral("pEXPORT_ID"), exportId}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
}

void TUct_Export_frm::HeadChanged()
{
    if (m_loading)
        return;
    const int row = tv_heads->FocusedRowIndex();
    const int record = row >= 0 ? tv_heads->RowPosition(row) : -1;
    const int head = uxField(m_heads.get(), record, "uct_head_id").toInt();
    if (head <= 0) {
        m_lines->Close();
        return;
    }
    try {
        ReopenDeskQuery(m_lines.get(),
                 QStringLiteral(
                     "SELECT a.code, a.name, i.dr, i.cr, i.dr_dev, i.cr_dev, i.var_symbol, i.memo, t.tax_base, "
                     "t.tax_base_curr, t.tax_rate, t.tax_id, t.in_out, t.country_type_id, t.commodity, "
                     "t.intra_type_id, t.memo tax_memo, t.rule_memo, case t.intra_type_id when 1 then '-' when 2 "
                     "then 'N' else '-' end intra_type_code, c.costcover_code, "
                     "paramsname('COSTCOVER', :pLANG_ID, c.costcover_id) costcover_name FROM uct_item i JOIN "
                     "uct_account a ON a.id = i.account_id LEFT JOIN uct_taxitem t ON t.item_id = i.id LEFT JOIN "
                     "costcover c ON c.costcover_id = i.constcover_id WHERE i.head_id = :pHEAD_ID ORDER BY i.id"),
                 {{QStringLiteral("pHEAD_ID"), head}, {QStringLiteral("pLANG_ID"), uxLanguage()}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
}

void TUct_Export_frm::CheckBatch()
{
    try {
        md::RunRegisterProc(QStringLiteral("UCT_PCK.UCT_CHECK_DAVKA"), {});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    LoadPrepared();
}

void TUct_Export_frm::ExportBatch()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        if (m_exportId > 0)
            WriteExportFiles(m_exportId);
        if (m_mode != 1)
            return;
        const UctPackage package = UctPackageOf(dm->GetSysParamInt(QStringLiteral("uct_export_type")));
        UctBatchKinds kinds;
        kinds.invoices = cb_invo->isChecked();
        kinds.internal = cb_intv->isChecked();
        kinds.cash = cb_cash->isChecked();
        kinds.stock = cb_stck->isChecked();
        kinds.compensations = cb_comp->isChecked();
        kinds.payments = cb_swit->isChecked();
        kinds.invoicePrefixes = e_invo_prefix->text().trimmed();
        const int userId = dm->LoggedUserData().id;
        QList<QPair<QString, QVariant>> params{{QStringLiteral("pUSR_ID"), userId},
                                               {QStringLiteral("pEXP_MEMO"), QString()}};
        QStringList outputs{QStringLiteral("result")};
        const bool standard = package == UctPackage::Standard || package == UctPackage::Abra;
        if (standard)
            params.append({QStringLiteral("pADD_TO_FILENAME"), UctFileNameAddition(kinds)});
        if (standard || package == UctPackage::Unisoft || package == UctPackage::Wintes)
            outputs << QStringLiteral("pFILE_NAME");
        if (standard)
            outputs << QStringLiteral("pCUS_FILE_NAME");
        const QVariantMap out = md::RunRegisterProc(UctExportProcedure(package), params, outputs);
        m_exportId = out.value(QStringLiteral("result")).toInt();
        e_file_name->setText(out.value(QStringLiteral("pFILE_NAME")).toString());
        e_cus_file_name->setText(out.value(QStringLiteral("pCUS_FILE_NAME")).toString());
        e_cre_date->setText(qiro::ShortDateText(qiro::ClockNow().date()) + u' ' +
                            qiro::ClockNow().time().toString(QStringLiteral("HH:mm:ss")));
        QString name;
        dm->GetUserNameById(userId, dm->LoggedUserData().username, name);
        e_creator->setText(name);
        WriteExportFiles(m_exportId);
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
}

void TUct_Export_frm::SearchExports()
{
    try {
        ReopenDeskQuery(m_exports.get(), QStringLiteral("SELECT e.*, get_user_name(e.usr_id) user_name FROM UCT_EXPORT e "
                                                 "ORDER BY e.exp_date DESC, e.id DESC"));
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
}

void TUct_Export_frm::OpenExported()
{
    const int row = tv_exports->FocusedRowIndex();
    if (row < 0 || !m_exports->Active())
        return;
    const int record = tv_exports->RowPosition(row);
    const int id = uxField(m_exports.get(), record, "id").toInt();
    if (id <= 0)
        return;
    LoadExported(id);
    pc->setCurrentWidget(ts_data);
    m_exportId = id;
    e_file_name->setText(uxField(m_exports.get(), record, "file_name").toString());
    e_cus_file_name->setText(uxField(m_exports.get(), record, "cus_file_name").toString());
    e_cre_date->setText(uxField(m_exports.get(), record, "exp_date").toString());
    e_creator->setText(uxField(m_exports.get(), record, "user_name").toString());
}

QString TUct_Export_frm::Folder(const char *parameter) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString folder = dm ? dm->GetSysParamStr(QString::fromLatin1(parameter)) : QString();
    // An unset folder would drop the files wherever the program happens to run.
    if (folder.trimmed().isEmpty())
        throw qiro::EInOutError(
            QStringLiteral("Systémový parameter %1 (priečinok exportu) nie je nastavený.").arg(QLatin1String(parameter)));
    return folder;
}

void TUct_Export_frm::WriteExportFiles(int exportId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const UctPackage package = UctPackageOf(dm->GetSysParamInt(QStringLiteral("uct_export_type")));
    switch (package) {
    case UctPackage::Unisoft: WriteUnisoftFiles(exportId); return;
    case UctPackage::Magma:
        WriteSectioned(exportId, QStringLiteral("1"), QStringLiteral("sro.txt"), QStringLiteral("SRO"));
        WriteSectioned(exportId, QStringLiteral("2"), QStringLiteral("srs.txt"), QStringLiteral("SRS"));
        return;
    case UctPackage::Abra: ShowUctExportAbra(exportId); return;
    case UctPackage::Mrp:
        WriteLineFile(exportId, QStringLiteral("1"), QStringLiteral("FVIMP.TXT"));
        WriteLineFile(exportId, QStringLiteral("2"), QStringLiteral("FVPOLIMP.TXT"));
        WriteLineFile(exportId, QStringLiteral("3"), QStringLiteral("FVUHRIMP.TXT"));
        WriteLineFile(exportId, QStringLiteral("4"), QStringLiteral("ADRES.TXT"));
        return;
    default: break;
    }
    const QList<QVariantMap> names = md::RegisterQueryRows(
        QStringLiteral("SELECT file_name, cus_file_name FROM uct_export WHERE id = :pExport_id"),
        {{QStringLiteral("pExport_id"), exportId}});
    const QString fileName = names.isEmpty() ? QString() : names.first().value(QStringLiteral("FILE_NAME")).toString();
    const QString cusFileName =
        names.isEmpty() ? QString() : names.first().value(QStringLiteral("CUS_FILE_NAME")).toString();
    if (package == UctPackage::Kros) {
        WriteLineFile(exportId, QStringLiteral("1"), fileName);
        return;
    }
    if (package == UctPackage::Wintes) {
        WriteLineFile(exportId, QStringLiteral("1"), QStringLiteral("FA_") + fileName + QStringLiteral(".csv"));
        WriteLineFile(exportId, QStringLiteral("2"), QStringLiteral("SK_") + fileName + QStringLiteral(".csv"));
        return;
    }
    WriteStandardFiles(exportId, fileName, cusFileName);
}

namespace {

QStringList uxLinesOf(const QList<QVariantMap> &rows, const char *column = "LINE")
{
    QStringList out;
    for (const QVariantMap &r : rows)
        out << r.value(QLatin1String(column)).toString();
    return out;
}

QList<QVariantMap> uxTypeLines(int exportId, const QString &lineType, const char *order)
{
    return md::RegisterQueryRows(QStringLiteral("SELECT item_id, line FROM uct_exp_lines WHERE LINE_TYPE = "
                                                ":pLINE_TYPE AND EXPORT_ID = :pExport_id ORDER BY %1")
                                     .arg(QLatin1String(order)),
                                 {{QStringLiteral("pLINE_TYPE"), lineType}, {QStringLiteral("pExport_id"), exportId}});
}

} // namespace

void TUct_Export_frm::WriteStandardFiles(int exportId, const QString &fileName, const QString &cusFileName)
{
    QStringList written;
    const QStringList documents = uxLinesOf(md::RegisterQueryRows(
        QStringLiteral("SELECT l.line FROM uct_exp_lines l, uct_item i, uct_head h WHERE l.item_id = i.id AND "
                       "i.head_id = h.id AND h.export_id = :pExport_id AND l.export_id = h.export_id ORDER BY h.id, "
                       "i.id"),
        {{QStringLiteral("pExport_id"), exportId}}));
    if (!documents.isEmpty()) {
        const QString path = UctExportFilePath(Folder("uct_export_path"), fileName);
        UctWriteLines(path, QStringList{UctDocumentHeader()} + documents);
        written << path;
    }
    const QStringList partners = uxLinesOf(md::RegisterQueryRows(
        QStringLiteral("SELECT line FROM uct_exp_customer WHERE export_id = :pExport_id ORDER BY cus_id"),
        {{QStringLiteral("pExport_id"), exportId}}));
    if (!partners.isEmpty()) {
        const QString path = UctExportFilePath(Folder("uct_export_customer_path"), cusFileName);
        UctWriteLines(path, QStringList{UctPartnerHeader()} + partners);
        written << path;
    }
    QStringList vins;
    for (const QVariantMap &r : md::RegisterQueryRows(
             QStringLiteral("SELECT v.vin, (SELECT max(c.cartype_desc) FROM car c WHERE c.vin_number = v.vin AND "
                            "coalesce(c.deleted, 'n') <> 'y') cartype_desc FROM (SELECT DISTINCT i.vin FROM uct_item "
                            "i, uct_head h WHERE i.head_id = h.id AND h.export_id = :pExport_id AND i.vin IS NOT "
                            "NULL) v ORDER BY v.vin"),
             {{QStringLiteral("pExport_id"), exportId}}))
        vins << UctVinLine(r.value(QStringLiteral("VIN")).toString(), r.value(QStringLiteral("CARTYPE_DESC")).toString());
    if (!vins.isEmpty()) {
        Tdata_mod *dm = Tdata_mod::Instance();
        const QString path = UctExportFilePath(Folder("uct_export_path"),
                                               QStringLiteral("vin_") + dm->OwnSiteData().code + QStringLiteral(".csv"));
        UctWriteLines(path, QStringList{UctVinHeader()} + vins);
        written << path;
    }
    const QString separator = QStringLiteral("\n\r");
    AppMessageDlg(written.isEmpty() ? QStringLiteral("Nie sú údaje pre export.")
                                    : QStringLiteral("Vytvorili sa súbory: ") + separator + written.join(separator),
                  mtInformation, mbOK);
    LoadExported(exportId);
}

void TUct_Export_frm::WriteUnisoftFiles(int exportId)
{
    for (const QString &type : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        const QStringList lines = uxLinesOf(uxTypeLines(exportId, type, "item_id"));
        // The first row names the table; a type without rows has no file to write.
        if (lines.isEmpty())
            continue;
        const QString path = UctExportFilePath(Folder("uct_export_path"), lines.first().trimmed());
        UctWriteBytes(path, UctUnisoftTable(lines.mid(1)));
    }
}

void TUct_Export_frm::WriteSectioned(int exportId, const QString &lineType, const QString &fileName,
                                     const QString &section)
{
    const QStringList lines = uxLinesOf(uxTypeLines(exportId, lineType, "line_number"));
    UctWriteLines(UctExportFilePath(Folder("uct_export_path"), fileName),
                  UctSectionedLines(lines, section, exportId, qiro::ClockNow()));
}

void TUct_Export_frm::WriteLineFile(int exportId, const QString &lineType, const QString &fileName)
{
    const QStringList lines = uxLinesOf(uxTypeLines(exportId, lineType, "line_number"));
    UctWriteLines(UctExportFilePath(Folder("uct_export_path"), fileName), lines);
}

void TUct_Export_frm::PrintVoucher()
{
    const int row = tv_heads->FocusedRowIndex();
    if (row < 0 || !m_heads->Active() || m_heads->RecordCount() == 0)
        return;
    PrintUctVoucher(this, uxField(m_heads.get(), tv_heads->RowPosition(row), "uct_head_id").toInt(), false);
}

void TUct_Export_frm::PrintAllVouchers()
{
    if (!m_heads->Active())
        return;
    for (int row = 0; row < tv_heads->RowCount(); ++row)
        PrintUctVoucher(this, uxField(m_heads.get(), tv_heads->RowPosition(row), "uct_head_id").toInt(), true);
}

void ShowUctExport()
{
    TUct_Export_frm window(QApplication::activeWindow());
    window.exec();
}

void RegisterUctExport()
{
    // The menu's "Export" row names this window and the dealer-data export: with the Czech
    // localisation that one is the export, so this window stays closed.
    TModuleOpeners::Register(QStringLiteral("Open_uct_export"), [](QWidget *, const QVariantList &) {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!dm || dm->GetSysParamStr(QStringLiteral("locality_version")) != QLatin1String("CZ"))
            ShowUctExport();
        return true;
    });
}
