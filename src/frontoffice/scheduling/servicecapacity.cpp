/*
 * Shows computed capacity segments in an upper grid and, for the focused one, the roster entries
 * overlapping it in a lower grid. The constructor turns the segment list into a data set through
 * JSON text, builds the header labels from lookup lists and wires both grids; ShowSegmentDetails
 * then queries the entries for one row and reloads the lower data set. Segment times are kept
 * twice, as display text and as ISO text for the query. The window owns the data sets and sources
 * while the views only refer to them, so the destructor detaches the views first.
 */
#include "frontoffice/scheduling/servicecapacity.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::frontoffice;

namespace {

// The default texts are UTF-8 literals with accented letters, so they go through fromUtf8; read as
// Latin-1, "Márka" would come out garbled.
QString capText(int id, const char *defaultText)
{
    return GetLangText(id, QString::fromUtf8(defaultText));
}

// The name of a lookup row by its key (the list's own id and description as fallback).
QString capLookupName(TDataSource *source, const char *key, const char *name, int id)
{
    TDataSet *set = source ? source->DataSet() : nullptr;
    // An id of 0 or less stands for "none chosen" and gives an empty name, as does a list that is
    // absent or not open; the label then shows its caption alone.
    if (!set || !set->Active() || id <= 0)
        return QString();
    TField *k = set->FindField(QLatin1String(key));
    TField *n = set->FindField(QLatin1String(name));
    if (!k)
        k = set->FindField(QStringLiteral("id"));
    if (!n)
        n = set->FindField(QStringLiteral("description"));
    // A plain scan in which the first matching row wins. The test of k and n sits in the loop
    // condition, so a list lacking either field falls through to the empty result.
    for (int i = 0; k && n && i < set->RecordCount(); ++i)
        if (set->ValueAt(i, k).toInt() == id)
            return set->ValueAt(i, n).toString();
    return QString();
}

// Builds a read-only, row-selecting view from triples of field name, text id and default caption.
// The columns are in place before the data source is attached.
TZcxGridDBTableView *capView(TZcxGrid *grid, TDataSource *source,
                            std::initializer_list<std::tuple<const char *, int, const char *>> columns)
{
    TZcxGridDBTableView *tv = grid->CreateView();
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (const auto &[field, id, caption] : columns) {
        TZcxGridDBColumn *c = tv->CreateColumn();
        c->SetFieldName(QLatin1String(field));
        c->SetCaption(capText(id, caption));
        c->SetWidth(130);
    }
    tv->SetDataSource(source);
    return tv;
}

} // namespace

