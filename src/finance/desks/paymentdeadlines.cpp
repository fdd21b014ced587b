/*
 * Holds two windows on payment deadlines. Tfrmkkiegy_nap collects the side, the mode and the dates
 * and hands them to the ageing list through TFinanceServices; it reads no data itself.
 * Tpayment_deadlines_frm edits the deadline buckets in a memory table: Load fills the table from
 * the server, the grid changes it locally, and b_okClick sends the full list back in one call.
 * Load has to succeed before the window is shown, which ShowPaymentDeadlines takes care of. Both
 * windows are reached through the openers registered at the end.
 */
#include "finance/desks/paymentdeadlines.h"

#include "base/clock.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "finance/common/financeservices.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace {

// The literals hold accented letters, so they are converted as UTF-8 before they go to
// GetLangText.
QString pdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}


} // namespace

Tfrmkkiegy_nap::Tfrmkkiegy_nap(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmkkiegy_nap"));
    setWindowTitle(pdText(9790010, "Esedékességek"));
    RG_side = new QComboBox(this);
    RG_side->setObjectName(QStringLiteral("RG_side"));
    RG_side->addItems(DeskItems(1005441, {QStringLiteral("Vevői"), QStringLiteral("Szállítói")}));
    RG_mode = new QComboBox(this);
    RG_mode->setObjectName(QStringLiteral("RG_mode"));
    RG_mode->addItems(DeskItems(1005442, {QStringLiteral("Két dátum között lejáró számlák"),
                                          QStringLiteral("Egy dátum elött lejáró számlák")}));
    fiztol = new TZDateEdit(this);
    fiztol->setObjectName(QStringLiteral("fiztol"));
    fizig = new TZDateEdit(this);
    fizig->setObjectName(QStringLiteral("fizig"));
    vdatum = new TZDateEdit(this);
    vdatum->setObjectName(QStringLiteral("vdatum"));
    const QString deadline = pdText(1003131, "Fizetési határidő");
    datBtn = DeskDateIntervalButton(this, fiztol, fizig, 3, deadline);
    listaBtn = DeskButton(this, "listaBtn", 1005679, "Lista");
    kilepBtn = DeskButton(this, "kilepBtn", 1005009, "Kilép");
    listaBtn->setDefault(true);

    auto *g = new QGridLayout;
    g->addWidget(RG_side, 0, 0, 1, 4);
    g->addWidget(RG_mode, 1, 0, 1, 4);
    m_fromLabel = DeskLabel(deadline, fiztol);
    g->addWidget(m_fromLabel, 2, 0);
    g->addWidget(fiztol, 2, 1);
    g->addWidget(fizig, 2, 2);
    g->addWidget(datBtn, 2, 3);
    g->addWidget(DeskLabel(pdText(1006102, "Viszonyítási dátum"), vdatum), 3, 0);
    g->addWidget(vdatum, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(listaBtn);
    buttons->addWidget(kilepBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addStretch();
    layout->addLayout(buttons);

    // The period opens as the last 120 days: with 30 June as today it runs from 2 March to 30
    // June. These values fit the first mode, which the combo box has from the start, so
    // modeChanged need not run here; it is connected after the dates are set.
    const QDate today = qiro::ClockToday();
    fizig->SetDate(qiro::ToDateTime(today));
    fiztol->SetDate(qiro::ToDateTime(today.addDays(-120)));
    vdatum->SetDate(NoDate);
    connect(RG_mode, &QComboBox::currentIndexChanged, this, &Tfrmkkiegy_nap::modeChanged);
    connect(listaBtn, &QPushButton::clicked, this, &Tfrmkkiegy_nap::listaClick);
    connect(kilepBtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 220);
}

// Leaving the first mode hides the from-date and empties it. Coming back sets it to 120 days
// before today again, so a from-date typed earlier is not restored. The to-date stays as it is in
// both directions.
void Tfrmkkiegy_nap::modeChanged()
{
    const bool between = RG_mode->currentIndex() == 0;
    fiztol->setVisible(between);
    fiztol->SetDate(between ? qiro::ToDateTime(qiro::ClockToday().addDays(-120)) : NoDate);
}

void Tfrmkkiegy_nap::listaClick()
{
    // The lower bound is decided by the mode and not by what the hidden field holds, so in the
    // second mode an invalid date goes out as "no lower bound" in any case. The side is turned
    // from the list position into the number the service takes: position 0 (customers) gives 1,
    // position 1 (suppliers) gives 2. The window stays open, so another list can be asked for with
    // changed dates.
    const bool between = RG_mode->currentIndex() == 0;
    TFinanceServices::ShowDueItemsAgeing(this, RG_side->currentIndex() == 1 ? 2 : 1, DeskDay(vdatum),
                                         between ? DeskDay(fiztol) : QDate(), DeskDay(fizig));
}

Tpayment_deadlines_frm::Tpayment_deadlines_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("payment_deadlines_frm"));
    setWindowTitle(pdText(9000268, "Fizetési határidők"));
    SetTopic(QStringLiteral("html/paytype.html"));
    // The grid works on this memory table alone, so new, changed and deleted rows stay local until
    // b_okClick, and leaving with b_close drops them.
    m_rows = std::make_unique<TZMemTable>();
    m_rows->FieldDefs().Add(QStringLiteral("max_day"), ftInteger);
    m_rows->FieldDefs().Add(QStringLiteral("description"), ftString, 60);
    m_rows->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    m_grid = new TZcxGrid(this);
    tv = m_grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    // With sorting and grouping off the user cannot rearrange the rows, so an appended record
    // stays the last one. The b_new handler counts on that when it focuses row RowCount() - 1.
    tv->OptionsCustomize.ColumnSorting = false;
    tv->OptionsCustomize.ColumnGrouping = false;
    tv->OptionsData.Editing = true;
    tv->OptionsData.Inserting = true;
    tv->OptionsData.Appending = true;
    tv->OptionsData.Deleting = true;
    tv->OptionsBehavior.GoToNextCellOnEnter = true;
    AddDeskColumns(tv, {{"max_day", 1000170, "határidő"}, {"description", 1000154, "Megnevezés"}});
    tv->ColumnByFieldName(QStringLiteral("description"))->SetWidth(260);
    tv->SetDataSource(m_source.get());

    b_new = DeskButton(this, "b_new", 1000139, "Új");
    b_modify = DeskButton(this, "b_modify", 1000140, "Módosít");
    b_delete = DeskButton(this, "b_delete", 1000141, "Töröl");
    b_ok = DeskButton(this, "b_ok", 1000035, "Ok");
    b_close = DeskButton(this, "b_close", 1000142, "Kilép");
    // New and changed rows are written in the grid itself: the two buttons lead there.
    connect(b_new, &QPushButton::clicked, this, [this] {
        // The new record starts with a null day count and an empty name. Focus then goes to its
        // first column, so the user can type the deadline at once: with three buckets present the
        // new one gets row index 3.
        m_rows->AppendRecord({QVariant(), QString()});
        tv->SetFocusedRowIndex(tv->RowCount() - 1);
        tv->setCurrentIndex(tv->model()->index(tv->RowCount() - 1, 0));
        tv->setFocus();
    });
    connect(b_modify, &QPushButton::clicked, this, [this] { tv->setFocus(); });
    // Deletes the current record without asking; the count is tested first because an empty table
    // has no record to delete. The server learns of it in b_okClick, by the row being absent from
    // the list.
    connect(b_delete, &QPushButton::clicked, this, [this] {
        if (m_rows->RecordCount() > 0)
            m_rows->Delete();
    });
    connect(b_ok, &QPushButton::clicked, this, &Tpayment_deadlines_frm::b_okClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_modify, b_delete})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(460, 360);
}

