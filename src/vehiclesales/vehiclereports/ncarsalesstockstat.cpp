/*
 * Builds one SQL text from a table of counted columns, runs it for the chosen brand and shows the
 * result in a banded, grouped grid with a total below it. The category list drives the SQL, the
 * grid columns and the fields of the total alike, so the names made from its suffixes have to
 * agree in all three. The constructor sets up the query, the columns and the button connections;
 * the caller then binds the brand list and sets the category captions before the window is
 * executed. OK starts the path Close, bind, Open, total, expand and merge, and a change of brand
 * closes the query again.
 */
#include "vehiclesales/vehiclereports/ncarsalesstockstat.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcxedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "controls/zgridhelpers.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariantList>

using namespace qiro::masterdata;

namespace {

// The default text goes through UTF-8 because captions hold accented letters, such as "Típus" and
// "Úton".
QString ssText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

namespace qiro::vehiclesales {

// The list is built once and lives as long as the program, so callers may keep the reference. The
// id is compared with factory_status_category_id in the SQL and is also the key for the translated
// caption. The suffix becomes part of a column name and is read as Latin-1, so it has to stay
// plain ASCII without spaces.
const QList<TStockStatCategory> &StockStatCategories()
{
    static const QList<TStockStatCategory> categories = {{6, "SHOWROOM", "Bem.k"},  {5, "DEALER", "Ker.k"},
                                                         {3, "SPEDITION", "Vámr."}, {4, "ZOLL", "Úton"},
                                                         {2, "MANUFACTURED", "Gyárt."}, {1, "ORDERED", "Rend."}};
    return categories;
}

namespace {

// A counted column and the condition of the deals it counts.
struct TStockStatPart
{
    QString field;
    QString condition;
};

// Gives sixteen parts: six unsold, six sold and four for contracts and hand-overs by month and
// year. The conditions overlap on purpose: with today 20 March, a deal contracted on 10 March and
// not released counts under its sold category, in szerzodott_ho and in szerzodott_ev. One
// contracted on 10 February of the same year leaves szerzodott_ho but stays in the other two.
QList<TStockStatPart> stockStatParts()
{
    QList<TStockStatPart> parts;
    // The id is written into the text as a number, so the brand remains the query's sole bound
    // parameter. A deal whose factory status is null or belongs to none of the six categories
    // matches none of these twelve conditions, though it can still be counted in the month and
    // year columns.
    const auto ofCategory = [](int id) {
        return QStringLiteral("factory_status_id in (select factory_status_id from factory_status where "
                              "factory_status_category_id = %1)")
            .arg(id);
    };
    for (const TStockStatCategory &c : StockStatCategories())
        parts.append({QStringLiteral("count_eladatlan_") + QLatin1String(c.suffix).toString().toLower(),
                      QStringLiteral("vegszerzodes_date is null and ") + ofCategory(c.id)});
    // A deal is sold from the moment it has a final contract date and leaves this block once
    // release_date is filled; from then on just the contract and hand-over columns can count it.
    for (const TStockStatCategory &c : StockStatCategories())
        parts.append({QStringLiteral("count_eladott_") + QLatin1String(c.suffix).toString().toLower(),
                      QStringLiteral("vegszerzodes_date is not null and release_date is null and ") + ofCategory(c.id)});
    // From the first day of the month or year up to today at midnight.
    const QString month = QStringLiteral("between trunc(sysdate, 'MM') and trunc(sysdate)");
    const QString year = QStringLiteral("between trunc(sysdate, 'YYYY') and trunc(sysdate)");
    parts.append({QStringLiteral("count_szerzodott_ho"), QStringLiteral("vegszerzodes_date is not null and "
                                                                        "vegszerzodes_date ") + month});
    parts.append({QStringLiteral("count_szerzodott_ev"), QStringLiteral("vegszerzodes_date is not null and "
                                                                        "vegszerzodes_date ") + year});
    parts.append({QStringLiteral("count_atadott_ho"),
                  QStringLiteral("vegszerzodes_date is not null and release_date is not null and release_date ") + month});
    parts.append({QStringLiteral("count_atadott_ev"),
                  QStringLiteral("vegszerzodes_date is not null and release_date is not null and release_date ") + year});
    return parts;
}

} // namespace

// Each part selects its deals with a 1 in its own column and a 0 in the others, and the outer
// select adds these up. With three unsold dealer deals of one type, the second part returns three
// rows holding 1 in count_eladatlan_dealer, which sum to 3.
QStringList SalesStockStatisticSql()
{
    const QList<TStockStatPart> parts = stockStatParts();
    QStringList sums;
    for (const TStockStatPart &p : parts)
        sums << QStringLiteral("sum(%1) %1").arg(p.field);
    // The description functions are applied outside, to the grouped ids, so they add nothing to
    // the grouping.
    QStringList sql{QStringLiteral("select vehicle_kind, model_id, type_id, get_car_model_desc(model_id) model_desc, "
                                   "get_car_type_desc(type_id) type_desc, paramsname('vehicle_class', NULL, "
                                   "vehicle_kind) vehicle_kind_desc, ") +
                        sums.join(QStringLiteral(", ")),
                    QStringLiteral("from (")};
    for (int i = 0; i < parts.size(); ++i) {
        QStringList counts;
        // Union all matches columns by position, so each part must list the fields in this same
        // order. For i = 0 the list starts "1 count_eladatlan_showroom, 0 count_eladatlan_dealer".
        for (int k = 0; k < parts.size(); ++k)
            counts << QStringLiteral("%1 %2").arg(k == i ? 1 : 0).arg(parts.at(k).field);
        // A plain union would drop equal rows, and two deals of the same type in one part give
        // exactly equal rows, so they would count as one.
        if (i > 0)
            sql << QStringLiteral("union all");
        // The filter shared by every part: a null :pbrand_id switches the brand test off, and a
        // row with a null customer_status drops out too, because "not in" is not true for null in
        // SQL.
        sql << QStringLiteral("select fajta vehicle_kind, model_id, car_type_id type_id, ") +
                   counts.join(QStringLiteral(", "))
            << QStringLiteral("from vehicle_order where bid is null and own_order_number is not null and "
                              "(:pbrand_id is null or brand_id = :pbrand_id) and customer_status not in (99, 100)")
            << QStringLiteral("and ") + parts.at(i).condition;
    }
    // Ordering by kind and model keeps a model's types next to each other, as the merged model
    // cells of the grid need.
    sql << QStringLiteral(") group by vehicle_kind, model_id, type_id")
        << QStringLiteral("order by vehicle_kind, model_desc, type_desc");
    return sql;
}

// These names must match the aliases from stockStatParts, which are the same words in lower case.
// The unsold, contract and hand-over columns are left out, so a deal contracted this month is not
// added a second time.
QStringList SoldCountFields()
{
    QStringList fields;
    for (const TStockStatCategory &c : StockStatCategories())
        fields << QStringLiteral("COUNT_ELADOTT_") + QLatin1String(c.suffix);
    return fields;
}

} // namespace qiro::vehiclesales

using qiro::vehiclesales::StockStatCategories;
using qiro::vehiclesales::TStockStatCategory;

Tncar_list_sales_stock_statistic_frm::Tncar_list_sales_stock_statistic_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ncar_list_sales_stock_statistic_frm"));
    setWindowTitle(ssText(2204633, "Gépkocsi eladás és készlet statisztika"));
    qry_report = std::make_unique<TZRpcClientDBQuery>();
    qry_report->Name = QStringLiteral("qry_report");
    qry_report->SetOwner(this);
    qry_report->SetSession(RegisterSession());
    // The text is set once; later runs change just the brand parameter.
    qry_report->SetSql(qiro::vehiclesales::SalesStockStatisticSql());
    ds_report = std::make_unique<TDataSource>();
    ds_report->SetDataSet(qry_report.get());
    const auto button = [this](TZButton *&b, const char *name, int id, const char *caption) {
        b = new TZButton(ssText(id, caption), this);
        b->setObjectName(QLatin1String(name));
    };
    dbc_brand = CreateVhcReportBrand(this, lb_brand);
    button(okbtn, "okbtn", 1005045, "OK");
    okbtn->setDefault(true);
    button(btnPrint, "btnPrint", 1010063, "Nyomtatás");
    button(btnExport, "btnExport", 2204459, "Export");
    button(btn_ncar_factory_status_category_link, "btn_ncar_factory_status_category_link", 2204628, "Kategóriák");
    button(cancelbtn, "cancelbtn", -103, "Cancel");

