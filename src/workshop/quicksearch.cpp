#include "workshop/quicksearch.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/choosergrid.h"
#include "service/workshopservices.h"
#include "workshop/fcjmenues.h"
#include "workshop/laboursearch.h"
#include "workshop/labourtree.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::workshop;

namespace {

QString qsKindText(int kind)
{
    switch (kind) {
    case 2:
        return GetLangText(1004012, QStringLiteral("FCJ menues (jobs)"));
    case 3:
        return GetLangText(1010163, QStringLiteral("Labours"));
    case 5:
        return GetLangText(0, QStringLiteral("Alvállalkozó által végzett jav."));
    case 6:
        return GetLangText(1003747, QStringLiteral("Egyéb szolgáltatás"));
    case 7:
        return GetLangText(0, QStringLiteral("Produktív idők"));
    default:
        return QString();
    }
}

} // namespace

Tquick_search_frm::Tquick_search_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("quick_search_frm"));
    setWindowTitle(GetLangText(1010419, QStringLiteral("Gyors keresés")));
    e_search = new QLineEdit(this);
    e_search->setObjectName(QStringLiteral("e_search"));
    e_search->installEventFilter(this);
    chk_substr = new QCheckBox(GetLangText(1004521, QStringLiteral("Substring search")), this);
    chk_substr->setObjectName(QStringLiteral("chk_substr"));
    dbc_brand = new QComboBox(this);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    dbc_brand->addItem(QString(), 0);
    for (const QVariantMap &r : WsRows(QStringLiteral("select brand_id, brand from ncar_brand order by brand")))
        dbc_brand->addItem(r.value(QStringLiteral("BRAND")).toString(), r.value(QStringLiteral("BRAND_ID")));
    dbc_brand->setCurrentIndex(std::max(0, dbc_brand->findData(WsBrandId())));
    tv = new TChooserGrid(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->SetColumns({{QStringLiteral("DESCRIPTION"), QStringLiteral("Megnevezés"), 1000053},
                    {QStringLiteral("CODE"), QStringLiteral("Kód"), 1000055}});
    btn_search = WsButton(this, "btn_search", 1000038, QStringLiteral("Search"));
    b_new = WsButton(this, "b_new", 1011893, QStringLiteral("Felír újként"));
    b_del = WsButton(this, "b_del", 1000141, QStringLiteral("Töröl"));
    b_fcj = WsButton(this, "b_fcj", 1000072, QStringLiteral("Fcj menük"));
    b_labour = WsButton(this, "b_labour", 1000073, QStringLiteral("Munkaszámok"));
    b_ok = WsButton(this, "b_ok", 1000519, QStringLiteral("&Kiválaszt"));
    b_close = WsButton(this, "b_close", 1000142, QStringLiteral("Kilép"));
    auto *top = new QHBoxLayout;
    top->addWidget(e_search, 1);
    top->addWidget(chk_substr);
    top->addWidget(dbc_brand);
    // The make filter where the main window offers its make.
    dbc_brand->setVisible(WsMainWindowShowsBrand());
    top->addWidget(btn_search);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_new, b_del, b_fcj, b_labour})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(e_search, &QLineEdit::textChanged, this, [this] {
        if (incremental)
            re_fresh();
        else if (q_list)
            q_list->Close();
        updateButtons();
    });
    connect(chk_substr, &QCheckBox::toggled, this, [this] {
        if (incremental)
            re_fresh();
    });
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, [this] { re_fresh(); });
    connect(btn_search, &QPushButton::clicked, this, [this] {
        incremental = false;
        re_fresh();
    });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    connect(b_fcj, &QPushButton::clicked, this, [] {
        TFcjMenuJobRequest request;
        request.showCarTypeFilter = false;
        request.browseOnly = true;
        ChooseFcjMenuJob(request);
    });
    connect(b_labour, &QPushButton::clicked, this, [this] {
        const QString linear = WsRow(QStringLiteral("select linear_search from ncar_brand where brand_id = :b"),
                                     {{QStringLiteral("b"), dbc_brand->currentData().toInt()}})
                                   .value(QStringLiteral("LINEAR_SEARCH"))
                                   .toString();
        QString code, workItem, description;
        int labour = 0;
        if (WsSystemHasBrands() && linear.isEmpty())
            ChooseLabourCode(code, workItem, description, modelId, 0, 0, labour);
        else
            SearchLabourCode(code, description, modelId, true, labour, false, false, false);
        incremental = false;
        re_fresh();
    });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_ok->isEnabled())
            done(QDialog::Accepted);
    });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && b_ok->isEnabled() && !b_ok->isHidden())
            done(QDialog::Accepted);
    });
    FinishCreate();
}

