#include "exchange/sync/syncwindows.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/lookupadapters.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::exchange;

namespace {

QString syText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

struct SyColumn
{
    const char *field;
    int id;
    const char *caption;
    bool check;
};

TZcxGridDBTableView *syGrid(QWidget *owner, const char *name, TDataSource *source, std::initializer_list<SyColumn> cols,
                            QWidget **box)
{
    auto *grid = new TZcxGrid(owner);
    TZcxGridDBTableView *view = grid->CreateView();
    view->setObjectName(QLatin1String(name));
    for (const SyColumn &c : cols) {
        TZcxGridDBColumn *col = view->CreateColumn();
        col->setObjectName(QLatin1String(name) + QLatin1Char('_') + QLatin1String(c.field));
        col->SetFieldName(QLatin1String(c.field));
        col->SetCaption(c.id ? syText(c.id, c.caption) : QString::fromUtf8(c.caption));
        if (c.check) {
            col->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
            col->CheckedValue = QStringLiteral("y");
            col->UncheckedValue = QStringLiteral("n");
        }
    }
    view->SetDataSource(source);
    *box = grid;
    return view;
}

// Columns whose values the window reads but nobody needs to see.
void syHide(TZcxGridDBTableView *view, std::initializer_list<const char *> fields)
{
    for (const char *field : fields) {
        TZcxGridDBColumn *col = view->ColumnByFieldName(QLatin1String(field));
        col->SetVisible(false);
        col->SetVisibleForCustomization(false);
    }
}

// The column's field name of a cell of the view; empty outside the columns.
QString syFieldAt(TZcxGridDBTableView *view, int column)
{
    TZcxGridDBColumn *c = view->GetColumn(column);
    return c ? c->FieldName() : QString();
}

// Moves the data set to the view's row; false for no data row.
bool syGoToRow(TZcxGridDBTableView *view, TDataSet *rows, int row)
{
    const int position = row >= 0 && row < view->RowCount() ? view->RowPosition(row) : -1;
    if (position < 0 || !rows->Active())
        return false;
    rows->SetRecNo(position + 1);
    return true;
}

TZRpcClientDBSession *sySession()
{
    return Tdata_mod::Instance()->GetAppSession();
}

// A caption without its accelerator "&".
QString syPlain(const QCheckBox *box)
{
    QString t = box->text();
    return t.remove(u'&');
}

} // namespace

// --- Destinations ---------------------------------------------------------------------------