// The segments are copied into the window's own data set, so the caller's list is not needed
// afterwards. Brand, job type and bay are kept as members because ShowSegmentDetails filters by
// them on each row change; start and end serve only the period label.
Tservice_capatity_show_frm::Tservice_capatity_show_frm(const QList<TCapacitySegment> &segments, int brandId,
                                                       int workTypeId, const QDateTime &start, const QDateTime &end,
                                                       int instrumentId, bool allCapacities, QWidget *owner)
    : TZForm(owner), m_brandId(brandId), m_workTypeId(workTypeId), m_instrumentId(instrumentId)
{
    SetName(QStringLiteral("service_capatity_show_frm"));
    setWindowTitle(allCapacities ? capText(1011902, "Szerviz kapacitások") : capText(1011904, "Túlfoglalt kapacitás"));
    m_capacity = std::make_unique<TZRpcClientDBDataset>();
    q_details = std::make_unique<TZRpcClientDBDataset>();
    ds_capacity = std::make_unique<TDataSource>();
    ds_capacity->SetDataSet(m_capacity.get());
    ds_details = std::make_unique<TDataSource>();
    ds_details->SetDataSet(q_details.get());

    // The segments as a data set of their own (times as the lists show them).
    QJsonArray rows;
    // Each row is positional: its seven values must stay in the order of the "cols" list below.
    // The last two repeat the times in ISO form, because the display form "2026.03.05 10:00" is
    // for the eye and the query gets "2026-03-05 10:00:00".
    for (const TCapacitySegment &s : segments)
        rows.append(QJsonArray{s.from.toString(QStringLiteral("yyyy.MM.dd HH:mm")),
                               s.to.toString(QStringLiteral("yyyy.MM.dd HH:mm")), s.count, s.capacity,
                               s.overbooked ? QStringLiteral("y") : QString(),
                               s.from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                               s.to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    const auto col = [](const char *name, const char *kind, int size) {
        return QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("kind"), QLatin1String(kind)},
                           {QStringLiteral("size"), size}};
    };
    const QJsonObject result{{QStringLiteral("cols"), QJsonArray{col("fromtime", "CHAR", 18), col("totime", "CHAR", 18),
                                                                  col("db", "INTEGER", 0), col("wc", "INTEGER", 0),
                                                                  col("e", "CHAR", 1), col("from_iso", "CHAR", 19),
                                                                  col("to_iso", "CHAR", 19)}},
                             {QStringLiteral("rows"), rows}};
    // The document is written out as text and parsed again because LoadJsonResult is given a
    // parsed variant and not a Qt JSON object.
    QVariant parsed;
    JsonParseVar(QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)), parsed);
    m_capacity->LoadJsonResult(parsed);

    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    auto *header = new QVBoxLayout;
    l_brand = new QLabel(capText(2102554, "Márka") + QStringLiteral(": ") +
                             capLookupName(lists ? lists->GetSystemBrandsDS(0) : nullptr, "brand_id", "brand", brandId),
                         this);
    l_brand->setObjectName(QStringLiteral("l_brand"));
    const TMainForm *main = TMainForm::Instance();
    // isHidden() reports whether the field itself was hidden, whereas isVisible() would also be
    // false while its window is not on screen. Without a main window the brand label stays hidden.
    l_brand->setVisible(main && main->e_brand && !main->e_brand->isHidden());
    header->addWidget(l_brand);
    l_instrument = new QLabel(capText(1011405, "Berendezés") + QStringLiteral(": ") +
                                  capLookupName(lists ? lists->GetInstrumentDS() : nullptr, "instrument_id", "description",
                                               instrumentId),
                              this);
    l_instrument->setObjectName(QStringLiteral("l_instrument"));
    l_worktype = new QLabel(capText(1011478, "Szerviz kategória") + QStringLiteral(": ") +
                                capLookupName(lists ? lists->GetWorkTypeDS() : nullptr, "worktype_id", "worktypename",
                                             workTypeId),
                            this);
    l_worktype->setObjectName(QStringLiteral("l_worktype"));
    l_period = new QLabel(start.toString(QStringLiteral("yyyy.MM.dd HH:mm")) + QStringLiteral(" - ") +
                              end.toString(QStringLiteral("yyyy.MM.dd HH:mm")),
                          this);
    l_period->setObjectName(QStringLiteral("l_period"));
    for (QLabel *l : {l_instrument, l_worktype, l_period})
        header->addWidget(l);

    g_capacity = new TZcxGrid(this);
    tv_capacity = capView(g_capacity, ds_capacity.get(),
                         {{"fromtime", 1015018, "Kezdő időpont"}, {"totime", 1015019, "Záró időpont"},
                          {"db", 1015020, "Munkák száma"}, {"wc", 1015021, "Kapacitás"}});
    tv_capacity->setObjectName(QStringLiteral("tv_capacity"));
    // Just high enough for every segment.
    const int rowHeight = tv_capacity->verticalHeader()->defaultSectionSize();
    // One row more than there are segments, plus 4 pixels and half the header height. With rows of
    // 30, a header of 24 and three segments this gives 4 * 30 + 4 + 12 = 136; with no segments
    // there is still room for one row.
    g_capacity->setFixedHeight((int(segments.size()) + 1) * rowHeight + 4 + tv_capacity->horizontalHeader()->height() / 2);
    g_details = new TZcxGrid(this);
    tv_details = capView(g_details, ds_details.get(),
                        {{"W_START", 1015022, "Munka kezdete"}, {"W_END", 1015023, "Munka vége"},
                         {"DESCRIPTION", 1004064, "Rendszám"}, {"MEMO", 1015024, "Megjegyzés"},
                         {"CUS_LINK_NAME", 1015025, "Dolgozó"}});
    tv_details->setObjectName(QStringLiteral("tv_details"));
    auto *close = NamedButton(this, "btn_close", 1000037, "Close");
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(g_capacity);
    layout->addWidget(g_details, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(720, 520);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Connected to the selection model the view holds at this moment, so it has to come after
    // capView has attached the source. The view's row number is translated by RowPosition, since
    // ShowSegmentDetails expects a position in the data set.
    connect(tv_capacity->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid())
                    ShowSegmentDetails(tv_capacity->RowPosition(index.row()));
            });
    // The first segment's entries are loaded explicitly, so the lower grid does not depend on a
    // row change to be filled. With no segments no query is run.
    if (!segments.isEmpty())
        ShowSegmentDetails(0);
    FinishCreate();
}

// The member data sources and data sets are destroyed before the base class deletes the child
// grids. Without the detaching, the views would for that time point at sources that no longer
// exist.
Tservice_capatity_show_frm::~Tservice_capatity_show_frm()
{
    tv_capacity->SetDataSource(nullptr);
    tv_details->SetDataSource(nullptr);
}

