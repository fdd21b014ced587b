#include "finance/accounts/bookingcompare.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "documents/output/bigquestion.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/portalconnection.h"
#include "shell/qirosession.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

QString bcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QPushButton *bcButton(QWidget *owner, const char *name, int id, const char *caption)
{
    auto *b = new QPushButton(bcText(id, caption), owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}


QString bcCount(qint64 n)
{
    return QLocale(QLocale::Hungarian).toString(n);
}

const char *const kBcName = "frm_booking_compare";

// The window when no session keeps it (a test, or the account window without a main window).
QPointer<Tfrm_booking_compare> &bcLoose()
{
    static QPointer<Tfrm_booking_compare> window;
    return window;
}

const struct
{
    const char *field;
    TFieldType type;
} kBcFields[] = {{"cus_code", ftString},        {"CUS_NAME", ftString},       {"CUS_ADDRESS", ftString},
                 {"cus_cessnum", ftString},     {"CUS_GUID", ftString},       {"CUS_BALLANCE", ftFloat},
                 {"SUP_BALLANCE", ftFloat},     {"m_cnt", ftInteger},         {"B_CUS_BALLANCE", ftFloat},
                 {"B_SUP_BALLANCE", ftFloat},   {"b_cnt", ftInteger},         {"cus_diff", ftString},
                 {"count_diff", ftString},      {"count_diff_desc", ftString}, {"DIFF", ftString},
                 {"equ_diff", ftString}};

} // namespace

// ------------------------------------------------------------------ end date dialog

Tbooking_comare_date_frm::Tbooking_comare_date_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("booking_comare_date_frm"));
    setWindowTitle(bcText(9200192, "Egyeztetés időszak"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_close = dm && dm->CloseDateFull().isValid() ? dm->CloseDateFull().date() : QDate();
    e_close = new TZDateEdit(this);
    e_close->setObjectName(QStringLiteral("e_close"));
    e_close->SetDate(m_close.isValid() ? qiro::ToDateTime(m_close) : NoDate);
    e_close->setEnabled(false);
    e_end = new TZDateEdit(this);
    e_end->setObjectName(QStringLiteral("e_end"));
    e_end->SetDate(NoDate);
    e_end->installEventFilter(this);
    auto *explanation = new QLabel(bcText(9200191, "Az utolsó dátum, amelyet a könyvelő úgy itél meg, hogy a "
                                                   "folyószámlának és a könyvelésnek egyeznie kell."),
                                   this);
    explanation->setWordWrap(true);
    b_ok = bcButton(this, "b_ok", 1000035, "Ok");
    b_ok->setDefault(true);
    b_cancel = bcButton(this, "b_cancel", 1005022, "Mégsem");
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(bcText(9200190, "Utolsó zárás dátuma"), this), 0, 0);
    g->addWidget(e_close, 0, 1);
    g->addWidget(explanation, 1, 0, 1, 2);
    g->addWidget(new QLabel(bcText(9790021, "Egyeztetés utolsó dátuma"), this), 2, 0);
    g->addWidget(e_end, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttons);
    connect(b_ok, &QPushButton::clicked, this, [this] {
        // Leaving a typed date checks it (and says why it is refused); OK says so itself
        // only when that check does not run.
        const bool leaving = e_end->hasFocus() && e_end->HasDateText();
        b_ok->setFocus();
        const QDate end = EndDate();
        if (end.isValid() && (!m_close.isValid() || end >= m_close))
            accept();
        else if (!leaving)
            CheckEnd();
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    e_end->setFocus();
    resize(460, 200);
}

bool Tbooking_comare_date_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == e_end && event->type() == QEvent::FocusOut && e_end->HasDateText())
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && !CheckEnd())
                e_end->setFocus();
        });
    return TZForm::eventFilter(watched, event);
}

QDate Tbooking_comare_date_frm::EndDate() const
{
    return DeskDay(e_end);
}

