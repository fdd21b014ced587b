#include "serviceadmin/registers/servicebays.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

namespace {

QString sbText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

const char kSbLockTable[] = "SERVICE_BAYS";

QPushButton *sbButton(QWidget *owner, const char *name, int textId, const char *text)
{
    auto *b = new QPushButton(sbText(textId, text), owner);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

TZCustomNumEdit *sbCount(QWidget *owner, const char *name)
{
    auto *e = new TZCustomNumEdit(owner);
    e->setObjectName(QString::fromLatin1(name));
    e->SetDecimalPlaces(0);
    e->SetMinValue(0);
    e->SetMaxValue(99999);
    return e;
}

} // namespace

Tservice_bays_frm::Tservice_bays_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("service_bays_frm"));
    setWindowTitle(sbText(1003784, "Szerelőállások"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetOwner(this);
    m_query->SetSession(md::RegisterSession());
    m_query->SetSql({QStringLiteral("select * from service_bays")});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = md::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("VALID_FROM"), .textId = 1002175, .caption = QStringLiteral("Érvényes ettől"),
          .sorted = true},
         {.field = QStringLiteral("VALID_TO"), .textId = 1002176, .caption = QStringLiteral("Érvényesség vége")},
         {.field = QStringLiteral("SERVICE"), .caption = QStringLiteral("Szerelő")},
         {.field = QStringLiteral("KAROS"), .caption = QStringLiteral("Karosszéria")}},
        m_source.get());

    pnl_edit = new QWidget(this);
    pnl_edit->setObjectName(QStringLiteral("pnl_edit"));
    DateEdit4 = new QDateEdit(pnl_edit);
    DateEdit4->setObjectName(QStringLiteral("DateEdit4"));
    DateEdit4->setCalendarPopup(true);
    CurrencyEdit2 = sbCount(pnl_edit, "CurrencyEdit2");
    ZCurrencyEdit1 = sbCount(pnl_edit, "ZCurrencyEdit1");
    auto *fields = new QHBoxLayout(pnl_edit);
    auto *form = new QFormLayout;
    form->addRow(sbText(1003078, "Valid"), DateEdit4);
    fields->addLayout(form);
    auto *counts = new QFormLayout;
    counts->addRow(QStringLiteral("Szerelő"), CurrencyEdit2);
    counts->addRow(QStringLiteral("Karosszéria"), ZCurrencyEdit1);
    fields->addLayout(counts);
    fields->addStretch(1);

    B_new_rec = sbButton(this, "B_new_rec", 1000032, "New");
    b_mod_rec = sbButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = sbButton(this, "b_del_rec", 1000034, "Delete");
    b_close = sbButton(this, "b_close", 1000037, "&Bezárás");
    b_save = sbButton(this, "b_save", 1000035, "Ok");
    b_cancel = sbButton(this, "b_cancel", 1000036, "Cancel");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {B_new_rec, b_mod_rec, b_del_rec})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton *b : {b_save, b_cancel, b_close})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addWidget(pnl_edit);
    layout->addLayout(buttons);

    // Without the right the history is only shown.
    m_right = HasRight(QStringLiteral("service_params"), false);
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!Editing())
            data_to_panel();
    });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    panelok_enable(false);
    resize(560, 420);
    FinishCreate();
}

Tservice_bays_frm::~Tservice_bays_frm() = default;

void Tservice_bays_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    B_new_rec->setEnabled(m_right);
    if (!m_query->Active())
        refresh();
}

QVariant Tservice_bays_frm::current(const char *field) const
{
    const int row = tv->FocusedRowIndex();
    if (!m_query->Active() || row < 0 || row >= tv->RowCount())
        return {};
    const int position = tv->RowPosition(row);
    const TField *f = m_query->FindField(QLatin1String(field));
    return position >= 0 && f ? m_query->ValueAt(position, f) : QVariant();
}