void Tservice_capatity_show_frm::ShowSegmentDetails(int position)
{
    // A position outside the table leaves the lower grid as it was and runs no query.
    if (position < 0 || position >= m_capacity->RecordCount())
        return;
    const QString from = m_capacity->ValueAt(position, m_capacity->FieldByName(QStringLiteral("from_iso"))).toString();
    const QString to = m_capacity->ValueAt(position, m_capacity->FieldByName(QStringLiteral("to_iso"))).toString();
    Tdata_mod *dm = Tdata_mod::Instance();
    // Entries of jobs of the bay (or, without a bay, of the job type) that overlap the
    // segment, of the site's workers, not before its day.
    const QString sql = QStringLiteral(
        "select ws.w_start, ws.w_end, ws.description, ws.memo, l.cus_link_name from worker_schedule ws "
        "join job j on j.job_id = ws.job_id join cus_link l on l.cus_link_id = ws.cus_link_id "
        "left join workform w on w.wkf_id = j.wkf_id left join advanced_booking b on b.adv_book_id = j.adv_book_id "
        "where ws.adv_book_id is null and nvl(ws.type_id, 0) in (0, 1) and ws.deleted is null "
        "and (not exists (select 1 from cus_link_site s where s.cus_link_id = ws.cus_link_id) or exists (select 1 from "
        "cus_link_site s where s.cus_link_id = ws.cus_link_id and s.site_id = :PSITE_ID)) "
        "and ((:PINSTRUMENT_ID > 0 and j.instrument_id = :PINSTRUMENT_ID) or (:PINSTRUMENT_ID <= 0 and "
        "nvl(j.worktype_id, 0) = :WORKTYPE_ID)) "
        "and ws.w_start < :PENDDATE and ws.w_end > :PSTARTDATE and ws.w_start >= :PSTARTDATE_TRUNC "
        "and (:PBRAND_ID = 0 or nvl(w.brand_id, b.brand_id) = :PBRAND_ID) order by ws.w_start");
    // The overlap test is strict at both ends: for a segment from 10:00 to 12:00 an entry from
    // 11:30 to 13:00 counts, one starting at 12:00 does not. PSTARTDATE_TRUNC is the first ten
    // characters plus midnight, so "2026-03-05 10:00:00" becomes "2026-03-05 00:00:00" and an
    // entry begun the evening before is left out. A bay id above 0 makes the job type irrelevant,
    // and brand 0 means any brand.
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        sql, {{QStringLiteral("PSITE_ID"), dm ? dm->CurrentSiteId() : 0},
              {QStringLiteral("PINSTRUMENT_ID"), m_instrumentId},
              {QStringLiteral("WORKTYPE_ID"), m_workTypeId},
              {QStringLiteral("PENDDATE"), to},
              {QStringLiteral("PSTARTDATE"), from},
              {QStringLiteral("PSTARTDATE_TRUNC"), from.left(10) + QStringLiteral(" 00:00:00")},
              {QStringLiteral("PBRAND_ID"), m_brandId}});
    // The rows are repacked with a fixed column list, so the lower data set has its five columns
    // even when the query finds nothing. Values and names must keep the same order.
    QJsonArray out;
    for (const QVariantMap &r : rows)
        out.append(QJsonArray{r.value(QStringLiteral("W_START")).toString(), r.value(QStringLiteral("W_END")).toString(),
                              r.value(QStringLiteral("DESCRIPTION")).toString(), r.value(QStringLiteral("MEMO")).toString(),
                              r.value(QStringLiteral("CUS_LINK_NAME")).toString()});
    QJsonArray cols;
    for (const char *name : {"W_START", "W_END", "DESCRIPTION", "MEMO", "CUS_LINK_NAME"})
        cols.append(QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("kind"), QStringLiteral("CHAR")},
                                {QStringLiteral("size"), 100}});
    QVariant parsed;
    JsonParseVar(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("cols"), cols}, {QStringLiteral("rows"), out}})
                                       .toJson(QJsonDocument::Compact)),
                 parsed);
    q_details->LoadJsonResult(parsed);
}

// Runs modally on a stack object, so the call returns only after the window is closed and its data
// is released. Without an owner the active window takes that role.
void ShowServiceCapacity(const QList<TCapacitySegment> &segments, int brandId, int workTypeId, const QDateTime &start,
                         const QDateTime &end, int instrumentId, bool allCapacities, QWidget *owner)
{
    Tservice_capatity_show_frm view(segments, brandId, workTypeId, start, end, instrumentId, allCapacities,
                                    owner ? owner : QApplication::activeWindow());
    view.exec();
}