Tquick_search_frm::~Tquick_search_frm() = default;

int Tquick_search_frm::MaxRows() const
{
    return std::max(1, tv->height() / std::max(1, TChooserGrid::RowHeight()));
}

int Tquick_search_frm::RowCount() const
{
    return q_list && q_list->Active() ? q_list->RecordCount() : 0;
}

QVariant Tquick_search_frm::Current(const QString &field) const
{
    const int row = tv->CurrentDataRow();
    return row < 0 ? QVariant() : tv->ValueAt(row, field);
}

void Tquick_search_frm::re_fresh()
{
    auto query = std::make_unique<TZRpcClientDBQuery>();
    query->SetSession(qiro::masterdata::RegisterSession());
    query->SetSql({QStringLiteral(
        "select * from (select to_char(q.q_id) q_id, q.code kind, q.description, q.table_id, q.record_id, q.brand_id, "
        "case q.code when 2 then h.code when 3 then l.code end code, "
        "nvl(case q.code when 2 then h.car_id when 3 then l.cartype_id end, 0) cartype_id, l.old_lon6, "
        "case when l.old_lon6 is not null then l.old_lon6 || nvl(l.derivative_3an, '') || nvl(c.code, '') end lon11 "
        "from quick_search_memo q left join fcj_head h on q.code = 2 and h.fcj_id = q.record_id "
        "left join labour_codes l on q.code = 3 and l.lab_id = q.record_id "
        "left join car_type c on c.cartype_id = l.cartype_id "
        "where q.code = :pkind and (:pbrand = 0 or q.brand_id is null or q.brand_id = :pbrand) "
        "and (:ptext is null or q.nls_description like (case when :psub = 1 then '%' else '' end) || hungstr(:ptext) "
        "|| '%') order by q.description) where rownum <= :pmax")});
    const QString text = e_search->text();
    qiro::masterdata::SetRegisterParam(*query, QStringLiteral("pkind"), kind);
    qiro::masterdata::SetRegisterParam(*query, QStringLiteral("pbrand"), dbc_brand->currentData().toInt());
    qiro::masterdata::SetRegisterParam(*query, QStringLiteral("ptext"), text.isEmpty() ? QVariant() : QVariant(text));
    qiro::masterdata::SetRegisterParam(*query, QStringLiteral("psub"), chk_substr->isChecked() ? 1 : 0);
    qiro::masterdata::SetRegisterParam(*query, QStringLiteral("pmax"), incremental ? MaxRows() : 1000000);
    try {
        query->Open();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    auto source = std::make_unique<TDataSource>();
    source->SetDataSet(query.get());
    tv->SetDataSource(source.get());
    ds_list = std::move(source);
    q_list = std::move(query);
    if (!(rememberedRow > 0 && tv->LocateRow(QStringLiteral("Q_ID"), QString::number(rememberedRow))) && RowCount() > 0)
        tv->LocateRow(QStringLiteral("Q_ID"), tv->ValueAt(tv->DataRow(0), QStringLiteral("Q_ID")));
    if (!incremental && RowCount() > 0)
        tv->setFocus();
    updateButtons();
}

void Tquick_search_frm::updateButtons()
{
    const bool rows = RowCount() > 0;
    b_new->setEnabled(mayEdit && !e_search->text().trimmed().isEmpty() && !rows);
    if (b_new->isEnabled())
        b_new->setDefault(true);
    b_ok->setEnabled(rows);
    b_del->setEnabled(rows);
    if (rows && !b_ok->isHidden())
        b_ok->setDefault(true);
}

void Tquick_search_frm::b_newClick()
{
    const QString text = e_search->text().trimmed();
    if (text.isEmpty())
        return;
    WriteQuickSearchEntry(0, kind, text, 0, 0, dbc_brand->currentData().toInt());
    incremental = false;
    re_fresh();
}

void Tquick_search_frm::b_delClick()
{
    if (RowCount() == 0 || !WsRight(QStringLiteral("fcj_editor"), true))
        return;
    const int position = tv->currentIndex().row();
    try {
        WsExec(QStringLiteral("delete from quick_search_memo where q_id = :pq_id"),
               {{QStringLiteral("pq_id"), Current(QStringLiteral("Q_ID")).toInt()}});
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    rememberedRow = 0;
    re_fresh();
    const int rows = tv->model() ? tv->model()->rowCount() : 0;
    if (rows > 0)
        tv->LocateRow(QStringLiteral("Q_ID"), tv->ValueAt(tv->DataRow(std::min(position, rows - 1)), QStringLiteral("Q_ID")));
}

void Tquick_search_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        if (!q_list)
            re_fresh();
        e_search->setFocus();
    }
}