bool Tbooking_comare_date_frm::CheckEnd()
{
    const QDate end = EndDate();
    if (!end.isValid()) {
        AppMessageDlg(bcText(9790022, "Adja meg az egyeztetés utolsó dátumát!"), mtWarning, mbOK);
        e_end->setFocus();
        return false;
    }
    if (m_close.isValid() && end < m_close) {
        AppMessageDlg(bcText(9790023, "Az egyeztetés utolsó dátuma nem lehet kisebb, mint az utolsó zárás dátuma!"),
                      mtWarning, mbOK);
        e_end->setFocus();
        return false;
    }
    return true;
}

QDate AskBookingCompareEndDate(QWidget *owner)
{
    Tbooking_comare_date_frm w(owner ? owner : QApplication::activeWindow());
    return w.exec() == QDialog::Accepted ? w.EndDate() : QDate();
}

// ------------------------------------------------------------------ polling window

Tfrm_wait_for_booking_compare::Tfrm_wait_for_booking_compare(QWidget *owner, const QString &jobId, int progressMax)
    : TZForm(owner), m_job(jobId)
{
    setObjectName(QStringLiteral("frm_wait_for_booking_compare"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(bcText(9200189, "Könyvelés egyeztetés"));
    auto *label = new QLabel(bcText(9302371, "Az egyeztetés folymatban.  Kérem várjon!"), this);
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setRange(0, qMax(1, progressMax));
    pb->setValue(0);
    timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &Tfrm_wait_for_booking_compare::job_poll);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(pb);
    resize(360, 90);
}

void Tfrm_wait_for_booking_compare::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    timer->start();
}

void Tfrm_wait_for_booking_compare::job_poll()
{
    timer->stop();
    pb->setValue(pb->value() >= pb->maximum() ? 0 : pb->value() + 1);
    auto *session = Tdata_mod::Instance()->GetAppSession();
    try {
        if (session->Call(QStringLiteral("jobs.state"), {m_job}).toString() == QLatin1String("finished")) {
            session->Call(QStringLiteral("notifications.subscribe"), {m_job});
            const QVariant notes = session->Call(QStringLiteral("notifications.listen"), {});
            for (int i = 0; i < JsonCount(notes); ++i) {
                QVariant note;
                JsonGetItem(notes, i, note);
                if (JsonReadVar(note, QStringLiteral("channel")).toString() != m_job)
                    continue;
                const QVariant data = JsonReadVar(note, QStringLiteral("data"));
                QVariant kind, payload;
                JsonGetItem(data, 0, kind);
                JsonGetItem(data, 1, payload);
                if (kind.toString() == QLatin1String("result")) {
                    m_result = payload;
                    accept();
                    return;
                }
                if (kind.toString() == QLatin1String("error")) {
                    m_result = QVariant();
                    AppMessageDlg(GetLangText(payload.toInt(), payload.toString()), mtError, mbOK);
                    reject();
                    return;
                }
            }
        }
    } catch (const std::exception &e) {
        // A lost call ends the wait: the user is told and nothing is filled.
        m_result = QVariant();
        qiro::masterdata::ShowRegisterError(this, e);
        reject();
        return;
    }
    timer->start();
}

QVariant ShowBookingCompareWait(QWidget *owner, const QString &jobId, int progressMax)
{
    Tfrm_wait_for_booking_compare w(owner, jobId, progressMax);
    w.exec();
    return w.Result();
}

// ------------------------------------------------------------------ comparison window

