/*
 * Shows the members of the company group from a lookup query that the accounting data module
 * holds, and adds or removes members by partner guid. Changes do not go through that query: they
 * run as separate statements on the module's work query, and Reopen then reads the list again so
 * that the grid shows them. The buttons and the grid's keys lead to the same two methods, which
 * check the same right first. One window at most is open, and it frees itself on closing.
 */
#include "accounting/ledger/companygroup.h"

#include "accounting/common/accountingservices.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

const char kCompanyGroupRight[] = "konyvfunc_telephelyek_edit";

// Runs one statement on the data module's shared work query, which is closed first because it may
// still hold an earlier result. The statement must name its parameter :pguid and commit by itself,
// as no commit follows here. Without a data module nothing runs.
void runOnWorkQuery(const QString &sql, const QString &guid)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    if (!km)
        return;
    TZRpcClientDBQuery *q = km->qq();
    q->Close();
    q->SetSql({sql});
    LedgerSetParam(*q, "pguid", guid);
    q->ExecSQL();
}

} // namespace

Tfrm_company_group::Tfrm_company_group(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_company_group"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(GetLangText(9002878, QStringLiteral("Cégcsoport")));
    TKMDataModule *km = TKMDataModule::Ensure();
    grid = new TZcxGrid(this);
    tv = CreateRegisterView(grid,
                            {{QStringLiteral("KNYVCIM_NEV"), 9870089, QStringLiteral("Név"), false, false, true, 260},
                             {QStringLiteral("CUS_CODE"), 9870090, QStringLiteral("Kód"), false, false, true, 80},
                             {QStringLiteral("KNYVCIM_VAROS"), 9870061, QStringLiteral("Város"), false, false, true, 120},
                             {QStringLiteral("KNYVCIM_IRSZAM"), 9870091, QStringLiteral("Ir.szám"), false, false, true, 60},
                             {QStringLiteral("KNYVCIM_UTCA"), 9870092, QStringLiteral("utca"), false, false, true, 160},
                             {QStringLiteral("KNYVCIM_ADOSZAM"), 9870093, QStringLiteral("adószám"), false, false, true, 110},
                             {QStringLiteral("KNYVCIM_EUADOSZAM"), 9870094, QStringLiteral("EU adószám"), false, false,
                              true, 110},
                             {QStringLiteral("GROUP_TAX_NUMBER"), 9870095, QStringLiteral("Csop.azonosító szám"), false,
                              false, true, 130}},
                            km ? km->LookupSource(QStringLiteral("qcompany_group")) : nullptr);
    // The filter sits on the view, so the Insert, Delete and Escape handling below applies while
    // the view has the keyboard focus.
    tv->installEventFilter(this);
    btnFelvitel = NamedButton<TZButton>(this, "btnFelvitel", 9870096, "Felvitel");
    btnTorol = NamedButton<TZButton>(this, "btnTorol", 9870097, "Töröl");
    btnLista = NamedButton<TZButton>(this, "btnLista", 9750037, "Lista");
    btnBezaras = NamedButton<TZButton>(this, "btnBezaras", 9870098, "Bezárás");
    lblHint = new QLabel(GetLangText(9870099, QStringLiteral("  Felvitel <INS>,   Módosítás <CTRL-ENTER>,   Töröltté "
                                                             "tesz <DEL>,    Eseménynapló <CRTL-E>,   Bezárás <ESC>")),
                         this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnFelvitel);
    buttons->addWidget(btnTorol);
    buttons->addWidget(btnLista);
    buttons->addStretch(1);
    buttons->addWidget(btnBezaras);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblHint);
    connect(btnFelvitel, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { AddMember(); }); });
    connect(btnTorol, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { RemoveMember(); }); });
    connect(btnBezaras, &QAbstractButton::clicked, this, &QWidget::close);
    resize(900, 460);
    // A list that is already open is shown as it stands and not read again. A non-null query also
    // means that the data module exists, so km can be used in the lambda.
    if (TZRpcClientDBQuery *q = list(); q && !q->Active())
        RepGuarded(this, [km] { km->OpenLookup(QStringLiteral("qcompany_group")); });
}

Tfrm_company_group::~Tfrm_company_group()
{
    // The data source comes from the data module and not from this window, so the view lets go of
    // it before it is destroyed with the other child widgets.
    tv->SetDataSource(nullptr);
}

TZRpcClientDBQuery *Tfrm_company_group::list() const
{
    TKMDataModule *km = TKMDataModule::Instance();
    return km ? km->Lookup(QStringLiteral("qcompany_group")) : nullptr;
}

// Gives 0 for a missing or closed query as well as for an empty one, so callers can test it before
// they read the current row.
int Tfrm_company_group::RowCount() const
{
    TZRpcClientDBQuery *q = list();
    return q && q->Active() ? q->RecordCount() : 0;
}

void Tfrm_company_group::Reopen()
{
    TKMDataModule *km = TKMDataModule::Instance();
    if (TZRpcClientDBQuery *q = list()) {
        q->Close();
        // km needs no check of its own: list() returns a query only when the same instance exists.
        km->OpenLookup(QStringLiteral("qcompany_group"));
    }
}

void Tfrm_company_group::AddMember()
{
    if (!HasRight(QString::fromLatin1(kCompanyGroupRight), true))
        return;
    int partnerId = 0;
    QString name, guid;
    // A cancelled choice and a partner without a guid both end here, with nothing inserted. The
    // partner's id and name are filled in by the call, but only the guid is stored.
    if (!SelectAccountingPartnerGuid(this, partnerId, name, guid) || guid.trimmed().isEmpty())
        return;
    runOnWorkQuery(QStringLiteral("begin insert into company_group (cus_guid) values (:pguid); commit; end;"), guid);
    Reopen();
}

void Tfrm_company_group::RemoveMember()
{
    if (!HasRight(QString::fromLatin1(kCompanyGroupRight), true))
        return;
    // The guid is that of the query's current row, which follows the grid's selection. With no
    // rows it stays empty, so no question is asked and the list is only read again.
    const QString guid = RowCount() > 0 ? RepFieldText(list(), "CUS_GUID").trimmed() : QString();
    if (!guid.isEmpty() &&
        AppMessageDlgByID(9001345, mtConfirmation, mbOK | mbCancel,
                          QStringLiteral("Biztosan töröltté teszi a kijelölt tételt?")) == mrOk)
        runOnWorkQuery(QStringLiteral("begin delete from company_group where cus_guid = :pguid; commit; end;"), guid);
    Reopen();
}

bool Tfrm_company_group::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            RepGuarded(this, [this] { AddMember(); });
            // The handled keys return true so that the grid does not act on them as well.
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            RepGuarded(this, [this] { RemoveMember(); });
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

Tfrm_company_group *ShowCompanyGroup(QWidget *owner)
{
    // The guarded pointer turns null when the closed window is freed, and the next call then
    // builds a new one. While a window is open it is only brought to the front, and the owner
    // passed in is ignored.
    static QPointer<Tfrm_company_group> open;
    if (!open) {
        open = new Tfrm_company_group(owner ? owner : QApplication::activeWindow());
        // Set before show(), because changing window flags hides a window that is already visible.
        open->setWindowFlag(Qt::Window);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}
