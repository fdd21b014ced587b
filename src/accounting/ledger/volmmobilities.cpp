#include "accounting/ledger/volmmobilities.h"

#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "frontoffice/core/scheduleboard.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "serviceadmin/registers/volmsettings.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QVariant callVolm(const char *method, const QVariantMap &document = {})
{
    TZRpcClientDBSession *session = RegisterSession();
    if (!session)
        return {};
    return session->Call(QStringLiteral("VolmInterface.") + QLatin1String(method),
                         document.isEmpty() ? QVariantList() : QVariantList{qiro::frontoffice::ScheduleDocument(document)});
}

} // namespace

Tvolm_mobilities_frm::Tvolm_mobilities_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("volm_mobilities_frm"));
    setWindowTitle(GetLangText(1000238, QStringLiteral("VOLM szolgáltatások")).trimmed());
    m_services = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_services.get());
    grid = new TZcxGrid(this);
    tv = CreateRegisterView(grid,
                            {{QStringLiteral("priority"), 9870100, QStringLiteral("Sorrend"), false, false, true, 70},
                             {QStringLiteral("title"), 9870090, QStringLiteral("Kód"), true, false, true, 200},
                             {QStringLiteral("description"), 9870101, QStringLiteral("Leírás"), false, false, true,
                              260},
                             {QStringLiteral("category"), 9870102, QStringLiteral("Kategória"), false, false, true,
                              120}},
                            m_source.get());
    // The services stand in their priority order, a tie by the code.
    if (TZcxGridDBColumn *priority = tv->ColumnByFieldName(QStringLiteral("priority")))
        priority->SetSortIndex(0);
    if (TZcxGridDBColumn *title = tv->ColumnByFieldName(QStringLiteral("title")))
        title->SetSortIndex(1);
    btnFel = NamedButton<TZButton>(this, "btnFel", 1000776, "Fel");
    btnLe = NamedButton<TZButton>(this, "btnLe", 1000777, "Le");
    btnUj = NamedButton<TZButton>(this, "btnUj", 1000045, "Új");
    btnModify = NamedButton<TZButton>(this, "btnModify", 1000046, "Módosít");
    btnTorol = NamedButton<TZButton>(this, "btnTorol", 1000047, "Töröl");
    btnCancel = NamedButton<TZButton>(this, "btnCancel", 1000036, "Mégsem");
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btnFel, btnLe, btnUj, btnModify, btnTorol})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    connect(btnFel, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Move(false); }); });
    connect(btnLe, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Move(true); }); });
    connect(btnUj, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Add(); }); });
    connect(btnModify, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Modify(); }); });
    connect(btnTorol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Remove(); }); });
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    resize(720, 420);
}

Tvolm_mobilities_frm::~Tvolm_mobilities_frm()
{
    tv->SetDataSource(nullptr);
}

void Tvolm_mobilities_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    tv->setFocus();
}

QString Tvolm_mobilities_frm::Field(const char *name) const
{
    return m_rows > 0 ? RepFieldText(m_services.get(), name).trimmed() : QString();
}

void Tvolm_mobilities_frm::Load()
{
    m_services->Close();
    m_services->LoadJsonResult(callVolm("get_volm_mobilities"));
    m_rows = m_services->Active() ? m_services->RecordCount() : 0;
}

void Tvolm_mobilities_frm::Move(bool later)
{
    const int priority = Field("priority").toInt();
    if (m_rows > 0 && (later ? priority < m_rows : priority > 1))
        callVolm("write_volm_mobilities_priorty",
                 {{QStringLiteral("increase"), later ? QStringLiteral("y") : QString()},
                  {QStringLiteral("priority"), priority}});
    Load();
}

void Tvolm_mobilities_frm::Add()
{
    if (EditVolmMobility(QString(), QString(), QString(), QString(), QVariant(), this))
        Load();
}

void Tvolm_mobilities_frm::Modify()
{
    if (m_rows == 0)
        return;
    if (EditVolmMobility(Field("id"), Field("title"), Field("description"), Field("category"),
                         Field("priority").toInt(), this))
        Load();
}

void Tvolm_mobilities_frm::Remove()
{
    if (m_rows == 0)
        return;
    callVolm("delete_volm_mobilities", {{QStringLiteral("guid"), Field("id")}});
    Load();
}

void ShowVolmMobilities(QWidget *owner)
{
    Tvolm_mobilities_frm form(owner ? owner : QApplication::activeWindow());
    RepGuarded(&form, [&form] { form.Load(); });
    form.exec();
}