void Tservice_bays_frm::refresh()
{
    b_mod_rec->setEnabled(false);
    m_query->Close();
    try {
        m_query->Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    // The latest period (the grid shows them in date order).
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(tv->RowCount() - 1);
    data_to_panel();
    tv->setFocus();
}

void Tservice_bays_frm::data_to_panel()
{
    DateEdit4->setDate(current("VALID_FROM").toDate());
    CurrencyEdit2->SetValue(current("SERVICE").toDouble());
    ZCurrencyEdit1->SetValue(current("KAROS").toDouble());
    m_currentId = current("SERVICE_BAYS_ID").toInt();
    b_mod_rec->setEnabled(m_right && m_currentId > 0);
    b_del_rec->setEnabled(m_right && m_currentId > 0);
}

void Tservice_bays_frm::panelok_enable(bool editing)
{
    for (QPushButton *b : {B_new_rec, b_mod_rec, b_del_rec, b_close})
        b->setVisible(!editing);
    b_save->setVisible(editing);
    b_cancel->setVisible(editing);
    grid->setEnabled(!editing);
    pnl_edit->setEnabled(editing);
    // The panel takes room only while a period is edited.
    pnl_edit->setFixedHeight(editing ? 67 : 0);
}

void Tservice_bays_frm::B_new_recClick()
{
    if (!B_new_rec->isEnabled() || !B_new_rec->isVisible())
        return;
    m_idBeforeNew = m_currentId;
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(tv->RowCount() - 1);
    // The last period's counts are the proposal, from today.
    data_to_panel();
    m_currentId = 0;
    DateEdit4->setDate(Tdata_mod::Instance()->GetServerDateTime().date());
    m_new = true;
    panelok_enable(true);
    CurrencyEdit2->setFocus();
}

void Tservice_bays_frm::b_mod_recClick()
{
    if (!b_mod_rec->isEnabled() || !b_mod_rec->isVisible() || m_currentId <= 0)
        return;
    if (!Tdata_mod::Instance()->LockRecord(QString::fromLatin1(kSbLockTable), m_currentId,
                                           current("VALID_FROM").toDate().toString(Qt::ISODate),
                                           sbText(1011093, "A rekordot egy másik felhasználó foglalja!")))
        return;
    m_locked = true;
    m_modify = true;
    panelok_enable(true);
    CurrencyEdit2->setFocus();
}

void Tservice_bays_frm::unlock()
{
    if (m_locked && m_currentId > 0)
        Tdata_mod::Instance()->UnlockRecord(QString::fromLatin1(kSbLockTable), m_currentId);
    m_locked = false;
}

void Tservice_bays_frm::b_saveClick()
{
    if (!Editing())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate day = DateEdit4->date();
    try {
        if (m_new) {
            // Today's date is left to the server, which dates the period by its own day.
            const bool today = day == dm->GetServerDateTime().date();
            const QVariantMap out = md::RunRegisterProc(
                QStringLiteral("INSERT_SERVICE_BAYS"),
                {{QStringLiteral("pvalid_from"), today ? QVariant() : QVariant(day.startOfDay())},
                 {QStringLiteral("pservice"), CurrencyEdit2->AsInteger()},
                 {QStringLiteral("pkaros"), ZCurrencyEdit1->AsInteger()}},
                {QStringLiteral("PID")});
            m_currentId = out.value(QStringLiteral("PID")).toInt();
        } else {
            md::RunRegisterProc(QStringLiteral("UPDATE_SERVICE_BAYS"),
                                {{QStringLiteral("pvalid_from"), day.startOfDay()},
                                 {QStringLiteral("pid"), m_currentId},
                                 {QStringLiteral("pservice"), CurrencyEdit2->AsInteger()},
                                 {QStringLiteral("pkaros"), ZCurrencyEdit1->AsInteger()}});
            unlock();
        }
    } catch (const std::exception &e) {
        // The edit stays open with what the user typed.
        md::ShowRegisterError(this, e);
        return;
    }
    m_new = m_modify = false;
    panelok_enable(false);
    refresh();
}

void Tservice_bays_frm::b_cancelClick()
{
    if (!Editing())
        return;
    unlock();
    if (m_new)
        m_currentId = m_idBeforeNew;
    m_new = m_modify = false;
    panelok_enable(false);
    // Back on the period that was current.
    const TField *id = m_query->Active() ? m_query->FindField(QStringLiteral("SERVICE_BAYS_ID")) : nullptr;
    for (int row = 0; id && row < tv->RowCount(); ++row)
        if (m_query->ValueAt(tv->RowPosition(row), id).toInt() == m_currentId)
            tv->SetFocusedRowIndex(row);
    data_to_panel();
    tv->setFocus();
}

void Tservice_bays_frm::b_del_recClick()
{
    if (!b_del_rec->isEnabled() || !b_del_rec->isVisible() || m_currentId <= 0)
        return;
    if (AppMessageDlg(sbText(1000391, "Biztos, hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm->LockRecord(QString::fromLatin1(kSbLockTable), m_currentId, current("VALID_FROM").toDate().toString(Qt::ISODate),
                        sbText(1011093, "A rekordot egy másik felhasználó foglalja!")))
        return;
    m_locked = true;
    const auto release = qScopeGuard([this] { unlock(); });
    try {
        md::RunRegisterProc(QStringLiteral("DELETE_SERVICE_BAYS"), {{QStringLiteral("pid"), m_currentId}});
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return;
    }
    unlock();
    refresh();
}

void Tservice_bays_frm::done(int result)
{
    unlock();
    m_query->Close();
    TZForm::done(result);
}

void ShowServiceBays(QWidget *owner)
{
    Tservice_bays_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
