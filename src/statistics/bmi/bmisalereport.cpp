#include "statistics/bmi/bmisalereport.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "statistics/bmi/bmireportpages.h"
#include "statistics/common/statisticslanguage.h"
#include "statistics/core/bmipartspage.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::statistics;

namespace {

QString bsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A text the language store must hold: a missing id ends the run with the store's error.
QString requiredText(int id)
{
    QString text = QString::number(id);
    LookupLangText(id, text);
    return text;
}

TZDBLookupComboBox *lookupCombo(QWidget *owner, const char *name, const char *key, const char *list)
{
    auto *c = new TZDBLookupComboBox(owner);
    c->setObjectName(QLatin1String(name));
    c->SetName(QLatin1String(name));
    c->SetKeyField(QLatin1String(key));
    c->SetListField(QLatin1String(list));
    c->SetNullValue(0);
    return c;
}

QString fieldText(TDataSet *set, const char *name, const char *otherName)
{
    TField *f = set->FindField(QLatin1String(name));
    if (!f)
        f = set->FindField(QLatin1String(otherName));
    return f ? f->AsString() : QString();
}

QVariant keyOrNull(const TZDBLookupComboBox *combo)
{
    const int key = combo->KeyValue().toInt();
    return key > 0 ? QVariant(key) : QVariant();
}

} // namespace

Tbmi_sale_report_frm::Tbmi_sale_report_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("bmi_sale_report_frm"));
    setWindowTitle(bsText(2204264, "BMI előzetes statisztika (alkatrész)"));
    gb_period = new QGroupBox(bsText(1004166, "Időszak"), this);
    dattol = new TZDateEdit(gb_period);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(gb_period);
    datig->setObjectName(QStringLiteral("datig"));
    // The last day comes from the presets and the period dialog only.
    datig->setEnabled(false);
    b_interval = new QPushButton(QStringLiteral("&---"), gb_period);
    b_interval->setObjectName(QStringLiteral("b_interval"));
    b_interval->setMaximumWidth(40);
    auto *dates = new QHBoxLayout(gb_period);
    dates->addWidget(new QLabel(bsText(1005047, "Dátumtól"), gb_period));
    dates->addWidget(dattol);
    dates->addWidget(new QLabel(bsText(1005048, "Dátumig"), gb_period));
    dates->addWidget(datig);
    dates->addWidget(b_interval);
    dbc_brand = lookupCombo(this, "dbc_brand", "BRAND_ID", "BRAND");
    l_brand = new QLabel(bsText(2102554, "Márka"), this);
    l_brand->setObjectName(QStringLiteral("l_brand"));
    dbc_site = lookupCombo(this, "dbc_site", "SITE_ID", "SITE_NAME");
    lb_site = new QLabel(bsText(1003214, "Site"), this);
    lb_site->setObjectName(QStringLiteral("lb_site"));
    listaBitBtn = new QPushButton(bsText(1005044, "Lista"), this);
    listaBitBtn->setObjectName(QStringLiteral("listaBitBtn"));
    listaBitBtn->setDefault(true);
    kilepbtn = new QPushButton(bsText(1005009, "Kilép"), this);
    kilepbtn->setObjectName(QStringLiteral("kilepbtn"));
    auto *grid = new QGridLayout;
    grid->addWidget(gb_period, 0, 0, 1, 4);
    grid->addWidget(lb_site, 1, 0);
    grid->addWidget(dbc_site, 1, 1);
    grid->addWidget(l_brand, 1, 2);
    grid->addWidget(dbc_brand, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(listaBitBtn);
    buttons->addWidget(kilepbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(560, 170);
    connect(b_interval, &QPushButton::clicked, this, [this] {
        int preset = -1;
        ShowDateIntervalDialog(gb_period->title(), dattol, datig, preset, false, false);
    });
    connect(listaBitBtn, &QPushButton::clicked, this, &Tbmi_sale_report_frm::listaBitBtnClick);
    connect(kilepbtn, &QPushButton::clicked, this, &QDialog::reject);
}

Tbmi_sale_report_frm::~Tbmi_sale_report_frm() = default;

void Tbmi_sale_report_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // The previous calendar month.
    ApplyDateIntervalPreset(dattol, datig, 6);
    dattol->setFocus();
}

