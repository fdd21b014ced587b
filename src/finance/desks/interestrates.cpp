/*
 * Lists the bank interest periods in a grid and adds, changes or deletes them through the
 * procedures KAMAT_INS, KAMAT_UPD and KAMAT_DEL. ShowInterestRates checks the rights, loads the
 * rows with Reload and runs the window modally; New and Modify go through EditInterestPeriod,
 * which fills and runs the period dialog. The dataset itself is not edited: a change goes to the
 * server and Reload reads the list again. Reload also refreshes m_latestStart, which the dialog
 * needs for checking its start date, so it has to run before the dialog is opened.
 */
#include "finance/desks/interestrates.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "finance/core/interestperiods.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString irText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// A periodId of 0 stands for a new period, any other value for the period to modify; the title
// here and the procedure called in b_okClick depend on it. The input fields are left for the
// caller to fill.
Tfrmkamatiu::Tfrmkamatiu(QWidget *owner, int periodId, const QDate &latestStart)
    : TZForm(owner), m_id(periodId), m_latestStart(latestStart)
{
    setObjectName(QStringLiteral("frmkamatiu"));
    setWindowTitle(periodId == 0 ? irText(1005553, "Új kamat időszak")
                                 : irText(1005554, "Kamat időszak módosítása"));
    e_date_from = new TZDateEdit(this);
    e_date_from->setObjectName(QStringLiteral("e_date_from"));
    e_interest = new TZCurrencyEdit(this);
    e_interest->setObjectName(QStringLiteral("e_interest"));
    e_interest->SetDecimalPlaces(2);
    e_interest->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    b_ok = new QPushButton(irText(1000148, "&Rendben"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_cancel = new QPushButton(irText(1000149, "&Mégsem"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(DeskLabel(irText(1006096, "Kezdő dátum"), e_date_from), 0, 0);
    grid->addWidget(e_date_from, 0, 1, 1, 2);
    grid->addWidget(DeskLabel(irText(1006098, "Százalék"), e_interest), 1, 0);
    grid->addWidget(e_interest, 1, 1, 1, 2);
    grid->addWidget(b_ok, 2, 1);
    grid->addWidget(b_cancel, 2, 2);
    resize(360, 130);
    connect(b_ok, &QPushButton::clicked, this, &Tfrmkamatiu::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmkamatiu::b_okClick()
{
    // Cleared on each attempt, so it is true only after the server call has gone through.
    saved = false;
    const QDate start = qiro::ToOptionalQDate(e_date_from->Date());
    // Checked before anything is sent. On refusal the dialog stays open with the focus on the
    // date, and the first argument tells the check whether a period is being added or modified.
    if (!InterestPeriodStartAllowed(m_id == 0, start, m_latestStart)) {
        AppMessageDlg(irText(1006115, "A kezdő dátumnak az utolsó időszak kezdete után kell lennie!"),
                      mtWarning, mbOK);
        e_date_from->setFocus();
        return;
    }
    const double percent = e_interest->Value();
    // Exactly zero is refused, which also catches a new period whose percentage was left at its
    // initial 0. A negative percentage passes.
    if (percent == 0) {
        AppMessageDlg(irText(1006099, "A százalék nem lehet 0!"), mtWarning, mbOK);
        e_interest->setFocus();
        return;
    }
    // An insert sends only the percentage and the start. An update also sends pdatig as an empty
    // value, in line with the window offering only periods without an end date for modification.
    try {
        if (m_id == 0)
            qiro::masterdata::RunRegisterProc(
                QStringLiteral("KAMAT_INS"),
                {{QStringLiteral("pszazalek"), percent}, {QStringLiteral("pdattol"), start}});
        else
            qiro::masterdata::RunRegisterProc(QStringLiteral("KAMAT_UPD"),
                                              {{QStringLiteral("pID"), m_id},
                                               {QStringLiteral("pdatig"), QVariant()},
                                               {QStringLiteral("pszazalek"), percent},
                                               {QStringLiteral("pdattol"), start}});
    } catch (const std::exception &e) {
        // Leaving before accept() keeps the dialog open with its input, so the user can correct it
        // or cancel.
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    saved = true;
    accept();
}

// Gives no result back, so the window reloads its list after the dialog whether the user confirmed
// or cancelled.
void EditInterestPeriod(QWidget *owner, int periodId, const QDate &latestStart, double percent,
                        const QDate &start)
{
    Tfrmkamatiu w(owner, periodId, latestStart);
    // The start argument counts only for an existing period; with periodId 0 the field shows today
    // whatever was passed.
    w.e_date_from->SetDate(qiro::ToDateTime(periodId == 0 ? qiro::ClockNow().date() : start));
    w.e_interest->SetValue(percent);
    w.exec();
}

Tfrm_kamat::Tfrm_kamat(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_kamat"));
    setWindowTitle(irText(1006095, "Kamat"));
    m_rows = std::make_unique<TZRpcClientDBQuery>();
    m_rows->SetOwner(this);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_rows->SetSession(dm->GetAppSession());
    // Reload depends on this order: it takes the last row as the period with the latest start.
    m_rows->SetSql({QStringLiteral(
        "select interest_id, date_from, date_to, interest from bank_interest order by date_from")});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    auto *grid = new TZcxGrid(this);
    tv = grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    AddDeskColumns(tv, {{"DATE_FROM", 1006096, "Kezdő dátum"},
                        {"DATE_TO", 1006097, "Záró dátum"},
                        {"INTEREST", 1006098, "Százalék"}});
    tv->ColumnByFieldName(QStringLiteral("INTEREST"))->DisplayFormat = QStringLiteral(",0.00;-,0.00");
    tv->SetDataSource(m_source.get());
    const auto button = [this](const char *name, int id, const char *caption) {
        auto *b = new QPushButton(irText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then
        // press New or Delete while the user is in the grid.
        b->setAutoDefault(false);
        return b;
    };
    b_new = button("b_new", 1000032, "Új");
    b_modify = button("b_modify", 1000140, "Módosít");
    b_delete = button("b_delete", 1000141, "Töröl");
    b_close = button("b_close", 1000142, "Kilép");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_modify, b_delete})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(480, 360);
    // Set after the buttons are created, because updateButtons dereferences them on each move to
    // another row.
    m_rows->AfterScroll = [this](TDataSet *) { updateButtons(); };
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_new, &QPushButton::clicked, this, [this] {
        EditInterestPeriod(this, 0, m_latestStart, 0, qiro::ClockNow().date());
        Reload();
    });
    connect(b_modify, &QPushButton::clicked, this, [this] {
        // The same condition as in updateButtons, tested again on the current row: a closed
        // period, one with DATE_TO filled, never reaches the dialog.
        if (!m_rows->Active() || m_rows->IsEmpty() ||
            !m_rows->FieldByName(QStringLiteral("DATE_TO"))->IsNull())
            return;
        EditInterestPeriod(this, m_rows->FieldByName(QStringLiteral("INTEREST_ID"))->AsInteger(),
                           m_latestStart, m_rows->FieldByName(QStringLiteral("INTEREST"))->AsFloat(),
                           m_rows->FieldByName(QStringLiteral("DATE_FROM"))->AsDateTime().date());
        Reload();
    });
    connect(b_delete, &QPushButton::clicked, this, [this] {
        // The enabled state of the button carries the open-period rule here, as updateButtons
        // keeps it in step with the current row.
        if (!m_rows->Active() || m_rows->IsEmpty() || !b_delete->isEnabled())
            return;
        try {
            qiro::masterdata::RunRegisterProc(
                QStringLiteral("KAMAT_DEL"),
                {{QStringLiteral("pID"), m_rows->FieldByName(QStringLiteral("INTEREST_ID"))->AsInteger()}});
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            return;
        }
        Reload();
    });
}

// Defined here, where the dataset and source types are complete; the header only declares them,
// and unique_ptr needs the full type to delete its object.
Tfrm_kamat::~Tfrm_kamat() = default;

// Closing and reopening runs the query again. Exceptions are not caught here; ShowInterestRates
// handles those of the first load.
void Tfrm_kamat::Reload()
{
    m_rows->Close();
    m_rows->Open();
    tv->ApplyArrangement();
    m_rows->Last();
    // Read from the last row, so the Last() above must come first. With periods starting on 1
    // January 2023 and 1 January 2024 it becomes 1 January 2024; with no rows it is a null date.
    m_latestStart =
        m_rows->IsEmpty() ? QDate() : m_rows->FieldByName(QStringLiteral("DATE_FROM"))->AsDateTime().date();
    // Moves the grid focus to the newest period as well. An empty list passes -1.
    tv->SetFocusedRowIndex(tv->RowCount() - 1);
    // Called directly too, so that the button state does not depend on a scroll event, for
    // instance when the list is empty.
    updateButtons();
}

void Tfrm_kamat::updateButtons()
{
    // Only the open period changes or goes.
    const bool open =
        m_rows->Active() && !m_rows->IsEmpty() && m_rows->FieldByName(QStringLiteral("DATE_TO"))->IsNull();
    b_modify->setEnabled(open);
    b_delete->setEnabled(open);
}

void ShowInterestRates(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Either right is enough. Without both, or without the data module, the function returns
    // silently.
    if (!dm || (!dm->CheckRight(QStringLiteral("account_mod_customer")) &&
                !dm->CheckRight(QStringLiteral("account_mod_supplier"))))
        return;
    Tfrm_kamat w(owner ? owner : QApplication::activeWindow());
    // The first load comes before exec(), so when it fails the user sees the error and the window
    // is not run.
    try {
        w.Reload();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(&w, e);
        return;
    }
    w.exec();
}

void RegisterInterestRates()
{
    // The parameter list is ignored, and true is returned whether or not the window was shown.
    TModuleOpeners::Register(QStringLiteral("Open_kamat"), [](QWidget *owner, const QVariantList &) {
        ShowInterestRates(owner);
        return true;
    });
}