    cxGridReport = new TZcxGrid(this);
    cxGridReport->setObjectName(QStringLiteral("cxGridReport"));
    cxGridReportTView = new TZcxGridDBBandedTableView;
    cxGridReportTView->setObjectName(QStringLiteral("cxGridReportTView"));
    cxGridReport->SetView(cxGridReportTView);
    cxGridReportTView->OptionsView.ColumnAutoWidth = true;
    cxGridReportTView->OptionsView.SetGroupByBox(true);
    cxGridReportTView->SetFooterVisible(true);
    cxGridReportTView->SetGroupFootersVisible(true);
    cxGridReportTView->OptionsCustomize.ColumnFiltering = false;
    // Columns refer to these bands by position: 0 kind and model, 1 type, 2 unsold, 3 sold, 4
    // contracts, 5 hand-overs. A new band in the middle shifts the numbers used below, including
    // the limit in the cell colouring. An id of 0 leaves the band without a caption.
    const struct
    {
        int id;
        const char *caption;
    } bands[] = {{0, ""}, {0, ""}, {2204637, "Eladatlan"}, {2204638, "Eladott"}, {2204639, "SZERZŐD."}, {2204640, "ÁTADOTT"}};
    for (const auto &b : bands) {
        TZcxGridBand *band = cxGridReportTView->CreateBand();
        band->Language()->SetDefCaption(b.id ? ssText(b.id, b.caption) : QString());
        band->Language()->Changed();
    }
    // An id of 0 takes the caption as given, without a language lookup. Count columns get a sum in
    // the footer and in the group footers.
    const auto column = [this](const QString &field, int band, int id, const QString &caption, bool count) {
        TZcxGridDBColumn *c = cxGridReportTView->CreateColumn();
        c->setObjectName(QStringLiteral("cxGridReportTView") + field);
        c->SetFieldName(field);
        c->SetCaption(id ? GetLangText(id, caption) : caption);
        cxGridReportTView->SetColumnBandIndex(c, band);
        if (count) {
            c->FooterKind = qiro::grid::skSum;
            c->GroupFooterKind = qiro::grid::skSum;
            c->FooterFormat = c->GroupFooterFormat = QStringLiteral("0");
        }
        return c;
    };
    TZcxGridDBColumn *kind = column(QStringLiteral("VEHICLE_KIND_DESC"), 0, 2204636, QStringLiteral("Fajta"), false);
    // The kind serves as the grouping level, so its own column is hidden.
    kind->SetGroupIndex(0);
    kind->SetVisible(false);
    column(QStringLiteral("MODEL_DESC"), 0, 2204567, QStringLiteral("Modell"), false);
    column(QStringLiteral("TYPE_DESC"), 1, 2204563, QString::fromUtf8("Típus"), false);
    for (int band : {2, 3})
        for (const TStockStatCategory &c : StockStatCategories()) {
            const QString field = (band == 2 ? QStringLiteral("COUNT_ELADATLAN_") : QStringLiteral("COUNT_ELADOTT_")) +
                                  QLatin1String(c.suffix);
            // Each category id ends up with two columns, unsold first and then sold. The short
            // caption stands until SetCategoryCaptions finds a name.
            m_categoryColumns[c.id] << column(field, band, 0, QString::fromUtf8(c.caption), true);
        }
    column(QStringLiteral("COUNT_SZERZODOTT_HO"), 4, 2204634, QString::fromUtf8("e hó"), true);
    column(QStringLiteral("COUNT_SZERZODOTT_EV"), 4, 2204635, QString::fromUtf8("ez év"), true);
    column(QStringLiteral("COUNT_ATADOTT_HO"), 5, 2204634, QString::fromUtf8("e hó"), true);
    column(QStringLiteral("COUNT_ATADOTT_EV"), 5, 2204635, QString::fromUtf8("ez év"), true);
    cxGridReportTView->BandsChanged();
    // The three descriptive columns stand out in light blue.
    cxGridReportTView->OnCustomDrawCell = [this](int, int column, bool selected, QColor &textColor, QColor &brush) {
        const TZcxGridDBColumn *c = cxGridReportTView->VisibleColumns(column);
        // Selected cells keep the grid's own colours, and bands above 1 hold the counts.
        if (selected || !c || cxGridReportTView->ColumnBandIndex(c) > 1)
            return;
        brush = QColor(0xC1, 0xE1, 0xFF);
        textColor = Qt::black;
    };
    cxGridReportTView->SetDataSource(ds_report.get());

