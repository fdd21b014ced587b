/*
 * Catches the key presses meant for this window through an application-wide event filter and sorts
 * their characters into a leading control code, the readable code and a trailing control code.
 * m_prefix, m_code and m_suffix hold the reading in progress; btnClick displays them, copies the
 * two control codes to m_shownPrefix and m_shownSuffix and empties the buffer for the next scan.
 * ZButton2Click stores the displayed pair, not the collected one. The buttons enforce that order:
 * collect enables btn, btnClick enables ZButton2, and bclearClick returns to the start.
 */
#include "serviceadmin/timereg/barcodetest.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

using namespace qiro::workshop;

Tbarcode_test_frm::Tbarcode_test_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("barcode_test_frm"));
    setWindowTitle(GetLangText(1012325, QStringLiteral("Vonalkód olvasó tesztelése")));
    auto *page = new QVBoxLayout(this);
    ZLabel4 = new QLabel(QStringLiteral("Olvasson be egy vonalkódot!"), this);
    ZLabel4->setObjectName(QStringLiteral("ZLabel4"));
    ZLabel4->setAlignment(Qt::AlignCenter);
    page->addWidget(ZLabel4);
    auto *grid = new QGridLayout;
    // The scanner's own words, as the window was designed with them.
    const QString captions[] = {QStringLiteral("Prefix"), QStringLiteral("vonalkód"), QStringLiteral("suffix")};
    QLabel **values[] = {&lp, &lc, &ls};
    const char *const names[] = {"lp", "lc", "ls"};
    for (int i = 0; i < 3; ++i) {
        auto *caption = new QLabel(captions[i], this);
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(caption, 0, i);
        *values[i] = new QLabel(this);
        (*values[i])->setObjectName(QLatin1String(names[i]));
        (*values[i])->setAlignment(Qt::AlignCenter);
        grid->addWidget(*values[i], 1, i);
    }
    page->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    btn = WsButton(this, "btn", 0, QStringLiteral("A beolvasott kód megjelenítése"));
    bclear = WsButton(this, "bclear", 0, QStringLiteral("Törlés"));
    ZButton2 = WsButton(this, "ZButton2", 0, QStringLiteral("Prefix és suffif mentése"));
    ZButton1 = WsButton(this, "ZButton1", 0, QStringLiteral("Bezár"));
    for (TZButton *b : {btn, bclear, ZButton2})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ZButton1);
    page->addLayout(buttons);
    for (TZButton *b : {btn, bclear, ZButton2, ZButton1}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
    }
    connect(btn, &QPushButton::clicked, this, [this] { btnClick(); });
    connect(bclear, &QPushButton::clicked, this, [this] { bclearClick(); });
    connect(ZButton2, &QPushButton::clicked, this, [this] { ZButton2Click(); });
    connect(ZButton1, &QPushButton::clicked, this, [this] {
        bclearClick();
        reject();
    });
    bclearClick();
    // Installed on the application because key presses go to whichever child has the focus; a
    // filter on the window alone would miss those.
    qApp->installEventFilter(this);
    resize(460, 160);
}

Tbarcode_test_frm::~Tbarcode_test_frm()
{
    qApp->removeEventFilter(this);
}

bool Tbarcode_test_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return TZForm::eventFilter(watched, event);
    // Qt passes a key press to the QWindow first and to the widget after it, so taking QWidget
    // targets alone counts a character once. Returning true below also stops the event from
    // climbing to the parent widgets and being collected again.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this || !isVisible())
        return TZForm::eventFilter(watched, event);
    const QString text = static_cast<QKeyEvent *>(event)->text();
    for (QChar c : text)
        collect(c);
    // Keys without a character (shift, arrows) are swallowed too.
    return true;
}

// Codes up to 19 count as control characters: before the first readable character they are the
// prefix, after it the suffix. The sequence 2, "A12", 13 gives m_prefix 2, m_code "A12" and
// m_suffix 13.
void Tbarcode_test_frm::collect(QChar c)
{
    if (c.unicode() > 19)
        m_code += c;
    else if (m_code.isEmpty())
        m_prefix = c.unicode();
    else
        m_suffix = c.unicode(); // a later control character overwrites the earlier one
    ZLabel4->hide();
    btn->setEnabled(true);
}

// The displayed pair is kept apart from the buffer, so a further scan changes what ZButton2Click
// would store only after it has been displayed too.
void Tbarcode_test_frm::btnClick()
{
    m_shownPrefix = m_prefix;
    m_shownSuffix = m_suffix;
    lp->setText(QString::number(m_prefix));
    lc->setText(m_code);
    ls->setText(QString::number(m_suffix));
    m_prefix = m_suffix = 0;
    m_code.clear();
    ZLabel4->show();
    ZButton2->setEnabled(true);
    btn->setEnabled(false);
}

void Tbarcode_test_frm::bclearClick()
{
    for (QLabel *l : {lp, lc, ls})
        l->clear();
    m_prefix = m_suffix = m_shownPrefix = m_shownSuffix = 0;
    m_code.clear();
    ZLabel4->show();
    ZButton2->setEnabled(false);
    btn->setEnabled(false);
}

void Tbarcode_test_frm::ZButton2Click()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    TZRpcClientDBQuery *q = dm->Q();
    q->Close();
    // One anonymous block, so both updates and the commit travel in a single call, and an error in
    // either update ends it before the commit.
    q->SetSql({QStringLiteral("begin update system_params set num_value = :pprefix where code = 'barcode_prefix'; "
                              "update system_params set num_value = :psuffix where code = 'barcode_suffix'; commit; "
                              "end;")});
    q->SetParams(qiro::Params());
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("pprefix"), m_shownPrefix);
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("psuffix"), m_shownSuffix);
    // A failure is reported and nothing is reloaded.
    try {
        q->ExecSQL();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    dm->ReloadSysParamCache();
    WsMessage(9002066, QStringLiteral("A folyamat sikeresen véget ért"));
}