// Defined here and not in the header, where TZMemTable and TDataSource are just forward declared:
// the unique_ptr members need the complete types to delete them. The source is declared after the
// table, so it is destroyed first and does not outlive the table it points to.
Tpayment_deadlines_frm::~Tpayment_deadlines_frm() = default;

// The reply goes into a dataset of its own first. The window's table is emptied after the call has
// succeeded, so a failed read shows the error and leaves the present rows alone.
bool Tpayment_deadlines_frm::Load()
{
    TZRpcClientDBDataset loaded;
    try {
        loaded.LoadJsonResult(
            Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("current_accounting.get_payment_deadlines"), {}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    m_rows->EmptyTable();
    for (loaded.First(); !loaded.Eof(); loaded.Next())
        m_rows->AppendRecord({loaded.FieldByName(QStringLiteral("max_day"))->AsInteger(),
                              loaded.FieldByName(QStringLiteral("description"))->AsString()});
    m_rows->First();
    return true;
}

void Tpayment_deadlines_frm::b_okClick()
{
    // A record still being edited or inserted is posted first, so that the loop below also takes
    // up the values typed last.
    if (m_rows->State() != TDataSet::dsBrowse)
        m_rows->Post();
    QVariantList rows;
    const TField *days = m_rows->FieldByName(QStringLiteral("max_day"));
    const TField *name = m_rows->FieldByName(QStringLiteral("description"));
    // The complete list is sent and not the changes, so a deleted bucket is simply missing from
    // it. Both values go as text; a row whose day count was left null is sent with an empty string
    // and not skipped.
    for (int p = 0; p < m_rows->RecordCount(); ++p) {
        QVariant row;
        JsonNewObject(row);
        JsonPut(row, QStringLiteral("max_day"), m_rows->ValueAt(p, days).toString());
        JsonPut(row, QStringLiteral("description"), m_rows->ValueAt(p, name).toString());
        rows << row;
    }
    QVariant array;
    JsonNewArrayOf(rows, array);
    // The window closes with OK whatever the server answers: a refusal is shown and the
    // buckets stay as the server keeps them.
    accept();
    // accept() hides the window and ends the modal loop, but exec() returns to
    // ShowPaymentDeadlines after this handler has finished. The form therefore still exists during
    // the call and can own the error message.
    try {
        Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("current_accounting.write_payment_deadlines"),
                                                     {array});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void ShowPaymentDueList(QWidget *owner)
{
    Tfrmkkiegy_nap w(owner ? owner : QApplication::activeWindow());
    w.exec();
}

// The buckets are read before the window is shown. When that fails, Load has already shown the
// error and the window does not appear at all.
void ShowPaymentDeadlines(QWidget *owner)
{
    Tpayment_deadlines_frm w(owner ? owner : QApplication::activeWindow());
    if (!w.Load())
        return;
    w.exec();
}

void RegisterPaymentDeadlines()
{
    TModuleOpeners::Register(QStringLiteral("Open_Kiegy_nap"), [](QWidget *owner, const QVariantList &) {
        ShowPaymentDueList(owner);
        return true;
    });
    // True here means that the opener has run, not that the window was seen: it is returned after
    // a failed Load too.
    TModuleOpeners::Register(QStringLiteral("Open_payment_deadlines"), [](QWidget *owner, const QVariantList &) {
        ShowPaymentDeadlines(owner);
        return true;
    });
}