    lb_summa = new QLabel(ssText(2204641, "Szerződésállomány"), this);
    cueSumma = new TZCurrencyEdit(this);
    cueSumma->setObjectName(QStringLiteral("cueSumma"));
    cueSumma->SetDisplayFormat(QStringLiteral("#,##0"));
    cueSumma->setReadOnly(true);

    auto *top = new QHBoxLayout;
    top->addWidget(lb_brand);
    top->addWidget(dbc_brand, 1);
    top->addWidget(okbtn);
    top->addStretch(2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lb_summa);
    bottom->addWidget(cueSumma);
    bottom->addStretch(1);
    bottom->addWidget(btn_ncar_factory_status_category_link);
    bottom->addWidget(btnPrint);
    bottom->addWidget(btnExport);
    bottom->addWidget(cancelbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cxGridReport, 1);
    layout->addLayout(bottom);
    resize(1100, 600);

    connect(okbtn, &QPushButton::clicked, this, [this] { okbtnClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    connect(btn_ncar_factory_status_category_link, &QPushButton::clicked, this,
            [this] { btn_ncar_factory_status_category_linkClick(); });
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    // Another brand's counts are not those shown.
    connect(dbc_brand, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        qry_report->Close();
        cueSumma->SetValue(0);
    });
}

// The data source and the query are members and go right after this body, while the grid, as a
// child widget, is deleted later by the base class. The view therefore has to let go of the data
// source first.
Tncar_list_sales_stock_statistic_frm::~Tncar_list_sales_stock_statistic_frm()
{
    cxGridReportTView->SetDataSource(nullptr);
}

// Finds the column by its field name alone, so the name of a descriptive column works as well.
TZcxGridDBColumn *Tncar_list_sales_stock_statistic_frm::CountColumn(const QString &field) const
{
    return cxGridReportTView->ColumnByFieldName(field);
}

// The catch keeps a failed query's Exception from leaving the click handler and passing into Qt's
// event loop.
void Tncar_list_sales_stock_statistic_frm::okbtnClick()
{
    try {
        OpenReport();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// The order matters: the parameter is bound while the query is closed, and the total needs the
// opened rows. An empty brand box binds null, which counts all brands.
void Tncar_list_sales_stock_statistic_frm::OpenReport()
{
    qry_report->Close();
    SetRegisterParam(*qry_report, QStringLiteral("pbrand_id"),
                     LookupValueIsEmpty(dbc_brand) ? QVariant() : QVariant(dbc_brand->KeyValue().toInt()));
    qry_report->Open();
    FormatGridColumns(cxGridReportTView, 0);
    SumContractStock();
    cxGridReportTView->FullExpand();
    // A model's types stand under one model cell.
    MergeEqualGridCells(cxGridReportTView, true,
                        {cxGridReportTView->ColumnByFieldName(QStringLiteral("VEHICLE_KIND_DESC")),
                         cxGridReportTView->ColumnByFieldName(QStringLiteral("MODEL_DESC"))});
}

// Adds the sold columns over the query's records, not over the grid's cells. Rows with 2 and 1
// sold in one type and 3 in another give 6. A closed query gives 0, and a field that is not found
// is passed over.
void Tncar_list_sales_stock_statistic_frm::SumContractStock()
{
    qint64 sum = 0;
    if (qry_report->Active()) {
        QList<const TField *> sold;
        for (const QString &name : qiro::vehiclesales::SoldCountFields())
            if (const TField *f = qry_report->FindField(name))
                sold << f;
        for (int r = 0; r < qry_report->RecordCount(); ++r)
            for (const TField *f : sold)
                sum += qry_report->ValueAt(r, f).toLongLong();
    }
    cueSumma->SetValue(double(sum));
}

// Puts the translated category name on both the unsold and the sold column of each category. It
// runs before the window is shown and again after the category screen has been called.
void Tncar_list_sales_stock_statistic_frm::SetCategoryCaptions()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    for (auto it = m_categoryColumns.cbegin(); it != m_categoryColumns.cend(); ++it) {
        // Declared inside the loop so that one category's name cannot carry over to the next.
        // Without a data module, or without a translation, it stays empty and the columns keep the
        // caption they have.
        QString name;
        if (dm)
            dm->GetLingualText(QStringLiteral("FACTORY_STATUS_CATEGORY"), it.key(), 0, QString(), false, name);
        if (name.isEmpty())
            continue;
        for (TZcxGridDBColumn *c : it.value())
            c->SetCaption(name);
    }
    cxGridReportTView->BandsChanged();
}

void Tncar_list_sales_stock_statistic_frm::btnPrintClick()
{
    ShowGridExportPrint(this, cxGridReport, QString(), QString(), true, false, QString(), QString(), 2, 0);
}

// Differs from printing just in the two flags, which are swapped here.
void Tncar_list_sales_stock_statistic_frm::btnExportClick()
{
    ShowGridExportPrint(this, cxGridReport, QString(), QString(), false, true, QString(), QString(), 2, 0);
}

void Tncar_list_sales_stock_statistic_frm::btn_ncar_factory_status_category_linkClick()
{
    TModuleOpeners::Call(this, QStringLiteral("Open_ncar_factory_status_category_link"), {},
                         QStringLiteral("vehicles"));
    // Names may have changed in the called screen, so the captions are read again; the counts stay
    // as they are until the next OK.
    SetCategoryCaptions();
}

// The right is checked before anything is built, and without it no window appears. The window
// lives on the stack for the length of exec. No query is opened here: the rows come when the user
// presses OK, which is the default button.
void ShowSalesStockStatistic()
{
    if (!CheckVhcReportRight(1))
        return;
    Tncar_list_sales_stock_statistic_frm window(VhcReportOwner());
    BindVhcReportBrand(window.dbc_brand, window.lb_brand, 1);
    window.SetCategoryCaptions();
    window.exec();
}