Tfrm_Send_data_erditor::Tfrm_Send_data_erditor(QWidget *owner, bool booking) : TZForm(owner)
{
    SetName(QStringLiteral("frm_Send_data_erditor"));
    setWindowTitle(syText(1005765, "Szinkronizáció beállítások"));
    m_booking = booking ? QStringLiteral("Y") : QString();
    m_dest = std::make_unique<TZRpcClientDBDataset>();
    m_types = std::make_unique<TZRpcClientDBDataset>();
    m_links = std::make_unique<TZRpcClientDBDataset>();
    m_destSource = std::make_unique<TDataSource>();
    m_destSource->SetDataSet(m_dest.get());
    m_typeSource = std::make_unique<TDataSource>();
    m_typeSource->SetDataSet(m_types.get());
    m_linkSource = std::make_unique<TDataSource>();
    m_linkSource->SetDataSet(m_links.get());

    QWidget *destBox = nullptr, *typeBox = nullptr, *linkBox = nullptr;
    csatorna_view = syGrid(this, "csatorna_view", m_destSource.get(),
                           {{"description", 1000390, "Megnevezés", false},
                            {"host", 2102274, "Cím", false},
                            {"customid", 0, "", false},
                            {"enabled", 9910001, "Engedélyezve", true},
                            {"to_booking", 9000007, "Könyvelés", true},
                            {"id", 9910016, "ID", false}},
                           &destBox);
    syHide(csatorna_view, {"id"});
    csatorna_view->OptionsData.Editing = true;
    tipus_view = syGrid(this, "tipus_view", m_typeSource.get(),
                        {{"name", 1000390, "Megnevezés", false},
                         {"enabled", 9910001, "Engedélyezve", true},
                         {"id", 9910016, "ID", false}},
                        &typeBox);
    syHide(tipus_view, {"id"});
    link_view = syGrid(this, "link_view", m_linkSource.get(),
                       {{"name", 1000390, "Megnevezés", false}, {"enabled", 9910001, "Engedélyezve", true}}, &linkBox);
    b_new = ExchangeButton(this, "b_new", syText(1000032, "Új"));
    b_delete = ExchangeButton(this, "b_delete", syText(1000034, "Töröl"));
    b_delete->setEnabled(false);
    bsave = ExchangeButton(this, "bsave", syText(9910002, "&Felírás"));
    bsave->setEnabled(false);
    b_close = ExchangeButton(this, "b_close", syText(1000037, "&Bezárás"));
    l_booking = new QLabel(syText(9000007, "Könyvelés"), this);
    l_booking->setObjectName(QStringLiteral("l_booking"));
    l_booking->setVisible(booking);

    auto *destGroup = new QGroupBox(syText(9910003, "Csatornák"), this);
    auto *destLayout = new QVBoxLayout(destGroup);
    destLayout->addWidget(destBox, 1);
    auto *destButtons = new QHBoxLayout;
    destButtons->addWidget(b_new);
    destButtons->addWidget(b_delete);
    destButtons->addStretch(1);
    destLayout->addLayout(destButtons);
    auto *typeGroup = new QGroupBox(syText(9910004, "Adattípusok"), this);
    (new QVBoxLayout(typeGroup))->addWidget(typeBox);
    auto *linkGroup = new QGroupBox(syText(9910005, "Csatolt csatornák vagy adattipusok"), this);
    (new QVBoxLayout(linkGroup))->addWidget(linkBox);
    auto *lower = new QHBoxLayout;
    lower->addWidget(typeGroup, 1);
    lower->addWidget(linkGroup, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(l_booking);
    buttons->addStretch(1);
    buttons->addWidget(bsave);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(destGroup, 3);
    layout->addLayout(lower, 2);
    layout->addLayout(buttons);
    resize(900, 640);

    connect(csatorna_view, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int row) {
        b_delete->setEnabled(row >= 0);
        if (!m_refreshing)
            linksByDestination();
    });
    // Back in the destinations, the links are the focused destination's again.
    csatorna_view->installEventFilter(this);
    connect(tipus_view, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) {
        if (!m_refreshing)
            linksByDataType();
    });
    // An edited cell of the destinations waits for the save.
    connect(csatorna_view->GridModel(), &QAbstractItemModel::dataChanged, this, [this] {
        if (!m_refreshing)
            bsave->setEnabled(true);
    });
    connect(tipus_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { TypeCellDoubleClicked(i.row(), i.column()); });
    connect(link_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { LinkCellDoubleClicked(i.row(), i.column()); });
    connect(b_new, &QPushButton::clicked, this, [this] { NewDestination(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { DeleteDestination(); });
    connect(bsave, &QPushButton::clicked, this, [this] { Save(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

Tfrm_Send_data_erditor::~Tfrm_Send_data_erditor() = default;

bool Tfrm_Send_data_erditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == csatorna_view && event->type() == QEvent::FocusIn && !m_refreshing)
        linksByDestination();
    return TZForm::eventFilter(watched, event);
}

QVariant Tfrm_Send_data_erditor::call(const QString &method, const QVariantList &params)
{
    return sySession()->Call(QStringLiteral("ZSyncInterface.") + method, params);
}

void Tfrm_Send_data_erditor::RefreshDestinations()
{
    m_refreshing = true;
    const auto done = qScopeGuard([this] { m_refreshing = false; });
    const QString remembered = m_dest->Active() && !m_dest->IsEmpty() ? RowText(m_dest.get(), QStringLiteral("id")) : QString();
    m_dest->LoadJsonResult(call(QStringLiteral("get_changes_dest"), {m_booking}));
    csatorna_view->ApplyArrangement();
    if (!remembered.isEmpty() && m_dest->Locate(QStringLiteral("id"), remembered.toInt(), {}))
        csatorna_view->SetFocusedRowIndex(m_dest->RecNo() - 1);
    m_refreshing = false;
    b_delete->setEnabled(csatorna_view->FocusedRowIndex() >= 0);
    linksByDestination();
}

void Tfrm_Send_data_erditor::ReadDataTypes()
{
    m_types->LoadJsonResult(call(QStringLiteral("get_changes_types"), {m_booking}));
    tipus_view->ApplyArrangement();
}

void Tfrm_Send_data_erditor::linksByDestination()
{
    if (!m_dest->Active() || m_dest->IsEmpty())
        return;
    try {
        m_links->LoadJsonResult(call(QStringLiteral("get_changes_dest_link_by_dest"),
                                     {RowText(m_dest.get(), QStringLiteral("id")).toInt(), m_booking}));
        link_view->ApplyArrangement();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tfrm_Send_data_erditor::linksByDataType()
{
    if (!m_types->Active() || m_types->IsEmpty())
        return;
    try {
        m_links->LoadJsonResult(call(QStringLiteral("get_changes_dest_link_by_datatype"),
                                     {RowText(m_types.get(), QStringLiteral("id")).toInt(), m_booking}));
        link_view->ApplyArrangement();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tfrm_Send_data_erditor::NewDestination()
{
    if (!m_dest->Active())
        return;
    m_refreshing = true;
    m_dest->Append();
    m_dest->FieldByName(QStringLiteral("id"))->SetValue(0);
    m_dest->FieldByName(QStringLiteral("enabled"))->SetAsString(QStringLiteral("y"));
    m_dest->FieldByName(QStringLiteral("to_booking"))->SetAsString(QStringLiteral("n"));
    m_dest->Post();
    csatorna_view->ApplyArrangement();
    csatorna_view->SetFocusedRowIndex(csatorna_view->RowCount() - 1);
    m_refreshing = false;
    bsave->setEnabled(true);
    csatorna_view->setFocus();
}

void Tfrm_Send_data_erditor::DeleteDestination()
{
    if (!syGoToRow(csatorna_view, m_dest.get(), csatorna_view->FocusedRowIndex()))
        return;
    // A row never saved has nothing on the server to remove.
    if (RowText(m_dest.get(), QStringLiteral("id")).toInt() == 0)
        return;
    if (AppMessageDlg(syText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    m_refreshing = true;
    m_dest->Delete();
    csatorna_view->ApplyArrangement();
    m_refreshing = false;
    bsave->setEnabled(true);
}

bool Tfrm_Send_data_erditor::Save()
{
    try {
        m_dest->CheckBrowseMode();
        QVariantList rows;
        // The list's own order, not the grid's sort.
        const int current = m_dest->RecNo();
        for (m_dest->First(); !m_dest->Eof(); m_dest->Next()) {
            const QString host = RowText(m_dest.get(), QStringLiteral("host"));
            if (!JsonToBoolDef(call(QStringLiteral("host_test"), {host}), false) &&
                AppMessageDlg(syText(1010139, "A(z) %s cím nem válaszol! Mégis menti?").replace(QLatin1String("%s"), host),
                              mtConfirmation, mbYes | mbNo) != mrYes) {
                if (current > 0)
                    m_dest->SetRecNo(current);
                return false;
            }
            qiro::NamedValueDocument row;
            row.add(QStringLiteral("id"), RowText(m_dest.get(), QStringLiteral("id")).toInt());
            for (const char *field : {"description", "host", "enabled", "customid", "to_booking"})
                row.add(QLatin1String(field), RowText(m_dest.get(), QLatin1String(field)));
            rows << QVariant(row);
        }
        call(QStringLiteral("write_changes_dest"), {QVariant(rows), m_booking});
        bsave->setEnabled(false);
        RefreshDestinations();
        return true;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
}

void Tfrm_Send_data_erditor::TypeCellDoubleClicked(int row, int column)
{
    if (syFieldAt(tipus_view, column) != QLatin1String("enabled") || !syGoToRow(tipus_view, m_types.get(), row))
        return;
    const QString id = RowText(m_types.get(), QStringLiteral("id"));
    const bool on = RowText(m_types.get(), QStringLiteral("enabled")).toUpper() == QLatin1String("Y");
    try {
        call(QStringLiteral("set_changes_type"), {id.toInt(), on ? QString() : QStringLiteral("Y"), m_booking});
        ReadDataTypes();
        if (m_types->Locate(QStringLiteral("id"), id.toInt(), {}))
            tipus_view->SetFocusedRowIndex(m_types->RecNo() - 1);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tfrm_Send_data_erditor::LinkCellDoubleClicked(int row, int column)
{
    if (syFieldAt(link_view, column) != QLatin1String("enabled") || !syGoToRow(link_view, m_links.get(), row))
        return;
    try {
        const bool byDest = RowText(m_links.get(), QStringLiteral("bytype")) == QLatin1String("D");
        call(QStringLiteral("set_changes_dest_link"),
             {RowText(m_links.get(), QStringLiteral("destid")).toInt(),
              RowText(m_links.get(), QStringLiteral("datatypeid")).toInt(),
              RowText(m_links.get(), QStringLiteral("enabled")), m_booking});
        if (byDest)
            linksByDestination();
        else
            linksByDataType();
        link_view->SetFocusedRowIndex(std::min(row, link_view->RowCount() - 1));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void ShowSyncSettings(QWidget *owner, bool booking)
{
    Tfrm_Send_data_erditor w(owner ? owner : QApplication::activeWindow(), booking);
    try {
        w.RefreshDestinations();
        w.ReadDataTypes();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
        return;
    }
    w.exec();
}

// --- Send queue -----------------------------------------------------------------------------

Tsend_qry_form::Tsend_qry_form(QWidget *owner, bool booking) : TZForm(owner)
{
    SetName(QStringLiteral("send_qry_form"));
    setWindowTitle(syText(1012277, "Küldésre váró adatok"));
    m_booking = booking ? QStringLiteral("Y") : QString();
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_destList = std::make_unique<TZRpcClientDBDataset>();
    m_typeList = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    m_destSource = std::make_unique<TDataSource>();
    m_destSource->SetDataSet(m_destList.get());
    m_typeSource = std::make_unique<TDataSource>();
    m_typeSource->SetDataSet(m_typeList.get());

    id_edit = new QLineEdit(this);
    id_edit->setObjectName(QStringLiteral("id_edit"));
    ident_edit = new QLineEdit(this);
    ident_edit->setObjectName(QStringLiteral("ident_edit"));
    datatype_edit = ExchangeCheckCombo(this, "datatype_edit", "id", "name");
    datatype_edit->SetListSource(m_typeSource.get());
    dest_edit = ExchangeCheckCombo(this, "dest_edit", "id", "description");
    dest_edit->SetListSource(m_destSource.get());
    const auto box = [this](const char *name, int id, const char *caption) {
        auto *b = new QCheckBox(syText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    all_null0 = box("all_null0", 9910006, "&Feldolgozatlan");
    all_null1 = box("all_null1", 9910007, "Feldolgozás &alatt");
    all_f0 = box("all_f0", 9910008, "&Hibás generálás");
    all_notsend = box("all_notsend", 9910009, "Elkül&detlen");
    all_s = box("all_s", 9910010, "&Sikeres");
    all_f = box("all_f", 9910011, "Sikertele&n");
    chk_all = box("chk_all", 1075113, "Minden tétel");
    chk_autofresh = box("chk_autofresh", 9910012, "Automata frissítés");
    keresbtn = ExchangeButton(this, "keresbtn", syText(1001327, "&Keresés"));
    keresbtn->setDefault(true);
    hibatorol = ExchangeButton(this, "hibatorol", syText(9910013, "&Hibajelzés törlése"));
    b_delete = ExchangeButton(this, "b_delete", syText(9910014, "&Tétel törlése"));
    b_send = ExchangeButton(this, "b_send", syText(9910015, "Szinkront indít"));
    b_close = ExchangeButton(this, "b_close", syText(1000037, "&Bezárás"));
    ZProgressBar1 = new QProgressBar(this);
    ZProgressBar1->setObjectName(QStringLiteral("ZProgressBar1"));
    ZProgressBar1->setRange(0, 100);
    ZProgressBar1->setTextVisible(false);
    ZProgressBar1->setVisible(false);
    l_booking = new QLabel(syText(9000007, "Könyvelés"), this);
    l_booking->setObjectName(QStringLiteral("l_booking"));
    l_booking->setVisible(booking);
    timer_job = new QTimer(this);
    timer_job->setObjectName(QStringLiteral("timer_job"));
    timer_job->setInterval(100);

    QWidget *gridBox = nullptr;
    view = syGrid(this, "view", m_source.get(),
                  {{"site_name", 1057038, "Telephely", false},
                   {"id", 9910016, "ID", false},
                   {"datatype", 2102652, "Adattípus", false},
                   {"ident", 9910017, "Ident", false},
                   {"creationdate", 1003077, "Dátum", false},
                   {"dest", 9910018, "Cél", false},
                   {"rec_state", 9910019, "Csomag állapot", false},
                   {"send_state", 9910020, "Küldés állapot", false},
                   {"lasterror", 9910021, "Hibaüzenet", false},
                   {"destid", 0, "destid", false},
                   {"self_sitecode", 0, "self_sitecode", false}},
                  &gridBox);
    syHide(view, {"destid", "self_sitecode"});
    view->SetMultiSelect(true);
    view->OptionsView.CellAutoHeight = true;
    // The site column only where one site's packages are not all there is.
    view->ColumnByFieldName(QStringLiteral("site_name"))->SetVisible(!booking && !Tdata_mod::Instance()->IsMultiSite());

    auto *criteria = new QGridLayout;
    criteria->addWidget(new QLabel(syText(9910016, "ID"), this), 0, 0);
    criteria->addWidget(id_edit, 0, 1);
    criteria->addWidget(new QLabel(syText(9910017, "Ident"), this), 1, 0);
    criteria->addWidget(ident_edit, 1, 1);
    criteria->addWidget(new QLabel(syText(2102652, "Adattípus"), this), 0, 2);
    criteria->addWidget(datatype_edit, 0, 3);
    criteria->addWidget(new QLabel(syText(9910018, "Cél"), this), 1, 2);
    criteria->addWidget(dest_edit, 1, 3);
    auto *packageGroup = new QGroupBox(syText(9910019, "Csomag állapot"), this);
    auto *packageLayout = new QVBoxLayout(packageGroup);
    for (QCheckBox *b : {all_null0, all_null1, all_f0})
        packageLayout->addWidget(b);
    auto *sendGroup = new QGroupBox(syText(9910020, "Küldés állapot"), this);
    auto *sendLayout = new QVBoxLayout(sendGroup);
    for (QCheckBox *b : {all_notsend, all_s, all_f})
        sendLayout->addWidget(b);
    auto *top = new QHBoxLayout;
    top->addLayout(criteria, 2);
    top->addWidget(packageGroup);
    top->addWidget(sendGroup);
    auto *searchColumn = new QVBoxLayout;
    searchColumn->addWidget(l_booking);
    searchColumn->addWidget(chk_autofresh);
    searchColumn->addWidget(ZProgressBar1);
    searchColumn->addStretch(1);
    searchColumn->addWidget(keresbtn);
    top->addLayout(searchColumn);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk_all);
    buttons->addWidget(hibatorol);
    buttons->addWidget(b_delete);
    buttons->addStretch(1);
    buttons->addWidget(b_send);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gridBox, 1);
    layout->addLayout(buttons);
    resize(1300, 700);

    connect(id_edit, &QLineEdit::textChanged, this, [this] { criteriaChanged(); });
    connect(ident_edit, &QLineEdit::textChanged, this, [this] { criteriaChanged(); });
    for (TZDBCheckComboBox *c : {datatype_edit, dest_edit}) {
        connect(c, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { criteriaChanged(); });
        connect(c, &TZDBLookupControl::OnClick, this, [this] { criteriaChanged(); });
    }
    for (QCheckBox *b : {all_null0, all_null1, all_f0, all_notsend, all_s, all_f})
        connect(b, &QCheckBox::clicked, this, [this] { criteriaChanged(); });
    connect(chk_all, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            view->SelectAll();
        else
            view->ClearSelection();
    });
    connect(chk_autofresh, &QCheckBox::toggled, this, [this](bool on) { setAutoRefresh(on); });
    connect(timer_job, &QTimer::timeout, this, [this] { TimerTick(); });
    connect(keresbtn, &QPushButton::clicked, this, [this] { Search(); });
    connect(hibatorol, &QPushButton::clicked, this, [this] { ClearOrDelete(false); });
    connect(b_delete, &QPushButton::clicked, this, [this] { ClearOrDelete(true); });
    connect(b_send, &QPushButton::clicked, this, [this] { StartSync(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

Tsend_qry_form::~Tsend_qry_form()
{
    timer_job->stop();
}

QVariant Tsend_qry_form::call(const QString &method, const QVariantList &params)
{
    return sySession()->Call(QStringLiteral("ZSyncInterface.") + method, params);
}

void Tsend_qry_form::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (!chk_autofresh->isChecked())
        chk_autofresh->setChecked(true);
}

void Tsend_qry_form::criteriaChanged()
{
    keresbtn->setEnabled(true);
    m_rows->Close();
}

void Tsend_qry_form::setAutoRefresh(bool on)
{
    ZProgressBar1->setValue(0);
    ZProgressBar1->setVisible(on);
    if (on)
        timer_job->start();
    else
        timer_job->stop();
}

QVariant Tsend_qry_form::FilterDocument() const
{
    qiro::NamedValueDocument doc;
    doc.add(QStringLiteral("not_processed"), syPlain(all_null0));
    doc.add(QStringLiteral("in_process"), syPlain(all_null1));
    doc.add(QStringLiteral("generete_error"), syPlain(all_f0));
    doc.add(QStringLiteral("not_sent"), syPlain(all_notsend));
    doc.add(QStringLiteral("succesfull"), syPlain(all_s));
    QString sendError;
    LookupLangText(1014028, sendError);
    doc.add(QStringLiteral("send_error"), sendError);
    doc.add(QStringLiteral("process_error"), syPlain(all_f));
    // Of several ticked boxes of one group the last one counts.
    QString recState, sendState;
    for (auto [b, code] : {std::pair{all_null0, "n"}, {all_null1, "s"}, {all_f0, "f"}})
        if (b->isChecked())
            recState = QLatin1String(code);
    for (auto [b, code] : {std::pair{all_notsend, "n"}, {all_s, "s"}, {all_f, "f"}})
        if (b->isChecked())
            sendState = QLatin1String(code);
    if (!recState.isEmpty())
        doc.add(QStringLiteral("rec_state"), recState);
    if (!sendState.isEmpty())
        doc.add(QStringLiteral("send_state"), sendState);
    QString types, dests;
    GetCheckComboKeyList(qiro::CheckComboOf(datatype_edit), false, types);
    GetCheckComboKeyList(qiro::CheckComboOf(dest_edit), false, dests);
    doc.add(QStringLiteral("dadatype"), types);
    doc.add(QStringLiteral("destid"), dests);
    if (!ident_edit->text().isEmpty())
        doc.add(QStringLiteral("ident"), ident_edit->text().toUpper());
    if (!id_edit->text().isEmpty())
        doc.add(QStringLiteral("pid"), id_edit->text());
    return QVariant(doc);
}

QVariant Tsend_qry_form::SelectionDocument() const
{
    QStringList sites;
    QMap<QString, QVariantList> bySite;
    if (m_rows->Active()) {
        // Read from the cells: moving the data set's cursor would move the focus and lose the selection.
        const auto cell = [this](int row, const char *field) {
            return view->CellValue(row, view->ColumnByFieldName(QLatin1String(field))->Index());
        };
        for (int row : view->SelectedRows()) {
            if (view->RowPosition(row) < 0)
                continue;
            const QString site = cell(row, "self_sitecode").toString();
            if (!bySite.contains(site))
                sites << site;
            qiro::NamedValueDocument item;
            item.add(QStringLiteral("id"), cell(row, "id").toLongLong());
            item.add(QStringLiteral("destid"), cell(row, "destid").toLongLong());
            bySite[site] << QVariant(item);
        }
    }
    qiro::NamedValueDocument doc;
    for (const QString &site : sites)
        doc.add(site, QVariant(bySite.value(site)));
    return QVariant(doc);
}

void Tsend_qry_form::Search()
{
    timer_job->stop();
    ZProgressBar1->setValue(0);
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        m_rows->LoadJsonResult(call(QStringLiteral("get_changes_send_data"), {FilterDocument(), m_booking, m_booking}));
        view->ApplyArrangement();
    }
    if (view->RowCount() > 0)
        view->SetFocusedRowIndex(0);
    if (chk_autofresh->isChecked())
        timer_job->start();
}

void Tsend_qry_form::ClearOrDelete(bool deleteRows)
{
    try {
        call(deleteRows ? QStringLiteral("delete_changes_send_to") : QStringLiteral("delete_changes_error"),
             {SelectionDocument(), m_booking});
        Search();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tsend_qry_form::StartSync()
{
    try {
        if (m_booking == QLatin1String("Y"))
            call(QStringLiteral("sync_data_from_booking"), {});
        else
            call(QStringLiteral("sync_data_from_module"), {QStringLiteral("y")});
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tsend_qry_form::TimerTick()
{
    // Paused while the tick works: a failed refresh leaves it stopped until the user acts.
    timer_job->stop();
    if (ZProgressBar1->value() < ZProgressBar1->maximum()) {
        ZProgressBar1->setValue(ZProgressBar1->value() + 1);
    } else {
        try {
            Search();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
            return;
        }
        ZProgressBar1->setValue(0);
    }
    timer_job->start();
}

void ShowSyncSendQueue(QWidget *owner, bool booking)
{
    Tsend_qry_form w(owner ? owner : QApplication::activeWindow(), booking);
    const bool support = Tdata_mod::Instance()->HasSupportLevel1Role(true);
    w.hibatorol->setVisible(support);
    w.b_delete->setVisible(support);
    try {
        w.Packages()->Close();
        TZRpcClientDBSession *session = sySession();
        const QString flag = booking ? QStringLiteral("Y") : QString();
        static_cast<TZRpcClientDBDataset *>(w.dest_edit->ListSource()->DataSet())
            ->LoadJsonResult(session->Call(QStringLiteral("ZSyncInterface.get_changes_dest"), {flag}));
        static_cast<TZRpcClientDBDataset *>(w.datatype_edit->ListSource()->DataSet())
            ->LoadJsonResult(session->Call(QStringLiteral("ZSyncInterface.get_changes_types"), {flag}));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&w, e);
        return;
    }
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

void RegisterSyncWindows()
{
    TModuleOpeners::Register(QStringLiteral("Open_send_data_editor"), [](QWidget *owner, const QVariantList &args) {
        ShowSyncSettings(owner, !args.isEmpty() && args.first().toInt() != 0);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_send_search"), [](QWidget *owner, const QVariantList &args) {
        ShowSyncSendQueue(owner, !args.isEmpty() && args.first().toInt() != 0);
        return true;
    });
}