void Tbmi_sale_report_frm::Load()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    if (base) {
        dbc_brand->SetListSource(base->GetSystemBrandsDS(0));
        dbc_site->SetListSource(base->GetSiteDS(QString(), QString(), 0));
    }
    dbc_brand->SetKeyValue(dm->CurrentBrandId());
    dbc_site->SetKeyValue(dm->OwnSiteId());
    const TMainForm *main = TMainForm::Instance();
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    const bool siteShown = main && main->e_site && !main->e_site->isHidden();
    dbc_brand->setVisible(brandShown);
    l_brand->setVisible(brandShown);
    dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    dbc_site->setVisible(siteShown);
    lb_site->setVisible(siteShown);

    const auto names = [](const QString &sql, const char *prefix, QHash<QString, QString> &into) {
        TZRpcClientDBQuery q;
        q.SetSession(Tdata_mod::Instance()->GetAppSession());
        q.SetSql({sql});
        qiro::exchange::BindQueryParam(q, QStringLiteral("langid"), StatisticsLanguageId());
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            into.insert(QLatin1String(prefix) + q.FieldByName(QStringLiteral("code"))->AsString(),
                        q.FieldByName(QStringLiteral("description"))->AsString().trimmed());
    };
    names(QStringLiteral("select code, paramsname('CUSTYPE_DEALER', :langid, Custytedealer_id) description from "
                         "CUSTYPE_dealer order by 2"),
          "dealer:", m_captions);
    names(QStringLiteral("select code, paramsname('ART_BOOKING_GROUP_TYPE', :langid, id) description from "
                         "ART_BOOKING_GROUP_TYPE order by 2"),
          "group:", m_captions);
    QList<QPair<int, QString>> categories;
    if (base) {
        if (TDataSource *source = base->GetBmiCategoryDS(); source && source->DataSet()) {
            TDataSet *set = source->DataSet();
            for (set->First(); !set->Eof(); set->Next()) {
                const int id = fieldText(set, "bmi_category_id", "id").toInt();
                const QString name = fieldText(set, "categoryname", "description").trimmed();
                categories.append({id, name});
                if (id == 3)
                    m_captions.insert(QStringLiteral("bmi:3"), name);
            }
        }
    }
    m_captions.insert(QStringLiteral("bmi:12"), BmiRevisionCaption(categories));
}

QString Tbmi_sale_report_frm::RowCaption(const QString &rowCode) const
{
    for (const TBmiTable &table : BmiPartsTables())
        for (const TBmiRow &row : table.rows)
            if (row.code == rowCode)
                return m_captions.value(row.captionSource, GetLangText(row.captionId, row.caption));
    return QString();
}

void Tbmi_sale_report_frm::listaBitBtnClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        m_siteMemo.clear();
        dm->FillReportSiteHeader(m_siteMemo, dbc_site);
        QString line = FormatB(requiredText(1011178), {dattol->text(), datig->text()});
        if (lb_site->isVisible())
            line += u' ' + lb_site->text() + QStringLiteral(": ") + dbc_site->Text();
        if (l_brand->isVisible())
            line += u' ' + l_brand->text() + QStringLiteral(": ") + dbc_brand->Text();
        m_periodLine = line;

        TZRpcClientDBStoredProc sp;
        sp.SetSession(dm->GetAppSession());
        sp.SetStoredProcName(QStringLiteral("BMI_PART_SALE"));
        sp.ParamByName(QStringLiteral("psite")) = {QStringLiteral("psite"), ftInteger, qiro::ParamType::Input,
                                                   keyOrNull(dbc_site)};
        const QDate from = dattol->HasDateText() ? qiro::ToQDate(dattol->Date()) : QDate();
        const QDate to = datig->HasDateText() ? qiro::ToQDate(datig->Date()) : QDate();
        sp.ParamByName(QStringLiteral("fromdate")) = {QStringLiteral("fromdate"), ftDateTime, qiro::ParamType::Input,
                                                      from.isValid() ? QVariant(QDateTime(from, QTime(0, 0)))
                                                                     : QVariant()};
        sp.ParamByName(QStringLiteral("todate")) = {QStringLiteral("todate"), ftDateTime, qiro::ParamType::Input,
                                                    to.isValid() ? QVariant(BmiDayEnd(to, 0.9999)) : QVariant()};
        sp.ParamByName(QStringLiteral("pbrand_id")) = {QStringLiteral("pbrand_id"), ftInteger,
                                                       qiro::ParamType::Input, keyOrNull(dbc_brand)};
        const QStringList outputs = BmiPartsOutputs();
        for (const QString &name : outputs)
            sp.ParamByName(name) = {name, ftFloat, qiro::ParamType::Output, {}};
        sp.ExecProc();
        QHash<QString, double> read;
        for (const QString &name : outputs)
            read.insert(name, sp.ParamByName(name).value.toDouble());
        m_cells.clear();
        const QHash<QString, double> figures = BmiPartsFigures(read);
        for (auto it = figures.constBegin(); it != figures.constEnd(); ++it)
            m_cells.insert(it.key(), BmiFigureText(it.value()));
        const auto report = BuildReport();
        PrintQuickReport(this, report.get(), true);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

std::unique_ptr<qiro::report::TZBandReport> Tbmi_sale_report_frm::BuildReport() const
{
    TBmiPrintSetup setup;
    setup.rowCodes = false;
    setup.siteMemo = m_siteMemo;
    setup.periodLine = m_periodLine;
    setup.rowName = [this](const TBmiRow &row) { return RowCaption(row.code); };
    setup.cellText = [this](const TBmiRow &row, const QString &key) {
        return m_cells.value(BmiOutputName(row.code, key));
    };
    return BuildBmiReport({{1003724, QStringLiteral("ALKATRÉSZ KERESKEDELEM"), BmiPartsTables()}}, setup);
}

void ShowBmiSaleReport()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("BMI_stock")))
        return;
    Tbmi_sale_report_frm form(TMainForm::Instance() ? static_cast<QWidget *>(TMainForm::Instance())
                                                    : QApplication::activeWindow());
    try {
        form.Load();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&form, e);
        return;
    }
    form.exec();
}

void RegisterBmiSaleReport()
{
    TModuleOpeners::Register(QStringLiteral("Open_bmi_sale_report"), [](QWidget *, const QVariantList &) {
        ShowBmiSaleReport();
        return true;
    });
}