Tfrm_booking_compare::Tfrm_booking_compare(TujfolyszForm *account) : TZForm(account), m_account(account)
{
    setObjectName(QLatin1String(kBcName));
    setWindowTitle(bcText(9200189, "Könyvelés egyeztetés"));
    setModal(false);
    m_compare = std::make_unique<TZMemTable>();
    for (const auto &f : kBcFields)
        m_compare->FieldDefs().Add(QLatin1String(f.field), f.type, f.type == ftString ? 200 : 0);
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_compare.get());

    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    m_partnerSource = std::make_unique<TDataSource>();
    dbc_partners = new TZDBCheckComboBox(this);
    dbc_partners->setObjectName(QStringLiteral("dbc_partners"));
    dbc_partners->SetKeyField(QStringLiteral("cus_id"));
    dbc_partners->SetListField(QStringLiteral("cus_name;cim"));
    dbc_partners->SetExclusiveSelect(false);
    dbc_partners->setMinimumWidth(260);
    pgctrl1 = new QTabWidget(this);
    pgctrl1->setObjectName(QStringLiteral("pgctrl1"));

    const auto view = [this](QWidget *parent, bool banded) -> TZcxGridDBTableView * {
        auto *grid = new TZcxGrid(parent);
        TZcxGridDBTableView *v;
        if (banded) {
            auto *b = new TZcxGridDBBandedTableView;
            grid->SetView(b);
            v = b;
        } else {
            v = grid->CreateView();
        }
        v->SetFooterVisible(true);
        return v;
    };
    const auto column = [](TZcxGridDBTableView *v, const char *field, int id, const char *caption) {
        TZcxGridDBColumn *c = v->CreateColumn();
        c->setObjectName(v->objectName() + u'_' + QLatin1String(field));
        c->SetFieldName(QLatin1String(field));
        c->SetCaption(bcText(id, caption));
        return c;
    };
    const auto amounts = [](TZcxGridDBTableView *v) {
        for (const char *f : {"CUS_BALLANCE", "SUP_BALLANCE", "B_CUS_BALLANCE", "B_SUP_BALLANCE", "m_cnt", "b_cnt"})
            if (TZcxGridDBColumn *c = v->ColumnByFieldName(QLatin1String(f))) {
                c->DisplayFormat = QStringLiteral(",##0;-,##0");
                c->FooterKind = qiro::grid::skSum;
                c->FooterFormat = c->DisplayFormat;
            }
        if (TZcxGridDBColumn *c = v->ColumnByFieldName(QStringLiteral("CUS_NAME")))
            c->FooterKind = qiro::grid::skCount;
    };
    const auto flatColumns = [&](TZcxGridDBTableView *v, bool withCode) {
        if (withCode)
            column(v, "cus_code", 2002272, "Partner kód");
        column(v, "CUS_NAME", 1005840, "Név")->SetWidth(200);
        column(v, "CUS_ADDRESS", 1003066, "Cím")->SetWidth(220);
        column(v, "cus_cessnum", 1000685, "Adószám");
        column(v, "CUS_BALLANCE", 9790024, "Vevő egyenleg M.");
        column(v, "SUP_BALLANCE", 9790025, "Szállító egyenleg M.");
        column(v, "m_cnt", 1003223, "Tételszám");
        column(v, "B_CUS_BALLANCE", 9790026, "Vevő egyenleg K.");
        column(v, "B_SUP_BALLANCE", 9790027, "Szállító egyenleg K.");
        column(v, "b_cnt", 1003223, "Tételszám");
        amounts(v);
    };

    // Step 1: where the partners have items.
    auto *page1 = new QWidget;
    auto *g1 = new QGridLayout(page1);
    const auto number = [page1](const char *name) {
        auto *l = new QLabel(page1);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lab_m_all = new QLabel(page1);
    lab_b_all = new QLabel(page1);
    lab_b_only = new QLabel(bcText(1012893, "A modulban van,  a könyvelésben nincs tétele"), page1);
    lab_m_only = new QLabel(bcText(1012894, "A könyvelésben van, a modulban nincs tétele:"), page1);
    num_m_all = number("num_m_all");
    num_b_all = number("num_b_all");
    num_b_only = number("num_b_only");
    num_m_only = number("num_m_only");
    an_m_all = bcButton(page1, "an_m_all", 1005935, "Analitika");
    an_b_all = bcButton(page1, "an_b_all", 1005935, "Analitika");
    an_b_only = bcButton(page1, "an_b_only", 1005935, "Analitika");
    an_m_only = bcButton(page1, "an_m_only", 1005935, "Analitika");
    g1->addWidget(lab_m_all, 0, 0);
    g1->addWidget(num_m_all, 0, 1);
    g1->addWidget(an_m_all, 0, 2);
    g1->addWidget(lab_b_all, 0, 3);
    g1->addWidget(num_b_all, 0, 4);
    g1->addWidget(an_b_all, 0, 5);
    g1->addWidget(lab_b_only, 1, 0);
    g1->addWidget(num_b_only, 1, 1);
    g1->addWidget(an_b_only, 1, 2);
    g1->addWidget(lab_m_only, 1, 3);
    g1->addWidget(num_m_only, 1, 4);
    g1->addWidget(an_m_only, 1, 5);
    gb_step1 = new QGroupBox(page1);
    gb_step1->setObjectName(QStringLiteral("gb_step1"));
    auto *gl1 = new QVBoxLayout(gb_step1);
    tv1 = view(gb_step1, false);
    tv1->setObjectName(QStringLiteral("tv1"));
    gl1->addWidget(tv1->parentWidget());
    flatColumns(tv1, true);
    g1->addWidget(gb_step1, 2, 0, 1, 6);
    g1->setRowStretch(2, 1);
    gb_step1->setVisible(false);

    // Step 2: the partners in both, by item counts.
    auto *page2 = new QWidget;
    auto *g2 = new QGridLayout(page2);
    num2_m_all = number("num2_m_all");
    num2_b_all = number("num2_b_all");
    num2_diff = number("num2_diff");
    num2_same = number("num2_same");
    auto *lab2_m = new QLabel(page2), *lab2_b = new QLabel(page2);
    lab2_m->setObjectName(QStringLiteral("lab2_m"));
    lab2_b->setObjectName(QStringLiteral("lab2_b"));
    g2->addWidget(lab2_m, 0, 0);
    g2->addWidget(num2_m_all, 0, 1);
    g2->addWidget(lab2_b, 0, 2);
    g2->addWidget(num2_b_all, 0, 3);
    g2->addWidget(new QLabel(bcText(1012895, "Tételszám eltérés van"), page2), 1, 0);
    g2->addWidget(num2_diff, 1, 1);
    g2->addWidget(new QLabel(bcText(9790028, "Tételszám eltérés nincs"), page2), 1, 2);
    g2->addWidget(num2_same, 1, 3);
    tv2 = view(page2, false);
    tv2->setObjectName(QStringLiteral("tv2"));
    flatColumns(tv2, false);
    g2->addWidget(tv2->parentWidget(), 2, 0, 1, 4);
    g2->setRowStretch(2, 1);

    // Step 3: every partner, module against ledger.
    auto *page3 = new QWidget;
    auto *g3 = new QVBoxLayout(page3);
    tv3 = static_cast<TZcxGridDBBandedTableView *>(view(page3, true));
    tv3->setObjectName(QStringLiteral("tv3"));
    for (const auto &[id, caption] : {std::pair{0, ""}, std::pair{9000314, "Modul"}, std::pair{9000313, "Könyvelés"}}) {
        TZcxGridBand *band = tv3->CreateBand();
        band->Language()->SetDefCaption(id ? bcText(id, caption) : QString());
        band->Language()->Changed();
    }
    const auto banded = [&](const char *field, int band, int id, const char *caption) {
        tv3->SetColumnBandIndex(column(tv3, field, id, caption), band);
    };
    banded("CUS_NAME", 0, 1005840, "Név");
    banded("CUS_ADDRESS", 0, 1003066, "Cím");
    tv3->ColumnByFieldName(QStringLiteral("CUS_NAME"))->SetWidth(200);
    tv3->ColumnByFieldName(QStringLiteral("CUS_ADDRESS"))->SetWidth(220);
    banded("equ_diff", 0, 9790029, "Eltér");
    banded("CUS_BALLANCE", 1, 9002887, "Vevő egyenleg");
    banded("SUP_BALLANCE", 1, 9002888, "Szállító egyenleg");
    banded("m_cnt", 1, 1003223, "Tételszám");
    banded("B_CUS_BALLANCE", 2, 9002887, "Vevő egyenleg");
    banded("B_SUP_BALLANCE", 2, 9002888, "Szállító egyenleg");
    banded("b_cnt", 2, 1003223, "Tételszám");
    amounts(tv3);
    tv3->BandsChanged();
    g3->addWidget(tv3->parentWidget());

    pgctrl1->addTab(page1, bcText(9790030, "1. lépés"));
    pgctrl1->addTab(page2, bcText(9790031, "2. lépés"));
    pgctrl1->addTab(page3, bcText(9790032, "3. lépés"));
    colour(tv1, "cus_diff");
    colour(tv2, "count_diff");
    colour(tv3, "DIFF");

    gb_legend = new QGroupBox(bcText(9002449, "Szín magyarázat"), this);
    gb_legend->setObjectName(QStringLiteral("gb_legend"));
    auto *legend = new QHBoxLayout(gb_legend);
    for (const auto &[style, id, caption] :
         {std::tuple{154, 1012897, "Az egyenleg azonos, de tételszám eltérés van"},
          std::tuple{43, 1012898, "Az egyenleg nem azonos"}}) {
        auto *l = new QLabel(bcText(id, caption), gb_legend);
        QColor text = l->palette().color(QPalette::WindowText), brush = l->palette().color(QPalette::Window);
        ApplyGridRowStyle(text, brush, style, false, false);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, brush);
        p.setColor(QPalette::WindowText, text);
        l->setPalette(p);
        legend->addWidget(l);
    }
    gb_legend->setVisible(false);

    cb_only_diff = new QCheckBox(bcText(9790033, "Csak eltérőek láthatók"), this);
    cb_only_diff->setObjectName(QStringLiteral("cb_only_diff"));
    btn_search = bcButton(this, "btn_search", 1005593, "Keresés");
    btn_details = bcButton(this, "btn_details", 9790034, "Részletek");
    btn_details->setVisible(false);
    btn_exit = bcButton(this, "btn_exit", 9790035, "Kilépés");

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(bcText(9790036, "Időszak:"), this));
    top->addWidget(dattol);
    top->addWidget(datig);
    top->addWidget(btn_search);
    top->addWidget(new QLabel(bcText(9650006, "Több partner "), this));
    top->addWidget(dbc_partners);
    top->addStretch();
    top->addWidget(cb_only_diff);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(gb_legend);
    bottom->addStretch();
    bottom->addWidget(btn_details);
    bottom->addWidget(btn_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pgctrl1, 1);
    layout->addLayout(bottom);
    resize(1200, 640);

    connect(pgctrl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (!m_filling)
            pageChanged(page);
    });
    connect(btn_search, &QPushButton::clicked, this, &Tfrm_booking_compare::search_data);
    connect(btn_details, &QPushButton::clicked, this, &Tfrm_booking_compare::btn_detailsClick);
    connect(btn_exit, &QPushButton::clicked, this, &Tfrm_booking_compare::btn_exitClick);
    connect(cb_only_diff, &QCheckBox::clicked, this, &Tfrm_booking_compare::set_filters);
    connect(an_m_all, &QPushButton::clicked, this, [this] { analytics(4, lab_m_all->text()); });
    connect(an_b_all, &QPushButton::clicked, this, [this] { analytics(5, lab_b_all->text()); });
    connect(an_b_only, &QPushButton::clicked, this, [this] { analytics(1, lab_b_only->text()); });
    connect(an_m_only, &QPushButton::clicked, this, [this] { analytics(2, lab_m_only->text()); });
    Tdata_mod *dm = Tdata_mod::Instance();
    m_tolerance = !dm || dm->DefaultCurrencyData().currency_decimal != 0 ? 0.009 : 0.9;
}