bool Tquick_search_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == e_search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        incremental = false;
        re_fresh();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

bool ShowQuickSearch(TQuickSearchRequest &request)
{
    auto form = std::make_unique<Tquick_search_frm>(QApplication::activeWindow());
    form->kind = request.kind;
    form->modelId = request.modelId;
    form->setWindowTitle(qsKindText(request.kind) + u' ' + form->windowTitle());
    form->tv->setColumnHidden(1, request.kind != 2 && request.kind != 3);
    form->b_fcj->setVisible(request.kind == 2);
    form->b_labour->setVisible(request.kind == 3);
    if (request.kind == 7 && !request.editMode && !WsFlag(QStringLiteral("prodtime_desc_worker")))
        form->b_new->hide();
    form->b_ok->setVisible(!request.editMode);
    form->mayEdit = WsRight(QStringLiteral("service_params"), false);
    {
        const QSignalBlocker block(form->e_search);
        form->e_search->setText(request.searchText);
    }
    if (!request.searchText.isEmpty())
        form->re_fresh();
    bool accepted = false;
    if (form->q_list && form->RowCount() <= 1 && !request.alwaysShow)
        accepted = form->RowCount() == 1;
    else
        accepted = form->ShowModal() == QDialog::Accepted;
    if (!accepted || form->Current(QStringLiteral("DESCRIPTION")).toString().isEmpty())
        return false;
    request.recordId = form->Current(QStringLiteral("RECORD_ID")).toInt();
    request.modelId = form->Current(QStringLiteral("CARTYPE_ID")).toInt();
    request.code = form->Current(QStringLiteral("CODE")).toString();
    request.description = form->Current(QStringLiteral("DESCRIPTION")).toString();
    request.workItemCode = request.code;
    if (request.kind == 3) {
        const QString lon11 = form->Current(QStringLiteral("LON11")).toString();
        const QString lon6 = form->Current(QStringLiteral("OLD_LON6")).toString();
        if (WsFlag(QStringLiteral("Lon11_to_workitem")) && !lon11.isEmpty())
            request.workItemCode = lon11;
        else if (WsFlag(QStringLiteral("Lon6_to_workitem")) && !lon6.isEmpty())
            request.workItemCode = lon6;
    }
    return true;
}
