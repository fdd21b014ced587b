#include "exchange/jobs/kompaktzoll.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString NotSetText =
    QStringLiteral("Nincs beállítva a \"Kompakt Zoll interfész export mappája\" rendszerkapcsoló");

QString dayText(double date)
{
    return date == NoDate ? QString() : qiro::ToQDateTime(date).toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

Tkompakt_zoll_invoice_frm::Tkompakt_zoll_invoice_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("kompakt_zoll_invoice_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Kompakt Zoll bizonylat export")));
    m_list = std::make_unique<TZRpcClientDBDataset>();
    m_list->SetOwner(this);
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());

    rg_state = new TZRadioGroup(this);
    rg_state->setObjectName(QStringLiteral("rg_state"));
    rg_state->SetItems({GetLangText(0, QStringLiteral("Exportált")), GetLangText(0, QStringLiteral("Még nem exportált"))});
    rg_state->SetItemIndex(1);
    de_interval = new TZDateIntervalEdit(this);
    de_interval->setObjectName(QStringLiteral("de_interval"));
    de_interval->SetSingleMonthMode(true);
    de_interval->setEnabled(false);
    b_search = new TZButton(GetLangText(1000038, QStringLiteral("Keres")), this);
    b_search->setObjectName(QStringLiteral("b_search"));
    b_search->setDefault(true);
    b_export = new TZButton(GetLangText(0, QStringLiteral("Export")), this);
    b_export->setObjectName(QStringLiteral("b_export"));
    b_export->setAutoDefault(false);
    b_export->setEnabled(false);
    b_close = new TZButton(GetLangText(1000382, QStringLiteral("Bezárás")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    b_close->setAutoDefault(false);

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const struct
    {
        const char *field, *caption;
        bool visible;
    } columns[] = {
        {"v_number", "Bizonylat szám", true},     {"exp_type", "Bizonylat típus", true},
        {"voucher_date", "Bizonylat dátuma", true}, {"is_exp", "Exportált", true},
        {"file_name", "Export fájl neve", true},  {"exp_date", "Exportálás dátuma", true},
        {"kompakt_zoll_log_id", "", false},
    };
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(GetLangText(0, QString::fromUtf8(c.caption)));
        column->SetVisible(c.visible);
    }
    tv->SetDataSource(m_source.get());

    auto *filters = new QHBoxLayout;
    filters->addWidget(rg_state);
    auto *period = new QVBoxLayout;
    period->addWidget(new QLabel(GetLangText(0, QStringLiteral("Időszak")), this));
    period->addWidget(de_interval);
    filters->addLayout(period);
    filters->addStretch(1);
    filters->addWidget(b_search);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_export);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_folder = dm->GetSysParamStr(QStringLiteral("kompakt_zoll_export_dir")).trimmed();

    m_list->AfterScroll = [this](TDataSet *) { b_export->setEnabled(m_list->Active() && !m_list->IsEmpty()); };
    connect(b_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(b_export, &QPushButton::clicked, this, [this] {
        do_export();
        if (rg_state->ItemIndex() == 1)
            QMetaObject::invokeMethod(b_search, &QPushButton::click, Qt::QueuedConnection);
    });
    connect(b_close, &QPushButton::clicked, this, [this] { accept(); });
    connect(rg_state, &TZRadioGroup::OnChange, this, [this] {
        const bool exported = rg_state->ItemIndex() == 0;
        de_interval->setEnabled(exported);
        if (!exported) {
            de_interval->SetFromDate(NoDate);
            de_interval->SetToDate(NoDate);
        }
        FilterChanged();
    });
    connect(de_interval, &TZDateIntervalEdit::OnChange, this, [this] { FilterChanged(); });
    FinishCreate();
}

Tkompakt_zoll_invoice_frm::~Tkompakt_zoll_invoice_frm()
{
    m_list->AfterScroll = nullptr;
}

void Tkompakt_zoll_invoice_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (!std::exchange(m_searchedOnShow, true))
        QMetaObject::invokeMethod(b_search, &QPushButton::click, Qt::QueuedConnection);
}

void Tkompakt_zoll_invoice_frm::FilterChanged()
{
    m_list->Close();
    b_search->setEnabled(true);
    b_export->setEnabled(false);
}

void Tkompakt_zoll_invoice_frm::Search()
{
    const bool exported = rg_state->ItemIndex() == 0;
    const QString from = exported ? dayText(de_interval->FromDate()) : QString();
    const QString to = (exported ? dayText(de_interval->ToDate()) : QString()) + QStringLiteral("z");
    try {
        TZRpcClientDBSession *session = qiro::exchange::MainSession();
        if (!session)
            return;
        m_list->LoadJsonResult(session->Call(QStringLiteral("kompakt_zoll.get_voucher_list"),
                                             {exported ? QStringLiteral("y") : QString(), from, to}));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    if (!m_list->IsEmpty()) {
        m_list->First();
        tv->SetFocusedRowIndex(0);
        if (tv->isVisible())
            tv->setFocus();
    }
    b_export->setEnabled(!m_list->IsEmpty());
}

bool Tkompakt_zoll_invoice_frm::do_export()
{
    if (!m_list->Active() || m_list->IsEmpty())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = qiro::exchange::MainSession();
    if (!dm || !session)
        return false;
    QString name;
    try {
        name = session
                   ->Call(QStringLiteral("kompakt_zoll.send_storemoves"),
                          {m_list->FieldByName(QStringLiteral("kompakt_zoll_log_id"))->AsInteger()})
                   .toString() +
               QStringLiteral(".csx");
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    // The copier says itself why a file did not arrive; success is told only for a file
    // that did.
    if (!dm->CopyServerFileToLocalDir(m_folder, QStringLiteral("kompakt_zoll"), name))
        return false;
    qiro::exchange::ExchangeMessage(QStringLiteral("A Kompakt Zoll bizonylat export fájl sikeresen elmentésre került ") +
                                    name + QStringLiteral(" néven a ") + m_folder + QStringLiteral(" mappába"));
    return true;
}

void ShowKompaktZollExport(QWidget *owner)
{
    Tkompakt_zoll_invoice_frm form(owner ? owner : QApplication::activeWindow());
    if (form.ExportFolder().isEmpty()) {
        qiro::exchange::ExchangeMessage(NotSetText);
        return;
    }
    form.exec();
}

void RunKompaktZollExport(QWidget *owner)
{
    Tkompakt_zoll_invoice_frm form(owner ? owner : QApplication::activeWindow());
    if (form.ExportFolder().isEmpty()) {
        qiro::exchange::ExchangeMessage(NotSetText);
        return;
    }
    form.Search();
    form.do_export();
}

void RegisterKompaktZollExport()
{
    TPartsServices::RunKompaktZollExportSlot() = [](QWidget *owner, bool exportOnly) {
        if (exportOnly)
            RunKompaktZollExport(owner);
        else
            ShowKompaktZollExport(owner);
    };
    TModuleOpeners::Register(QStringLiteral("Open_kompakt_zoll_invoice"), [](QWidget *owner, const QVariantList &) {
        ShowKompaktZollExport(owner);
        return true;
    });
}