Tfrm_booking_compare::~Tfrm_booking_compare()
{
    dbc_partners->SetListSource(nullptr);
    for (TZcxGridDBTableView *v : {tv1, tv2, static_cast<TZcxGridDBTableView *>(tv3)})
        v->SetDataSource(nullptr);
}

void Tfrm_booking_compare::colour(TZcxGridDBTableView *view, const char *mark)
{
    const QString field = QLatin1String(mark);
    view->OnCustomDrawRow = [this, view, field](int row, bool selected, QColor &text, QColor &brush) {
        const int p = view->RowPosition(row);
        if (p < 0 || !m_compare->Active() || view->DataSource() != m_source.get())
            return;
        const auto value = [this, p](const char *f) { return m_compare->ValueAt(p, m_compare->FieldByName(QLatin1String(f))); };
        if (value(field.toLatin1().constData()).toString().isEmpty())
            return;
        const bool same = value("CUS_BALLANCE").toDouble() == value("B_CUS_BALLANCE").toDouble() &&
                          value("SUP_BALLANCE").toDouble() == value("B_SUP_BALLANCE").toDouble();
        ApplyGridRowStyle(text, brush, same ? 154 : 43, selected, view->hasFocus());
    };
}

QString Tfrm_booking_compare::EndText() const
{
    const QDate to = qiro::ToOptionalQDate(datig->Date());
    return to.isValid() ? to.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 23:59:51") : QString();
}

