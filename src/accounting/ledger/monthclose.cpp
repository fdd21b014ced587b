#include "accounting/ledger/monthclose.h"

#include "accounting/common/accountingservices.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace qiro::masterdata;

Tfrm_month_close::Tfrm_month_close(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_month_close"));
    setWindowTitle(GetLangText(2002208, QStringLiteral("Havi zárás")));
    m_query = LedgerQuery({QStringLiteral("select t.sorszam, t.megjegyzes1, u.k_ugyi_nev ugyintezo, t.konyvdat, "
                                          "t.rogzitesiido, t.k_vegyes_fejid, t.prefix_value, t.iso"),
                           QStringLiteral("from k_vegyes_fej t left join k_ugyintezok u on u.k_ugyi_id = t.k_ugyi_id"),
                           QStringLiteral("where t.sorszam like :ptype || '%' and t.konyvdat > :pfrom"),
                           QStringLiteral("order by t.konyvdat, t.k_vegyes_fejid")});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    CE_datum = new TZDateEdit(this);
    CE_datum->setReadOnly(true);
    Dedit_New_cdate = new TZDateEdit(this);
    auto *form = new QFormLayout;
    form->addRow(GetLangText(9001685, QStringLiteral("Utolsó zárási dátum:")), CE_datum);
    form->addRow(GetLangText(9870087, QStringLiteral("Új zárási dátum:")), Dedit_New_cdate);
    grid = new TZcxGrid(this);
    tv = CreateRegisterView(
        grid,
        {{QStringLiteral("SORSZAM"), 9000998, QStringLiteral("Sorszám"), false, false, true, 110},
         {QStringLiteral("MEGJEGYZES1"), 9000186, QStringLiteral("Megjegyzés"), false, false, true, 200},
         {QStringLiteral("UGYINTEZO"), 9200213, QStringLiteral("Ügyintéző"), false, false, true, 140},
         {QStringLiteral("KONYVDAT"), 9001854, QStringLiteral("Zárás dátuma"), false, false, true, 100},
         {QStringLiteral("ROGZITESIIDO"), 1104540, QStringLiteral("Létrehozás dátuma"), false, false, true, 140}},
        m_source.get());
    btnKilepes = NamedButton<TZButton>(this, "btnKilepes", 9870088, "&Kilépés");
    btnZaras = NamedButton<TZButton>(this, "btnZaras", 2002208, "Havi zárás");
    btnTorles = NamedButton<TZButton>(this, "btnTorles", 2002236, "Havi zárás törlése");
    btnKontir = NamedButton<TZButton>(this, "btnKontir", 9750036, "Kontir");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnZaras);
    buttons->addWidget(btnTorles);
    buttons->addWidget(btnKontir);
    buttons->addStretch(1);
    buttons->addWidget(btnKilepes);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    connect(btnKilepes, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(btnZaras, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { Run(); }); });
    connect(btnTorles, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { DeleteLast(); }); });
    connect(btnKontir, &QAbstractButton::clicked, this, [this] { ShowPosting(); });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    resize(760, 480);
    RepGuarded(this, [this] { Refresh(); });
}

Tfrm_month_close::~Tfrm_month_close()
{
    tv->SetDataSource(nullptr);
    m_query->Close();
}

QDate Tfrm_month_close::ProposedCloseDate(const QDate &last)
{
    if (!last.isValid())
        return {};
    const QDate next = QDate(last.year(), last.month(), 1).addMonths(1);
    return QDate(next.year(), next.month(), next.daysInMonth());
}

int Tfrm_month_close::RowCount() const
{
    return m_query->Active() ? m_query->RecordCount() : 0;
}

void Tfrm_month_close::Refresh()
{
    TKMDataModule *km = TKMDataModule::Ensure();
    // The close date is read again, so that a second close starts from the first one.
    if (km)
        km->KMLoadCloseDates();
    m_last = km ? km->CloseDate(6).date() : QDate();
    m_query->Close();
    LedgerSetParam(*m_query, "ptype", QStringLiteral("C"));
    const QDate today = km ? km->KMGetServerDate().date() : QDate::currentDate();
    LedgerSetParam(*m_query, "pfrom", QDateTime(today.addDays(-360), QTime(0, 0)));
    m_query->Open();
    m_query->Last();
    CE_datum->SetDate(m_last.isValid() ? qiro::ToDateTime(m_last) : NoDate);
    const QDate proposal = ProposedCloseDate(m_last);
    Dedit_New_cdate->SetDate(proposal.isValid() ? qiro::ToDateTime(proposal) : NoDate);
    UpdateButtons();
}

void Tfrm_month_close::UpdateButtons()
{
    const bool any = RowCount() > 0;
    const QDate booked = any ? QDate::fromString(RepFieldText(m_query.get(), "KONYVDAT").left(10), Qt::ISODate) : QDate();
    btnTorles->setEnabled(any && booked.isValid() && booked == m_last);
    btnKontir->setEnabled(any);
}

void Tfrm_month_close::Run()
{
    const QDate day = DeskDay(Dedit_New_cdate);
    if (!day.isValid()) {
        AppMessageDlgByID(9200412, mtWarning, mbOK, QStringLiteral("Dátumot kötelező megadni!"));
        Dedit_New_cdate->setFocus();
        return;
    }
    TKMDataModule *km = TKMDataModule::Ensure();
    if (km && day > km->KMGetServerDate().date()) {
        AppMessageDlgByID(1005404, mtWarning, mbOK, QStringLiteral("A dátum nem lehet későbbi a mai napnál!"));
        Dedit_New_cdate->setFocus();
        return;
    }
    if (m_last.isValid() && day <= m_last) {
        AppMessageDlgByID(9001692, mtWarning, mbOK, QStringLiteral("Erre a dátumra már történt zárás!"));
        Dedit_New_cdate->setFocus();
        return;
    }
    RunRegisterProc(QStringLiteral("fkv_havi_zaras"), {{QStringLiteral("pclose_date"), QDateTime(day, QTime(0, 0))}});
    AppMessageDlgByID(9001734, mtInformation, mbOK, QStringLiteral("A havi zárás megtörtént."));
    Refresh();
}

void Tfrm_month_close::DeleteLast()
{
    if (!btnTorles->isEnabled() || !m_last.isValid())
        return;
    // Back to the end of the month before the last close's month.
    const QDate back = QDate(m_last.year(), m_last.month(), 1).addDays(-1);
    RunRegisterProc(QStringLiteral("fkv_havi_zaras_del"),
                    {{QStringLiteral("pk_vegyes_fejid"), RepFieldText(m_query.get(), "K_VEGYES_FEJID").toLongLong()},
                     {QStringLiteral("pclose_date"), QDateTime(back, QTime(0, 0))}});
    AppMessageDlgByID(9001760, mtInformation, mbOK, QStringLiteral("A havi zárás törlése megtörtént."));
    Refresh();
}

void Tfrm_month_close::ShowPosting()
{
    if (RowCount() == 0)
        return;
    TPostingWindowRequest request;
    request.kind = QStringLiteral("V");
    request.key = RepFieldText(m_query.get(), "K_VEGYES_FEJID").trimmed();
    TAccountingServices::ShowPosting(request);
}

void ShowMonthClose(QWidget *owner)
{
    if (!HasRight(QStringLiteral("konyvfunc_fkv_nyitas"), false)) {
        HasRight(QStringLiteral("konyvfunc_fkv_nyitas"), true);
        return;
    }
    Tfrm_month_close form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