QVariant Tfrm_booking_compare::callCompare(const QString &mode, int selector)
{
    QVariantList params{EndText(), m_tolerance, mode};
    if (selector >= 0)
        params << selector;
    return Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("accounting.get_account_booking_ballance"),
                                                        params);
}

void Tfrm_booking_compare::fillRows(const QVariant &rows)
{
    m_compare->Close();
    m_compare->Open();
    for (int i = 0; i < JsonCount(rows); ++i) {
        QVariant row;
        JsonGetItem(rows, i, row);
        QVariantList values;
        for (const auto &f : kBcFields)
            values << JsonReadVar(row, QLatin1String(f.field));
        m_compare->AppendRecord(values);
    }
    m_compare->First();
}

TZcxGridDBTableView *Tfrm_booking_compare::boundView() const
{
    switch (pgctrl1->currentIndex()) {
    case 0:
        return tv1;
    case 1:
        return tv2;
    default:
        return tv3;
    }
}

void Tfrm_booking_compare::Prepare()
{
    if (m_account) {
        dattol->SetDate(m_account->dattol->Date());
        datig->SetDate(m_account->datig->Date());
    }
    const QString format = qiro::ShortDateQtFormat();
    const QDate from = DeskDay(dattol), to = DeskDay(datig);
    const QString period = (from.isValid() ? from.toString(format) : QString()) + QStringLiteral(" - ") +
                           (to.isValid() ? to.toString(format) : QString());
    lab_m_all->setText(bcText(1012891, "A modulban folyószámlája van a %s időszakban").replace(QLatin1String("%s"), period));
    lab_b_all->setText(
        bcText(1012892, "A könyvelésben folyószámlája van a %s időszakban").replace(QLatin1String("%s"), period));
    if (auto *l = findChild<QLabel *>(QStringLiteral("lab2_m")))
        l->setText(lab_m_all->text());
    if (auto *l = findChild<QLabel *>(QStringLiteral("lab2_b")))
        l->setText(lab_b_all->text());
    const QString hint = bcText(1012899, " analitikája");
    an_m_all->setToolTip(lab_m_all->text() + hint);
    an_b_all->setToolTip(lab_b_all->text() + hint);
    an_b_only->setToolTip(lab_b_only->text() + hint);
    an_m_only->setToolTip(lab_m_only->text() + hint);
    // The account window's partner list, every partner ticked.
    if (m_account) {
        m_partnerSource->SetDataSet(m_account->q_customers());
        dbc_partners->SetListSource(m_partnerSource.get());
        if (m_account->q_customers()->Active()) {
            OpenLookupListQuiet(dbc_partners);
            SelectAllCheckCombo(dbc_partners);
        }
    }
    if (m_compare->Active() && !CheckComboSelectedKeys(dbc_partners).isEmpty())
        set_filters();
    show();
    raise();
    if (!m_compare->Active())
        QTimer::singleShot(0, btn_search, &QPushButton::click);
}

void Tfrm_booking_compare::search_data()
{
    if (!DeskDay(datig).isValid()) {
        AppMessageDlg(bcText(9790022, "Adja meg az egyeztetés utolsó dátumát!"), mtWarning, mbOK);
        datig->setFocus();
        return;
    }
    QVariant reply;
    qint64 writed = 0, wtime = 0;
    try {
        ShowConnectingWindow();
        ConnectingWindow()->setWindowTitle(bcText(1001434, "Kérem várjon!"));
        const std::unique_ptr<void, void (*)(void *)> hide(this, [](void *) { HideConnectingWindow(); });
        reply = callCompare(QString());
        wtime = JsonReadVar(reply, QStringLiteral("wtime")).toLongLong();
        writed = JsonReadVar(reply, QStringLiteral("writed")).toLongLong();
        if (writed > 0) {
            HideConnectingWindow();
            const int answer = BigQuestionText(
                this, QString(), bcText(1012887, "Az egyeztetés adatai már elkészültek. Elkészítsük újra?"), QString(),
                false, true, false, bcText(1003995, "Igen, újra"), QString(), bcText(1003992, "Nem"), mrYes, 0, mrNo, 3);
            if (answer == mrYes)
                reply = callCompare(QStringLiteral("GEN"));
            else
                writed = 0;
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    if (writed != 0) {
        QVariant job;
        JsonGetItem(JsonReadVar(reply, QStringLiteral("job")), 0, job);
        const QVariant result = ShowBookingCompareWait(this, job.toString(), int(wtime));
        if (result.isNull() || !result.isValid())
            return;
    }
    m_filling = true;
    pgctrl1->setCurrentIndex(0);
    m_filling = false;
    pageChanged(0);
    if (m_account) {
        m_account->partnerSumBtn->setVisible(true);
        m_account->kilepBtn->setEnabled(false);
    }
}

void Tfrm_booking_compare::pageChanged(int page)
{
    for (TZcxGridDBTableView *v : {tv1, tv2, static_cast<TZcxGridDBTableView *>(tv3)})
        v->SetDataSource(v == boundView() ? m_source.get() : nullptr);
    FormatGridColumns(boundView(), 0);
    try {
        if (page == 0) {
            const QVariant reply = callCompare(QStringLiteral("READ"), 0);
            const QVariant summary = JsonReadVar(reply, QStringLiteral("cus_diff"));
            qint64 both = 0, moduleOnly = 0, ledgerOnly = 0;
            for (int i = 0; i < JsonCount(summary); ++i) {
                QVariant r;
                JsonGetItem(summary, i, r);
                const QString kind = JsonReadVar(r, QStringLiteral("cus_diff")).toString();
                const qint64 n = JsonReadVar(r, QStringLiteral("cnt")).toLongLong();
                (kind == QLatin1String("b") ? moduleOnly : kind == QLatin1String("m") ? ledgerOnly : both) += n;
            }
            gb_step1->setVisible(false);
            num_m_all->setText(bcCount(both + moduleOnly));
            num_b_all->setText(bcCount(both + ledgerOnly));
            num_b_only->setText(bcCount(moduleOnly));
            num_m_only->setText(bcCount(ledgerOnly));
            num2_m_all->setText(num_m_all->text());
            num2_b_all->setText(num_b_all->text());
            gb_legend->setVisible(false);
            btn_details->setVisible(false);
        } else {
            const QVariant reply = callCompare(QStringLiteral("READ"), page == 1 ? 3 : 6);
            fillRows(JsonReadVar(reply, QStringLiteral("result")));
            if (page == 1) {
                const QVariant summary = JsonReadVar(reply, QStringLiteral("count_diff"));
                qint64 differ = 0, same = 0;
                for (int i = 0; i < JsonCount(summary); ++i) {
                    QVariant r;
                    JsonGetItem(summary, i, r);
                    const QString kind = JsonReadVar(r, QStringLiteral("count_diff")).toString();
                    const qint64 n = JsonReadVar(r, QStringLiteral("cnt")).toLongLong();
                    if (kind == QLatin1String("y"))
                        differ += n;
                    else if (kind.isEmpty())
                        same += n;
                }
                num2_diff->setText(bcCount(differ));
                num2_same->setText(bcCount(same));
            }
            btn_details->setVisible(m_compare->RecordCount() > 0);
            gb_legend->setVisible(true);
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    set_filters();
}

void Tfrm_booking_compare::analytics(int selector, const QString &caption)
{
    try {
        fillRows(JsonReadVar(callCompare(QStringLiteral("READ"), selector), QStringLiteral("result")));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    gb_step1->setTitle(caption);
    gb_step1->setVisible(true);
    btn_details->setVisible(m_compare->RecordCount() > 0);
    set_filters();
}

void Tfrm_booking_compare::set_filters()
{
    for (TZcxGridDBTableView *v : {tv1, tv2, static_cast<TZcxGridDBTableView *>(tv3)}) {
        std::vector<qiro::grid::FilterCondition> c;
        if (cb_only_diff->isChecked() && v->DataSource())
            c.push_back({QStringLiteral("equ_diff"), qiro::grid::FilterCondition::Equals, QStringLiteral("y")});
        v->SetFilterConditions(c);
    }
}

void Tfrm_booking_compare::btn_detailsClick()
{
    TujfolyszForm *w = m_account;
    TZcxGridDBTableView *v = boundView();
    // The row the grid marks as current (the first before any click).
    int row = v->FocusedRowIndex();
    if (row < 0)
        row = v->currentIndex().isValid() ? v->currentIndex().row() : 0;
    const int p = v->RowCount() > 0 ? v->RowPosition(row) : -1;
    if (!w || p < 0)
        return;
    const QString guid = m_compare->ValueAt(p, m_compare->FieldByName(QStringLiteral("CUS_GUID"))).toString();
    w->ShowPartnerForReconciliation(guid, DeskDay(dattol), DeskDay(datig));
}

void Tfrm_booking_compare::btn_exitClick()
{
    if (m_account) {
        m_account->partnerSumBtn->setVisible(false);
        m_account->chk_booking->setChecked(false);
        m_account->kilepBtn->setEnabled(true);
    }
    hide();
    if (TQiroSession *session = TQiroSession::Current(); session && session->FindForm(QLatin1String(kBcName)) == this)
        session->RemoveForm(QLatin1String(kBcName));
    else
        deleteLater();
}

void ShowBookingCompare(TujfolyszForm *account)
{
    TQiroSession *session = TQiroSession::Current();
    auto *w = session ? qobject_cast<Tfrm_booking_compare *>(session->FindForm(QLatin1String(kBcName))) : bcLoose().data();
    if (!w) {
        w = new Tfrm_booking_compare(account);
        if (session)
            session->AddForm(w);
        else
            bcLoose() = w;
    }
    w->Prepare();
}
