/*
 * Runs the card payment window over one of two roads, chosen once in the constructor. On the TCP
 * road the terminal connects to a server here: sendComm writes a request, Timer1 drives m_state
 * between messages, and handleMessage judges the reply. On the library road btn_cardClick opens
 * the library, runs the whole transaction in one call and closes it again. Both roads add approved
 * amounts to the same totals, and for an invoice approved() lets the progress bar run and then
 * closes the window with Accepted, which PayInvoiceByCard turns into its results.
 */
#include "invoicing/cardterminal/gpepos.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/znumedit.h"
#include "controls/zmessagedlg.h"
#include "invoicing/cardterminal/cardlogfile.h"
#include "invoicing/cardterminal/cardterminallibrary.h"
#include "invoicing/invoicingwidgets.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVBoxLayout>

#include <utility>

namespace inv = qiro::invoicing;
using qiro::Decimal;

namespace {

const char *const kLibraryName = "GpeEcrCommLib.dll";
const char *const kConfigurationName = "EcrCfg.ini";
// Without a write or keep-alive for this long the terminal counts as gone.
constexpr int kSilentMinutes = 10;

// Keeps the digits in their order and drops the rest: "FV-2024/015" becomes "2024015", and a text
// without digits becomes empty.
QString Digits(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

QString MoneyText(const Decimal &value)
{
    return FormatNumberText(QStringLiteral(",0.00 ;-,0.00 "), value.ToDouble());
}

// The result pictures, drawn here: a disc in the outcome's colour with its sign.
QPixmap ResultPixmap(Tgpepos_frm::TResultPicture picture)
{
    // The picture's number picks the row, so the rows must stand in the order of TResultPicture
    // and a new picture needs a row of its own.
    static const struct
    {
        QColor colour;
        const char *sign;
    } kinds[] = {{Qt::transparent, ""},
                 {QColor(0xE0, 0xB0, 0x00), "\u231B"},
                 {QColor(0xC0, 0x10, 0x10), "!"},
                 {QColor(0x10, 0x90, 0x30), "\u2713"},
                 {QColor(0xD0, 0x50, 0x10), "\u2717"},
                 {QColor(0x10, 0x40, 0xA0), "\u03A3"}};
    const auto &kind = kinds[picture];
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    // No picture still gives a full-size transparent pixmap, which wipes the previous sign from
    // the label.
    if (picture == Tgpepos_frm::rpNone)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kind.colour);
    painter.drawEllipse(1, 1, 30, 30);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(kind.sign));
    return pixmap;
}

} // namespace

// Handed out by reference, so the fallback port can be changed from outside; btn_connectClick uses
// it when the system parameter holds no usable port.
quint16 &Tgpepos_frm::ListenPort()
{
    static quint16 port = 33333;
    return port;
}

// The way a library is made can be replaced through this reference. The default keeps the load
// error to itself: initLibrary sees only null and shows its own message.
Tgpepos_frm::LibraryFactory &Tgpepos_frm::LibraryLoader()
{
    static LibraryFactory loader = [](const QString &path) {
        QString error;
        return TCardTerminalLibrary::Load(path, error);
    };
    return loader;
}

Tgpepos_frm::Tgpepos_frm(bool standAlone, QWidget *owner) : TZForm(owner), m_standAlone(standAlone)
{
    SetName(QStringLiteral("gpepos_frm"));
    setWindowTitle(GetLangText(2060609, QStringLiteral("POS transaction")));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_cashbackMax = Decimal::FromDouble(dm->GetSysParamFloat(QStringLiteral("payment_card_cashback_max")));
    m_cashbackMin = Decimal::FromDouble(dm->GetSysParamFloat(QStringLiteral("payment_card_cashback_min")));
    // A positive number only selects the TCP road. The port listened on comes from another
    // parameter, read in btn_connectClick.
    m_tcpRoad = dm->GetSysParamInt(QStringLiteral("payment_card_bplus_port")) > 0;
    // The cashback limits must be read before this, as buildControls shows or hides the cashback
    // field by the minimum.
    buildControls();
    // This replaces the question for the whole process. The lambda captures nothing, so it stays
    // usable after this window is gone.
    CardSignatureQuestion() = [] {
        return AppMessageDlg(QStringLiteral("Please compare the signature on the receipt.\rIs the signature correct ?"),
                             mtConfirmation, mbYes | mbNo) == mrYes;
    };
    // Restarted with each ignored input, so the count is written only after one second of quiet.
    m_ignoredTimer.setSingleShot(true);
    m_ignoredTimer.setInterval(1000);
    connect(&m_ignoredTimer, &QTimer::timeout, this, [this] { flushIgnored(); });
    // One tick every three seconds drives the state machine in onTimer; it runs only while a
    // terminal is connected.
    Timer1.setInterval(3000);
    connect(&Timer1, &QTimer::timeout, this, &Tgpepos_frm::onTimer);
    // The bar gains 3 of 100 at each tick, reaches 100 at the 34th and closes the window at the
    // 35th, about three and a half seconds after approved() started it.
    JobTimer.setInterval(100);
    connect(&JobTimer, &QTimer::timeout, this, [this] {
        if (ProgressBar1->value() < ProgressBar1->maximum()) {
            ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + 3));
            return;
        }
        ProgressBar1->setValue(0);
        JobTimer.stop();
        done(QDialog::Accepted);
    });
    // These buttons need a terminal to write to, so they stay off until onConnection accepts one.
    if (m_tcpRoad) {
        e_configuration->hide();
        for (QPushButton *b : {btn_card, btn_handshake, btn_close_totals, btn_sub_totals, btn_disconnect, btn_abort,
                               btn_reversal, btn_deep_sleep, btn_can})
            b->setEnabled(false);
        // The traffic log stays in the user's own folder, made with the first line written
        // rather than when the window merely opens.
        const QString folder =
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(QStringLiteral("bplus"));
        e_logfile->setText(QDir(folder).filePath(QStringLiteral("logfile.log")));
        // The server exists from here on but listens only after btn_connectClick. On the library
        // road m_server stays null, which other methods test for.
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, &Tgpepos_frm::onConnection);
    } else {
        gb_technical->hide();
        e_logfile->hide();
        // The value done() saved last time wins; the library folder's parameter serves when there
        // is none.
        e_configuration->setText(dm->ProfileReadString(QStringLiteral("GPEPOS"), QStringLiteral("last_terminal"),
                                                       dm->GetSysParamStr(QStringLiteral("payment_card_dll_path"))));
    }
    FinishCreate();
}

Tgpepos_frm::~Tgpepos_frm()
{
    Timer1.stop();
    JobTimer.stop();
    // A terminal still connected goes with the window: its farewell must not reach the
    // window's controls, which are gone by then.
    if (m_connection)
        QObject::disconnect(m_connection, nullptr, this, nullptr);
}

void Tgpepos_frm::buildControls()
{
    e_amount = inv::NewAmountEdit(this, "e_amount", 2);
    e_cashback = inv::NewAmountEdit(this, "e_cashback", 2);
    l_cashback = new QLabel(QStringLiteral("Cashback"), this);
    dbc_currency = new QComboBox(this);
    dbc_currency->setObjectName(QStringLiteral("dbc_currency"));
    // The blank first item carries code 0, which means that no currency is chosen. btn_cardClick
    // tests for that code, and setInvoice relies on real currencies starting at index 1.
    dbc_currency->addItem(QString(), 0);
    for (const inv::TCardCurrency &currency : inv::CardCurrencies())
        dbc_currency->addItem(QString::fromLatin1(currency.name), currency.code);
    e_invoice = new QLineEdit(this);
    e_invoice->setObjectName(QStringLiteral("e_invoice"));
    btn_card = inv::NewButton(this, "btn_card", 2003092, "Card");
    btn_cash = inv::NewButton(this, "btn_cash", 2003091, "Cash");
    btn_close = new QPushButton(QStringLiteral("Exit"), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    btn_close_totals = new QPushButton(QStringLiteral("Összesítők zárása"), this);
    btn_close_totals->setObjectName(QStringLiteral("btn_close_totals"));
    btn_sub_totals = new QPushButton(QStringLiteral("Sub totals"), this);
    btn_sub_totals->setObjectName(QStringLiteral("btn_sub_totals"));
    chk_log = new QCheckBox(QStringLiteral("Detailed log"), this);
    chk_log->setObjectName(QStringLiteral("chk_log"));
    l_result = new QLabel(this);
    l_result->setObjectName(QStringLiteral("l_result"));
    img_result = new QLabel(this);
    img_result->setObjectName(QStringLiteral("img_result"));
    img_result->setFixedSize(32, 32);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    mlog = new QPlainTextEdit(this);
    mlog->setObjectName(QStringLiteral("mlog"));
    mlog->setReadOnly(true);
    plog = new QPlainTextEdit(this);
    plog->setObjectName(QStringLiteral("plog"));
    plog->setReadOnly(true);
    e_configuration = new QLineEdit(this);
    e_configuration->setObjectName(QStringLiteral("e_configuration"));
    e_configuration->setPlaceholderText(QStringLiteral("Konfigurációs fájl elérési útja"));
    e_logfile = new QLineEdit(this);
    e_logfile->setObjectName(QStringLiteral("e_logfile"));
    e_logfile->setReadOnly(true);
    e_logfile->setToolTip(QStringLiteral("Naplófájl elérési útja"));
    gb_technical = new QGroupBox(QStringLiteral("Technical features"), this);
    const auto technicalButton = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QLatin1String(caption), gb_technical);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    btn_connect = technicalButton("btn_connect", "Start");
    btn_disconnect = technicalButton("btn_disconnect", "Disconnect");
    btn_handshake = technicalButton("btn_handshake", "Handshake");
    btn_abort = technicalButton("btn_abort", "Abort");
    btn_reversal = technicalButton("btn_reversal", "Reversal");
    btn_deep_sleep = technicalButton("btn_deep_sleep", "Deep sleep");
    btn_deep_sleep->hide();
    btn_can = technicalButton("btn_can", "Can");
    reversal_h = new QLineEdit(gb_technical);
    reversal_h->setObjectName(QStringLiteral("reversal_h"));
    reversal_h->setMaxLength(10);
    reversal_F = new QLineEdit(gb_technical);
    reversal_F->setObjectName(QStringLiteral("reversal_F"));
    reversal_F->setMaxLength(10);
    auto *technical = new QGridLayout(gb_technical);
    technical->addWidget(btn_connect, 0, 0);
    technical->addWidget(btn_disconnect, 0, 1);
    technical->addWidget(btn_handshake, 0, 2);
    technical->addWidget(btn_abort, 0, 3);
    technical->addWidget(btn_can, 0, 4);
    technical->addWidget(btn_deep_sleep, 0, 5);
    technical->addWidget(btn_reversal, 1, 0);
    technical->addWidget(reversal_h, 1, 1, 1, 2);
    technical->addWidget(reversal_F, 1, 3, 1, 2);
    const auto summaryField = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return e;
    };
    e_pay_sum = summaryField("e_pay_sum");
    e_pay_count = summaryField("e_pay_count");
    e_refund_sum = summaryField("e_refund_sum");
    e_refund_count = summaryField("e_refund_count");
    e_cashback_sum = summaryField("e_cashback_sum");
    e_cashback_count = summaryField("e_cashback_count");
    auto *summary = new QGroupBox(QStringLiteral("Summary"), this);
    auto *summaryGrid = new QGridLayout(summary);
    const struct
    {
        const char *caption;
        QLineEdit *sum, *count;
    } rows[] = {{"Payments", e_pay_sum, e_pay_count},
                {"Refunds", e_refund_sum, e_refund_count},
                {"Cashbacks", e_cashback_sum, e_cashback_count}};
    // The row number grows only in the last of the three calls, so caption, sum and count share a
    // row.
    int r = 0;
    for (const auto &row : rows) {
        summaryGrid->addWidget(new QLabel(QLatin1String(row.caption), summary), r, 0);
        summaryGrid->addWidget(row.sum, r, 1);
        summaryGrid->addWidget(row.count, r++, 2);
    }
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(GetLangText(1008515, QStringLiteral("Amount")), this), 0, 0);
    fields->addWidget(e_amount, 0, 1);
    fields->addWidget(l_cashback, 1, 0);
    fields->addWidget(e_cashback, 1, 1);
    fields->addWidget(new QLabel(GetLangText(1000106, QStringLiteral("Currency")), this), 2, 0);
    fields->addWidget(dbc_currency, 2, 1);
    fields->addWidget(new QLabel(GetLangText(1003071, QStringLiteral("Invoice no")), this), 3, 0);
    fields->addWidget(e_invoice, 3, 1);
    fields->addWidget(e_configuration, 4, 0, 1, 2);
    fields->addWidget(summary, 0, 2, 5, 1);
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{btn_card, btn_cash, btn_close_totals, btn_sub_totals, chk_log})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(btn_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    auto *result = new QHBoxLayout;
    result->addWidget(img_result);
    result->addWidget(l_result, 1);
    layout->addLayout(result);
    layout->addWidget(ProgressBar1);
    layout->addWidget(gb_technical);
    layout->addWidget(e_logfile);
    layout->addWidget(mlog, 2);
    layout->addWidget(plog, 1);
    resize(820, 640);
    // A minimum of zero switches cashback off altogether: the field is hidden, and cashback() then
    // reads as zero.
    const bool cashbacks = m_cashbackMin.Sign() > 0;
    e_cashback->setVisible(cashbacks);
    l_cashback->setVisible(cashbacks);
    // Paying in cash makes sense only for an invoice, while closing and listing totals belong to
    // the stand-alone console.
    btn_cash->setVisible(!m_standAlone);
    btn_close_totals->setVisible(m_standAlone);
    btn_sub_totals->setVisible(m_standAlone);
    showSummary();

    connect(btn_card, &QPushButton::clicked, this, &Tgpepos_frm::btn_cardClick);
    // mrAbort is the agreed result for a cash payment; PayInvoiceByCard tells it apart from a
    // plain exit.
    connect(btn_cash, &QPushButton::clicked, this, [this] { done(mrAbort); });
    connect(btn_close, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(btn_connect, &QPushButton::clicked, this, &Tgpepos_frm::btn_connectClick);
    connect(btn_disconnect, &QPushButton::clicked, this, &Tgpepos_frm::btn_disconnectClick);
    connect(btn_handshake, &QPushButton::clicked, this,
            [this] { sendComm(btn_handshake, {QStringLiteral("B1"), QStringLiteral("T95")}); });
    connect(btn_abort, &QPushButton::clicked, this,
            [this] { sendComm(btn_abort, {QStringLiteral("B1"), QStringLiteral("T81")}); });
    connect(btn_deep_sleep, &QPushButton::clicked, this,
            [this] { sendComm(btn_deep_sleep, {QStringLiteral("B2"), QStringLiteral("T86")}); });
    // The two reversal texts are normally filled from earlier replies, by handleMessage or
    // interpretFields, and go out with the amount now in the window.
    connect(btn_reversal, &QPushButton::clicked, this, [this] {
        sendComm(btn_reversal, inv::CardReversalFields(amount(), reversal_h->text(), reversal_F->text()));
    });
    // A bare control byte, not a request: it bypasses sendComm, so the request count and the
    // awaited reply stay as they are.
    connect(btn_can, &QPushButton::clicked, this, [this] {
        writeCommand(QByteArray(1, inv::bplus::CAN), QStringLiteral("<CAN>"));
    });
    connect(btn_close_totals, &QPushButton::clicked, this, [this] {
        if (m_tcpRoad) {
            sendComm(btn_close_totals, {QStringLiteral("B1"), QStringLiteral("T60")});
            // Set after sendComm, which clears this flag for every request. Set before it, the
            // reply would show the approval picture instead of the totals one.
            m_totalsOutstanding = true;
        } else {
            totalsByLibrary(kCloseTotals);
        }
    });
    connect(btn_sub_totals, &QPushButton::clicked, this, [this] {
        if (m_tcpRoad) {
            sendComm(btn_sub_totals, {QStringLiteral("B1"), QStringLiteral("T65")});
            // As above, the flag has to follow sendComm.
            m_totalsOutstanding = true;
        } else {
            totalsByLibrary(kSubTotals);
        }
    });
    connect(e_invoice, &QLineEdit::editingFinished, this, [this] { e_invoice->setText(Digits(e_invoice->text())); });
    connect(e_cashback, &QLineEdit::editingFinished, this, [this] { cashbackFits(); });
}

// Prepares the window for one invoice and must run before exec(). The number is locked, while the
// amount stays open to change; on the TCP road the server starts listening at once.
void Tgpepos_frm::setInvoice(const QString &variableSymbol, const QString &currency, const Decimal &value)
{
    btn_close_totals->hide();
    btn_sub_totals->hide();
    e_invoice->setText(Digits(variableSymbol));
    e_invoice->setEnabled(false);
    e_amount->SetValue(value.ToDouble());
    const int at = dbc_currency->findText(currency, Qt::MatchFixedString);
    // Index 0 is the blank item and -1 means not found. In both cases the choice stays open, so
    // the cashier can pick a currency by hand.
    if (at > 0) {
        dbc_currency->setCurrentIndex(at);
        dbc_currency->setEnabled(false);
    }
    if (m_tcpRoad)
        btn_connectClick();
}

// Zero stands for a server that is absent or not listening.
quint16 Tgpepos_frm::serverPort() const
{
    return m_server && m_server->isListening() ? m_server->serverPort() : 0;
}

QHostAddress Tgpepos_frm::serverAddress() const
{
    return m_server && m_server->isListening() ? m_server->serverAddress() : QHostAddress();
}

QString Tgpepos_frm::logFilePath() const
{
    return e_logfile->text();
}

// The edit field holds a double; rounding to two places removes its binary remainder before the
// value is compared, summed or turned into cents.
Decimal Tgpepos_frm::amount() const
{
    return Decimal::FromDouble(e_amount->Value()).Rounded(2);
}

Decimal Tgpepos_frm::cashback() const
{
    // isVisibleTo asks whether the field would show if the window did, so the answer is right
    // before the window opens as well.
    return e_cashback->isVisibleTo(this) ? Decimal::FromDouble(e_cashback->Value()).Rounded(2) : Decimal();
}

int Tgpepos_frm::currencyCode() const
{
    return dbc_currency->currentData().toInt();
}

// The picture's kind is kept in m_picture beside the drawn pixmap, so the outcome stays known as a
// value. Setting results only through here keeps text, colour and picture in step.
void Tgpepos_frm::setResult(const QString &text, const QColor &colour, TResultPicture picture)
{
    m_picture = picture;
    img_result->setPixmap(ResultPixmap(picture));
    l_result->setText(text);
    QPalette palette = l_result->palette();
    palette.setColor(QPalette::WindowText, colour);
    l_result->setPalette(palette);
}

// One line can go to two places. The window shows it when it is important or the detailed log is
// ticked; the file takes it only when asked to, on the TCP road, whatever the tick says.
void Tgpepos_frm::writeLog(const QString &line, bool important, bool toFile)
{
    const QString text = inv::CardLogLine(line, QDateTime::currentDateTime());
    if (important || chk_log->isChecked())
        mlog->appendPlainText(text);
    if (!toFile || !m_tcpRoad || e_logfile->text().isEmpty())
        return;
    // The log file object is made with the first line. Should the path change, the old object is
    // replaced, and its destructor first writes what it still holds.
    if (!m_logFile || m_logFile->Path() != e_logfile->text())
        m_logFile = std::make_unique<inv::TCardLogFile>(e_logfile->text());
    m_logFile->Append(text);
}

// The first input is logged in full and starts the timer; those that follow while it runs are only
// counted, and each one starts the second of quiet again. A burst of 500 refused connections thus
// gives one line, then "499 further input(s)".
void Tgpepos_frm::noteIgnored(const QString &line)
{
    if (m_ignoredTimer.isActive()) {
        ++m_ignored;
        m_ignoredTimer.start();
        return;
    }
    writeLog(line, true, true);
    m_ignoredTimer.start();
}

// A control byte the terminal sends again and again (a flood of ACKs) is logged once; the
// repeats count with the other ignored input. A command sent or a message received starts
// a new exchange, whose control bytes are logged again.
bool Tgpepos_frm::repeatedControl(char byte)
{
    // Only the last byte is remembered: ACK ACK ACK logs one line and counts two, while ACK DLE
    // ACK logs all three.
    const bool repeated = m_lastControl == byte;
    m_lastControl = byte;
    if (repeated) {
        ++m_ignored;
        m_ignoredTimer.start();
    }
    return repeated;
}

void Tgpepos_frm::flushIgnored()
{
    // The timer also runs out after a single ignored input, which already has its own line, so a
    // count of zero writes nothing.
    if (m_ignored > 0)
        writeLog(QStringLiteral("%1 further input(s) from the terminal ignored").arg(m_ignored), true, true);
    m_ignored = 0;
}

void Tgpepos_frm::enableTransactionButtons(bool on)
{
    for (QPushButton *b : {btn_card, btn_cash, btn_close_totals, btn_sub_totals})
        b->setEnabled(on);
}

// Checks the field against the limits and, on a misfit, warns, moves the focus back and leaves the
// value as typed. A maximum of zero means no upper limit, and a value of zero passes. With limits
// 100 and 3000, 0 and 100 fit, 50 and 3500 do not.
bool Tgpepos_frm::cashbackFits()
{
    const Decimal value = Decimal::FromDouble(e_cashback->Value());
    QString message;
    if (m_cashbackMax.Sign() > 0 && value > m_cashbackMax)
        message = QStringLiteral("Zadaná hodnota \"%1\" je větší než max.povolená pro cashback ( \"%2\" )")
                      .arg(e_cashback->text(), MoneyText(m_cashbackMax));
    else if (value.Sign() > 0 && value < m_cashbackMin)
        message = QStringLiteral("Zadaná hodnota \"%1\" je menší než minimální pro cashback ( \"%2\" )")
                      .arg(e_cashback->text(), MoneyText(m_cashbackMin));
    if (message.isEmpty())
        return true;
    AppMessageDlg(message, mtWarning, mbOK);
    e_cashback->setFocus();
    return false;
}

void Tgpepos_frm::showSummary()
{
    e_pay_sum->setText(MoneyText(m_paySum));
    e_pay_count->setText(QString::number(m_payCount));
    e_refund_sum->setText(MoneyText(m_refundSum));
    e_refund_count->setText(QString::number(m_refundCount));
    e_cashback_sum->setText(MoneyText(m_cashbackSum));
    e_cashback_count->setText(QString::number(m_cashbackCount));
}

// An approved payment closes an invoice's window once the progress bar ran full.
void Tgpepos_frm::approved()
{
    // The stand-alone console stays open for the next customer.
    if (m_standAlone)
        return;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // A running JobTimer also tells handleMessage that the window is about to close, so it leaves
    // the buttons off.
    JobTimer.start();
}

// Starts every payment on both roads, and the totals of the library road, for which
// totalsByLibrary sets m_kind beforehand. With kNone the kind is worked out from the amounts. The
// checks run first, and the first that fails ends the attempt.
void Tgpepos_frm::btn_cardClick()
{
    mlog->clear();
    plog->clear();
    // The callback state belongs to the process, so an earlier transaction's receipt or signature
    // answer would otherwise show up in this one.
    CardTerminalCallbackState() = TCardTerminalCallbackState();
    enableTransactionButtons(false);
    ProgressBar1->setValue(0);
    // Each refused check leaves through here, since the transaction buttons were switched off
    // above and must come back on.
    const auto stop = [this](QWidget *focus) {
        enableTransactionButtons(true);
        focus->setFocus();
    };
    // Totals carry no currency and no cashback, so the checks for those apply only to card
    // payments.
    const bool asCard = m_kind != kCloseTotals && m_kind != kSubTotals;
    // Only the library reads a configuration file; the TCP road goes on without one.
    if (!m_tcpRoad && !QFileInfo(configurationFile()).isFile()) {
        writeLog(QStringLiteral("Configuration file \"%1\" does not exist !").arg(QLatin1String(kConfigurationName)), true);
        return stop(e_configuration);
    }
    if (m_kind == kNone && amount().IsZero()) {
        AppMessageDlg(QStringLiteral("Set the amount !"), mtWarning, mbOK);
        writeLog(QStringLiteral("amount is not set !"), true);
        return stop(e_amount);
    }
    if (asCard && currencyCode() == 0) {
        AppMessageDlg(QStringLiteral("Set the currency !"), mtWarning, mbOK);
        writeLog(QStringLiteral("Currency is not set !"), true);
        return stop(dbc_currency);
    }
    if (amount().Sign() < 0 && cashback().Sign() > 0) {
        AppMessageDlg(QStringLiteral("With refund is not possible make cashback ! Field reset."), mtWarning, mbOK);
        e_cashback->SetValue(0);
        return stop(e_cashback);
    }
    // Checked again because the check on leaving the field only warns and keeps the value.
    if (asCard && cashback().Sign() > 0 && !cashbackFits())
        return stop(e_cashback);
    if (m_tcpRoad) {
        // The last argument marks the request as a payment, and only then may its reply add to the
        // totals. The method returns before the outcome is known; handleMessage finishes the work.
        sendComm(btn_card, inv::CardPaymentFields(amount(), cashback(), currencyCode(), e_invoice->text()), true);
        // sendComm switches Abort off once a frame is written, so it is switched on after the
        // call, for a payment that can still be broken off.
        btn_abort->setEnabled(true);
        return;
    }
    // The sign and the cashback choose the kind: -50 is a refund, 100 with a cashback of 500 is a
    // cashback sale, and 100 alone is a sale.
    if (asCard)
        m_kind = amount().Sign() < 0 ? kRefund : cashback().Sign() > 0 ? kCashback : kSale;
    if (initLibrary()) {
        writeLog(QStringLiteral("Start POS transaction"), true);
        // Copied before the run: after an approval on the stand-alone console
        // runLibraryTransaction empties the fields, and reading them later would add zero.
        const Decimal paid = amount(), back = cashback();
        const int result = runLibraryTransaction(m_kind);
        // Declines, library errors and the -500 of a run without a response all differ from 0 and
        // add nothing to the totals.
        if (result == 0) {
            m_paidTotal += paid;
            m_cashbackTotal += back;
            writeLog(QStringLiteral("GpePosLib_RunTransaction .... %1").arg(inv::CardLibraryErrorText(0)), true);
        }
        // Closing ends this transaction's session only. The loaded library stays in m_library, and
        // initLibrary opens it again for the next one.
        if (m_library && m_library->CloseLibrary() == 0)
            writeLog(QStringLiteral("GpePosLib_CloseLibrary -> Library Closed"), true);
        writeLog(QStringLiteral("End POS transaction"), true);
    }
    // Each action chooses its own kind; the console stays ready for the next one.
    m_kind = kNone;
    enableTransactionButtons(true);
}

// --- The TCP road ---------------------------------------------------------------------

void Tgpepos_frm::btn_connectClick()
{
    if (!m_server)
        return;
    // A server that already listens refuses a second listen(), so it is closed first.
    if (m_server->isListening())
        m_server->close();
    const QHostAddress address = listenAddress();
    // A parameter text that cannot be read as an IP address gives a null address. The server then
    // does not start, and the log shows the text as configured.
    if (address.isNull()) {
        writeLog(QStringLiteral("TCP server started ERROR! The address to listen on is not an IP address: ") +
                     Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("payment_card_bplus_address")),
                 true);
        return;
    }
    const int configured = Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("payment_card_bplus_listen_port"));
    // Only 1 to 65535 fits a port. An unset parameter, read as 0, or a value such as 70000 falls
    // back to ListenPort().
    const quint16 port = configured > 0 && configured < 65536 ? quint16(configured) : ListenPort();
    if (m_server->listen(address, port)) {
        btn_connect->setEnabled(false);
        btn_disconnect->setEnabled(true);
        // The port is asked of the server, because listening on port 0 lets the system choose one.
        writeLog(QStringLiteral("TCP server started on port ") + QString::number(m_server->serverPort()), true);
    } else {
        writeLog(QStringLiteral("TCP server started ERROR! ") + m_server->errorString(), true);
    }
}

void Tgpepos_frm::btn_disconnectClick()
{
    Timer1.stop();
    if (m_connection) {
        QTcpSocket *connection = m_connection;
        // The member is cleared and the signals are cut before abort(), which emits disconnected;
        // otherwise onDisconnected would run in the middle of this method. deleteLater leaves the
        // socket alive until control is back in the event loop.
        m_connection = nullptr;
        connection->disconnect(this);
        connection->abort();
        connection->deleteLater();
    }
    // Closing the server ends the listening too, so a terminal can come back only after Start.
    if (m_server)
        m_server->close();
    btn_connect->setEnabled(true);
    btn_disconnect->setEnabled(false);
    for (QPushButton *b : {btn_card, btn_handshake, btn_close_totals, btn_sub_totals, btn_reversal, btn_abort,
                           btn_deep_sleep, btn_can})
        b->setEnabled(false);
    writeLog(QStringLiteral("Disconnected from ") + m_peer, true);
    setResult(QString(), Qt::black, rpNone);
}

// With no address configured the server listens on this computer only. A text that is not an
// address gives a null one, which btn_connectClick reports.
QHostAddress Tgpepos_frm::listenAddress() const
{
    const QString text = Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("payment_card_bplus_address")).trimmed();
    return text.isEmpty() ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(text);
}

// Without a configured terminal only a peer on this same computer is accepted, in line with the
// default of listenAddress.
bool Tgpepos_frm::acceptsPeer(const QHostAddress &peer) const
{
    const QString terminal = Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("payment_card_bplus_terminal")).trimmed();
    if (terminal.isEmpty())
        return peer.isLoopback();
    // An IPv4 peer may come as an IPv4-mapped IPv6 address on a dual-stack socket.
    return peer.isEqual(QHostAddress(terminal), QHostAddress::TolerantConversion);
}

void Tgpepos_frm::onConnection()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is drained
    // until it gives null.
    while (QTcpSocket *incoming = m_server->nextPendingConnection()) {
        // Only the configured terminal is served: anybody else neither takes its place nor
        // reaches the window.
        if (!acceptsPeer(incoming->peerAddress())) {
            noteIgnored(QStringLiteral("Refused connection from ") + incoming->peerAddress().toString());
            incoming->abort();
            incoming->deleteLater();
            continue;
        }
        // One terminal at a time: the last one connected is the one written to.
        if (m_connection) {
            // Cut off from this window before the abort, so that the old socket's farewell cannot
            // switch off the buttons meant for the new one.
            m_connection->disconnect(this);
            m_connection->abort();
            m_connection->deleteLater();
        }
        m_connection = incoming;
        // A fresh reader, so bytes of an unfinished message from the previous connection cannot
        // join the first message of this one.
        m_reader = inv::TCardTerminalReader();
        m_peer = incoming->peerAddress().toString();
        connect(incoming, &QTcpSocket::readyRead, this, &Tgpepos_frm::onReadyRead);
        connect(incoming, &QTcpSocket::disconnected, this, &Tgpepos_frm::onDisconnected);
        for (QPushButton *b :
             {btn_card, btn_handshake, btn_close_totals, btn_sub_totals, btn_disconnect, btn_deep_sleep, btn_can})
            b->setEnabled(true);
        writeLog(QStringLiteral("Incomming connection from ") + m_peer, false, true);
        writeLog(QStringLiteral("BPlus terminál online na \"%1\"").arg(m_peer), true);
        // The state outlives a connection. A terminal that merely comes back goes on with
        // keep-alives; on the first connection, or after a failure, a T82 request is sent instead.
        // It has no button of its own, hence the null.
        if (m_state != stNew && m_state != stFailed)
            m_state = stConnected;
        else
            sendComm(nullptr, {QStringLiteral("B1"), QStringLiteral("T82")});
        Timer1.start();
    }
}

void Tgpepos_frm::onDisconnected()
{
    // A signal from a socket that is no longer the current one must not touch the state of its
    // successor.
    if (sender() != m_connection)
        return;
    Timer1.stop();
    // While the server still listens the terminal may return by itself, so Start stays off and
    // Disconnect on. Otherwise the two swap.
    const bool active = m_server && m_server->isListening();
    btn_disconnect->setEnabled(active);
    btn_connect->setEnabled(!active);
    for (QPushButton *b : {btn_card, btn_handshake, btn_close_totals, btn_sub_totals, btn_reversal, btn_abort,
                           btn_deep_sleep, btn_can})
        b->setEnabled(false);
    // This runs inside the socket's own signal, so the socket may only be deleted later.
    m_connection->deleteLater();
    m_connection = nullptr;
    if (active && m_state == stConnected)
        m_state = stClosing;
}

// Sends one numbered request and notes what its reply may do. The reply arrives later through
// onReadyRead. Callers that need Abort enabled or the totals flag set must do so after this call,
// as it resets both.
void Tgpepos_frm::sendComm(QPushButton *button, const QStringList &fields, bool payment)
{
    if (button)
        button->setEnabled(false);
    Timer1.stop();
    // Counted over the window's whole life. The number goes into the frame, and handleMessage
    // treats the reply as the connection's own while the count is 1.
    ++m_requests;
    const QByteArray frame = inv::CardTerminalFrame(fields, m_requests, QDateTime::currentDateTime());
    // Nothing is awaited until the frame is out; the state moves to stWaiting only when
    // writeCommand succeeds.
    m_state = stIdle;
    writeLog(QStringLiteral("   ->   posílám do terminálu"), true);
    setResult(inv::CardResponseText(-1, true), Qt::darkYellow, rpWaiting);
    // A reply pays only while a payment waits for it.
    m_paymentOutstanding = payment;
    m_totalsOutstanding = false;
    // Set before the write, because writeCommand takes it back on failure. Set afterwards, a
    // failed request would still let a message through.
    m_replyOutstanding = true;
    if (writeCommand(frame, inv::MaskedCardFrame(frame))) {
        m_state = stWaiting;
        // Starting the timer anew puts the first tick a full three seconds after the frame.
        Timer1.start();
        btn_abort->setEnabled(false);
    }
}

// Writes a frame or a single control byte; logText is what the file shows in place of the raw
// bytes. False means the terminal counts as failed: the state, the timer and the shown result have
// then already been set here.
bool Tgpepos_frm::writeCommand(const QByteArray &bytes, const QString &logText)
{
    writeLog(QStringLiteral("Sending ") + logText, false, true);
    m_lastControl = 0;
    // The limit of silence checked in onTimer is counted from this moment.
    m_lastWrite = QDateTime::currentDateTime();
    QString error;
    // The checks run in order: no connection, a write not taken in full, then bytes that neither
    // the flush nor a wait of up to one second could send. That wait blocks the window.
    if (!m_connection || m_connection->state() != QAbstractSocket::ConnectedState) {
        error = QStringLiteral("no terminal connected");
    } else if (m_connection->write(bytes) != bytes.size()) {
        error = m_connection->errorString();
    } else if (!m_connection->flush() && m_connection->bytesToWrite() > 0 && !m_connection->waitForBytesWritten(1000)) {
        // A slow terminal: it is tried again up to three times over the window's life.
        if (++m_writeTimeouts < 3) {
            // The first two timeouts pass as success, since the socket still holds the bytes and
            // goes on sending them. The third falls through to the error.
            m_state = stIdle;
            return true;
        }
        error = m_connection->errorString();
    }
    if (error.isEmpty())
        return true;
    // After a failure no reply is awaited, so a late message is ignored and cannot approve
    // anything.
    m_replyOutstanding = false;
    m_state = stFailed;
    // No further ticks until a terminal connects again, and stFailed makes that connection begin
    // with its opening request.
    Timer1.stop();
    writeLog(QStringLiteral("ERROR! ") + error, true);
    setResult(inv::CardResponseText(51, true), Qt::red, rpError);
    return false;
}

// One step of the state machine per tick: stConnected keeps the line alive, stWaiting watches for
// silence, stReceived acknowledges and returns to stConnected. The remaining states do nothing.
void Tgpepos_frm::onTimer()
{
    switch (m_state) {
    case stIdle:
        writeLog(QStringLiteral("Idle -- do nothing"), false);
        break;
    case stConnected:
        writeCommand(QByteArray(1, inv::bplus::SYN), QStringLiteral("<SYN>"));
        break;
    case stWaiting: {
        writeLog(QStringLiteral("Waiting for Msg -- do nothing"), false);
        // Milliseconds to minutes as a fraction: 630000 ms gives 10.5, which is over the limit,
        // while exactly 600000 is not yet.
        const double minutes = m_lastWrite.msecsTo(QDateTime::currentDateTime()) / 60000.0;
        if (minutes > kSilentMinutes) {
            writeLog(QStringLiteral("Reached connection timeout ") + QString::number(minutes, 'f', 2) +
                         QStringLiteral(" --> Disconnected !"),
                     true);
            m_state = stFailed;
            setResult(inv::CardResponseText(51, true), Qt::red, rpError);
        }
        break;
    }
    // The acknowledgement of a message goes out here at the next tick, up to three seconds after
    // handleMessage set the state.
    case stReceived:
        writeCommand(QByteArray(1, inv::bplus::ACK), QStringLiteral("<ACK>"));
        m_state = stConnected;
        break;
    default:
        break;
    }
}

// TCP may split a message or join several, so m_reader lives on between calls and turns the bytes
// into events: a dropped message, a whole message or a single byte, tested in that order.
void Tgpepos_frm::onReadyRead()
{
    if (!m_connection)
        return;
    for (const inv::TCardTerminalReader::Event &event : m_reader.feed(m_connection->readAll())) {
        if (event.dropped) {
            noteIgnored(QStringLiteral("Received a message without <ETX>: dropped"));
            continue;
        }
        if (!event.message.isEmpty()) {
            // A message opens a new exchange, so the next control byte is logged even when it
            // equals the last one.
            m_lastControl = 0;
            handleMessage(event.message);
            continue;
        }
        // The bytes that are only logged; the others act on the window each time.
        const bool onlyLogged =
            event.byte == inv::bplus::ACK || event.byte == inv::bplus::DLE || event.byte == inv::bplus::CAN;
        if (onlyLogged && repeatedControl(event.byte))
            continue;
        switch (event.byte) {
        // The terminal is ready for a new request: the request buttons come back, Abort goes off,
        // and the state returns to the one that sends keep-alives. The awaited reply is not
        // cancelled, so one that comes afterwards still counts.
        case inv::bplus::EOT:
            writeLog(QStringLiteral("Received <EOT>"), false, true);
            for (QPushButton *b : {btn_handshake, btn_card, btn_close_totals, btn_sub_totals})
                b->setEnabled(true);
            btn_abort->setEnabled(false);
            m_state = stConnected;
            break;
        case inv::bplus::ACK:
            writeLog(QStringLiteral("Received <ACK>"), false, true);
            break;
        case inv::bplus::DLE:
            writeLog(QStringLiteral("Received <DLE>"), false, true);
            break;
        case inv::bplus::CAN:
            writeLog(QStringLiteral("Received <CAN>"), false, true);
            break;
        case inv::bplus::NAK:
            // A broken message is reported; nothing is sent again.
            writeLog(QStringLiteral("Received <NAK>"), false, true);
            writeLog(QStringLiteral("   ->   BPlus : %1 .... %2").arg(QStringLiteral("NAK"), inv::CardTerminalResultText(9999)),
                     true);
            setResult(inv::CardTerminalResultText(9999).left(25), Qt::red, rpError);
            enableTransactionButtons(true);
            break;
        // The terminal's keep-alive renews the same clock as our own writes, so a long wait for
        // the card does not count as silence.
        case inv::bplus::SYN:
            m_lastWrite = QDateTime::currentDateTime();
            writeLog(QStringLiteral("Received <SYN>"), false);
            break;
        default:
            // Through uchar the number stays between 0 and 255: byte 0x90 is shown as 144 and not
            // as -112.
            noteIgnored(QStringLiteral("else b = ") + QChar(QLatin1Char(event.byte)) + QStringLiteral(" , Byte: ") +
                        QString::number(uchar(event.byte)));
            break;
        }
    }
}

// Takes at most one valid reply per request, logs it, updates the result and the totals, and
// leaves the single fields to interpretFields.
void Tgpepos_frm::handleMessage(const QByteArray &frame)
{
    // A message nobody asked for approves nothing and changes nothing on the window.
    if (!m_replyOutstanding) {
        noteIgnored(QStringLiteral("Received a message while no request waits for one: ignored"));
        return;
    }
    writeLog(QStringLiteral("Received <STX>"), false);
    // The file gets the masked form of the frame, never the raw bytes.
    writeLog(inv::MaskedCardFrame(frame), false, true);
    const inv::TCardTerminalMessage message = inv::ParseCardTerminalMessage(frame);
    if (!message.valid) {
        // Still waiting: the reply itself may follow.
        writeLog(QStringLiteral("   ->   BPlus : a message shorter than its header"), true);
        return;
    }
    // Cleared by the first valid reply, so a second message to the same request is ignored until
    // sendComm asks again.
    m_replyOutstanding = false;
    m_state = stReceived;
    for (const QString &line : message.headerLines())
        writeLog(line, false);
    const QString codeText = inv::CardTerminalResultText(message.responseCode);
    if (m_requests > 1)
        writeLog(QStringLiteral("   ->   BPlus : %1 .... %2").arg(message.responseCode).arg(codeText), true);
    int n = 0;
    for (const QString &piece : message.pieces) {
        // A piece is a letter followed by its value. The values of P and Q are masked before they
        // reach the log, and the letter is put back in front; other pieces are shown as they came.
        const QString shown = piece.startsWith(u'P')   ? QLatin1Char('P') + inv::MaskCardNumber(piece.mid(1))
                              : piece.startsWith(u'Q') ? QLatin1Char('Q') + inv::MaskCardExpiry(piece.mid(1))
                                                       : piece;
        writeLog(QStringLiteral("   value %1 ---> %2").arg(++n).arg(shown), false);
    }
    // This return comes before the payment and totals flags are looked at, so the opening reply
    // can neither pay nor close the window.
    if (m_requests <= 1) {
        // The reply to the request sent on connection: only the reversal data is taken.
        setResult(QString(), Qt::black, rpNone);
        if (message.hasField(u'h'))
            reversal_h->setText(message.field(u'h'));
        if (message.hasField(u'F')) {
            reversal_F->setText(message.field(u'F'));
            btn_reversal->setEnabled(true);
        }
        return;
    }
    // Both flags are read and cleared before the code is judged, so a decline uses them up just as
    // an approval does.
    const bool payment = m_paymentOutstanding;
    m_paymentOutstanding = false;
    const bool totals = std::exchange(m_totalsOutstanding, false);
    // Codes 0 and 190 count as success, any other as a decline.
    if (message.responseCode != 0 && message.responseCode != 190) {
        writeLog(QStringLiteral("Transaction finished: %1 -> %2").arg(message.responseCode).arg(codeText), true);
        setResult(codeText.left(25), Qt::red, rpDeclined);
    } else {
        setResult(codeText.left(25), Qt::darkGreen, totals ? rpTotals : rpApproved);
        // The reversal texts are emptied before interpretFields runs, so values that come with
        // this very reply remain.
        if (message.responseCode == 190) {
            reversal_h->clear();
            reversal_F->clear();
        }
        // Another request, a handshake or totals for example, may succeed as well, but it adds no
        // money and does not close the window.
        if (payment) {
            m_paidTotal += amount();
            m_cashbackTotal += cashback();
            approved();
        }
    }
    interpretFields(message);
    // Unless an approval closes the window, the cashier may retry, pay in cash or leave.
    if (!JobTimer.isActive())
        enableTransactionButtons(true);
}

// Spreads the fields of a reply over the window by their first letter: receipt details go to plog,
// the transaction type and the batch totals to the log, and the reversal data to its two fields.
void Tgpepos_frm::interpretFields(const inv::TCardTerminalMessage &message)
{
    const auto receipt = [this](const char *label, const QString &value) {
        // The labels are UTF-8, as some hold Czech letters, and each has one %1 for the value.
        plog->appendPlainText(QString::fromUtf8(label).arg(value));
    };
    for (const QString &piece : message.pieces) {
        if (piece.isEmpty())
            continue;
        const QChar letter = piece.at(0);
        const QString value = piece.mid(1);
        switch (letter.unicode()) {
        case u'T':
            writeLog(QStringLiteral("-> Transaction type  : T%1 - %2").arg(value, inv::CardTransactionTypeName(value.toInt())),
                     true);
            break;
        case u'J':
            receipt("-> Card product name  : %1", value);
            break;
        // The approval code is one of the two texts a reversal sends, so the Reversal button comes
        // on with it.
        case u'F':
            reversal_F->setText(value);
            btn_reversal->setEnabled(true);
            receipt("-> Host approval code : %1", value);
            break;
        case u'V':
            receipt("-> Transaction Name   : %1", value);
            break;
        case u'U':
            receipt("-> Merchant identif.  : %1", value);
            break;
        case u'X':
            receipt("-> Host approval code : %1", value);
            break;
        case u'A':
            receipt("-> AID used for tran. : %1", value);
            break;
        case u'M':
            receipt("-> PAN input method   : %1", inv::CardPanInputText(value));
            break;
        case u'N':
            plog->appendPlainText(inv::CardPinUseText(value));
            break;
        case u'Q':
            receipt("-> Card expiration    : %1", inv::MaskCardExpiry(value));
            break;
        case u'h':
            reversal_h->setText(value);
            receipt("-> Host sequence ID   : %1", value);
            break;
        case u'g':
            receipt("-> Host response text : %1", value);
            break;
        case u'm': {
            const inv::TCardBatchTotals totals = inv::ParseCardBatchTotals(value);
            writeLog(QStringLiteral("-> Směna č. / Shift number  : %1").arg(totals.shift), true);
            receipt("-> Dávka č.: %1", totals.batch);
            writeLog(QStringLiteral("-> P ks     / Number of debits in batch  : %1").arg(totals.debits), true);
            writeLog(QStringLiteral("-> Příjmy   / Amount of debits in batch  : %1").arg(totals.debitSum.ToString(2)), true);
            writeLog(QStringLiteral("-> V ks     / Number of credits  in batch  : %1").arg(totals.credits), true);
            writeLog(QStringLiteral("-> Výdaje   / Amount of credits  in batch  : %1").arg(totals.creditSum.ToString(2)),
                     true);
            writeLog(QStringLiteral("-> Počet úprav v dávce / Number of adjustments in batch  : %1").arg(totals.adjustments),
                     true);
            writeLog(QStringLiteral("-> Částka úprav v dávce/ Amount of adjustments in batch  : %1")
                         .arg(totals.adjustmentSum.ToString(2)),
                     true);
            // The terminal's own batch figures replace the summary; they are not added to it.
            // Debits fill the payments row, credits the refunds row and adjustments the cashbacks
            // row.
            m_payCount = totals.debits;
            m_paySum = totals.debitSum;
            m_refundCount = totals.credits;
            m_refundSum = totals.creditSum;
            m_cashbackCount = totals.adjustments;
            m_cashbackSum = totals.adjustmentSum;
            showSummary();
            break;
        }
        // Other letters are passed over here; handleMessage has already listed every piece in the
        // detailed log.
        default:
            break;
        }
    }
}

// --- The library road -----------------------------------------------------------------

// The configuration file named by the field, or the one in the folder it names (the
// library's folder by default).
QString Tgpepos_frm::configurationFile() const
{
    const QString path = e_configuration->text();
    // A folder gets the standard file name added, anything else is taken as the file itself. The
    // result need not exist, so callers test it.
    return QFileInfo(path).isDir() ? QDir(path).filePath(QLatin1String(kConfigurationName)) : path;
}

// Finds and loads the library, opens it with the configuration and registers the callbacks. It
// returns false only when the library is not found or cannot be loaded.
bool Tgpepos_frm::initLibrary()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString folder = dm->GetSysParamStr(QStringLiteral("payment_card_dll_path"));
    // Folder and name are simply joined, so the parameter has to end with a separator: "C:/pos/"
    // gives "C:/pos/GpeEcrCommLib.dll".
    const QString path = folder + QLatin1String(kLibraryName);
    if (!QFileInfo(path).isFile()) {
        if (folder.isEmpty())
            dm->ShowSysParamNotSet(QStringLiteral("payment_card_dll_path"));
        else
            AppMessageDlg(QStringLiteral("Knihovna \"%1\" není na \"%2\" dostupná ! ")
                              .arg(QLatin1String(kLibraryName), folder),
                          mtWarning, mbOK);
        return false;
    }
    // Loaded once and kept for later transactions; done() lets it go.
    if (!m_library) {
        m_library = LibraryLoader()(path);
        if (!m_library) {
            AppMessageDlg(QStringLiteral("Nepodařilo sa načíst DLL knihovnu \"%1\" ! ").arg(QLatin1String(kLibraryName)),
                          mtError, mbOK);
            return false;
        }
    }
    const QString configuration = configurationFile();
    if (!QFileInfo(configuration).isFile()) {
        writeLog(QStringLiteral("Konfigurační soubor \"%1\" neexistuje !").arg(configuration), true);
        return true;
    }
    // The library finds its own files beside itself.
    QDir::setCurrent(QFileInfo(path).absolutePath());
    if (m_library->OpenLibrary(QFile::encodeName(configuration)) != 0)
        return true;
    // The version packs four numbers into 32 bits, the highest byte first: 0x01020304 is shown as
    // 1.2.3.4.
    const quint32 v = m_library->GetVersion();
    writeLog(QStringLiteral("   ->   GPE ECR DLL ver.:%1.%2.%3.%4")
                 .arg(v >> 24)
                 .arg((v >> 16) & 0xFF)
                 .arg((v >> 8) & 0xFF)
                 .arg(v & 0xFF),
             true);
    // The calls happen while this table is filled, in the order written. A callback that cannot be
    // registered is only logged, and the rest still get their turn.
    const struct
    {
        const char *name;
        int result;
    } registered[] = {{"RegisterDialogCB", m_library->RegisterDialogCB(&CardDialogCallback)},
                      {"RegisterDisplayCB", m_library->RegisterDisplayCB(&CardDisplayCallback)},
                      {"RegisterPrintCB", m_library->RegisterPrintCB(&CardPrintCallback)}};
    for (const auto &r : registered)
        writeLog(r.result == 0 ? QStringLiteral("   ->   GpePosLib_%1 .... %2")
                                     .arg(QLatin1String(r.name), inv::CardLibraryErrorText(0))
                               : QStringLiteral("   ->   GpePosLib_%1 with error %2")
                                     .arg(QLatin1String(r.name), inv::CardLibraryErrorText(r.result)),
                 true);
    return true;
}

// The fields are emptied so that no amount or currency goes along with the totals. m_kind must be
// set before btn_cardClick, which reads it.
void Tgpepos_frm::totalsByLibrary(int kind)
{
    e_amount->SetValue(0);
    e_cashback->SetValue(0);
    dbc_currency->setCurrentIndex(0);
    m_kind = kind;
    btn_cardClick();
}

// Builds the input tree, runs the transaction and reads the output tree. It returns the terminal's
// response code, the library's error when the run fails, or -500 when there is no response to
// read. m_library must be loaded.
int Tgpepos_frm::runLibraryTransaction(int kind)
{
    TCardTerminalLibrary &lib = *m_library;
    const auto codeText = [](int code) { return QStringLiteral("\"%1:%2\"").arg(code).arg(inv::CardLibraryErrorText(code)); };
    // The payment kinds have to lie side by side from kSale to kRefund, with kCashback among them.
    const bool payment = kind >= kSale && kind <= kRefund;
    const int currency = currencyCode();
    // Amounts go out as whole cents without a sign, since the kind already says which way the
    // money moves: a refund of -12.34 is sent as 1234.
    const int cents = payment ? int((amount().Abs() * Decimal(100)).Rounded(0).ToDouble()) : 0;
    const int cashbackCents = kind == kCashback ? int((cashback() * Decimal(100)).Rounded(0).ToDouble()) : 0;
    // Only a sale or a refund carries the invoice number, cut to its first ten characters.
    const QString invoice = kind == kSale || kind == kRefund ? e_invoice->text().left(10) : QString();
    int result = -500;
    const int tree = lib.CreatePrmTree(kind);
    if (tree < 0) {
        writeLog(QStringLiteral("   ->   GpePosLib_CreatePrmTree error \"%1\" -> STOPPING").arg(inv::CardLibraryErrorText(tree)),
                 true);
        return result;
    }
    const int input = lib.GetInputTree(0);
    if (input <= 0)
        return result;
    // A tag that cannot be added is logged, and the transaction goes on without it.
    const auto check = [&](int code, const char *label) {
        if (code != 0)
            writeLog(QLatin1String(label) + QStringLiteral(" with error ") + codeText(code), true);
    };
    // Tags with nothing to say are left out rather than sent as zero; totals thus go without
    // amount, invoice and currency.
    if (cashbackCents > 0)
        check(lib.AddIntTag(input, 4, cashbackCents), "Tag Amount Err");
    if (cents > 0)
        check(lib.AddIntTag(input, 3, cents), "Tag Amount Err");
    if (!invoice.isEmpty())
        check(lib.AddStringTag(input, 10, invoice.toLatin1()), "Tag InvoiceNo");
    if (currency > 0)
        check(lib.AddIntTag(input, 5, currency), "Tag Currency Err");
    if (kind == kCloseTotals) {
        // Closing takes along the summary shown in the window, as count and sum pairs in a
        // subtree; the counts go as numbers and the sums as text.
        const int sub = lib.AddSubTree(input, 16);
        if (sub > 0) {
            check(lib.AddIntTag(sub, 101, m_payCount), "AddIntTag Debit count Err");
            check(lib.AddStringTag(sub, 102, inv::CardTotalsSumText(m_paySum).toLatin1()), "Tag Debit Sum Err");
            check(lib.AddIntTag(sub, 103, m_refundCount), "AddIntTag Credit count Err");
            check(lib.AddStringTag(sub, 104, inv::CardTotalsSumText(m_refundSum).toLatin1()), "AddStringTag Credit Sum Err");
            check(lib.AddIntTag(sub, 105, m_cashbackCount), "AddIntTag CB count Err");
            check(lib.AddStringTag(sub, 106, inv::CardTotalsSumText(m_cashbackSum).toLatin1()), "AddStringTag CB Sum Err");
        }
    }
    setResult(inv::CardResponseText(-1, true), Qt::darkYellow, rpWaiting);
    // Sub totals run under the code of the closing; what sets them apart is the tree, created
    // above with their own kind.
    const int run = lib.RunTransaction(kind == kSubTotals ? kCloseTotals : kind, tree);
    // Read after the run, because the callbacks fill the state. A value of -1 means no answer was
    // given, and nothing is logged.
    const int signature = CardTerminalCallbackState().signatureAnswer;
    if (signature == 0)
        writeLog(QStringLiteral("Podpis je zadán správně"), false);
    else if (signature == 1)
        writeLog(QStringLiteral("Podpis nebyl zadán správně !"), true);
    if (run != 0) {
        writeLog(QStringLiteral("   ->   GpePosLib_RunTransaction with error \"%1\"").arg(inv::CardLibraryErrorText(run)), true);
        setResult(inv::CardLibraryErrorText(run), Qt::red, rpError);
        return run;
    }
    if (!CardTerminalCallbackState().receiptText.isEmpty())
        plog->appendPlainText(CardTerminalCallbackState().receiptText);
    const int output = lib.GetOutputTree(0);
    if (output <= 0)
        return result;
    const int response = lib.GetIntTag(output, 9);
    writeLog(QStringLiteral("RespCode: %1 -> %2").arg(response).arg(inv::CardResponseText(response, false)), true);
    result = response;
    // Codes 0 to 10 count as approved in the summary and the shown result, but only 0 starts the
    // closing of an invoice's window.
    const bool approvedCode = response >= 0 && response <= 10;
    if (payment && approvedCode) {
        // What to read from the output tree and how to log it: the tag, the label, the text used
        // when the tag cannot be read, and whether the value stands in quotes. A missing tag is
        // only logged and does not undo the approval.
        static const struct
        {
            int tag;
            const char *label, *missing;
            bool quoted;
        } tags[] = {{1, "   TID: ", "   No TID, error ", true},
                    {7, "   Card type: ", "   No Card Name, error ", false},
                    {2, "   TimeStamp: ", "   No TimeStamp, error ", false},
                    {6, "   Authorization Code : ", "   No Authorization Code, error ", true},
                    {8, "   PAN : ", "   No PAN, error ", true},
                    {15, "   TrxId : ", "   No TrxId, error ", true},
                    {14, "   SeqNum : ", "   No SeqNum, error ", true},
                    {11, "   Expiry date of card : ", "   No Date expiration, error ", true},
                    {17, "   Receipt Merchant : ", "   No Receipt Merchant, error ", true}};
        for (const auto &t : tags) {
            QString value;
            const int code = lib.GetStringTag(output, t.tag, value);
            if (code != 0) {
                writeLog(QLatin1String(t.missing) + QStringLiteral("\"%1\"").arg(inv::CardLibraryErrorText(code)), false);
                continue;
            }
            // The card's number and expiry never reach a log in full.
            if (t.tag == 8)
                value = inv::MaskCardNumber(value);
            else if (t.tag == 11)
                value = inv::MaskCardExpiry(value);
            writeLog(QLatin1String(t.label) + (t.quoted ? QStringLiteral("\"%1\"").arg(value) : value), false);
        }
        const Decimal paid = amount();
        // A cashback sale counts twice, as a payment here and with its cashback amount below.
        if (kind == kSale || kind == kCashback) {
            m_paySum += paid;
            ++m_payCount;
        }
        if (kind == kCashback) {
            m_cashbackSum += cashback();
            ++m_cashbackCount;
        }
        if (kind == kRefund) {
            // The refund amount is negative, so subtracting it makes the sum grow: -50 adds 50.
            m_refundSum -= paid;
            ++m_refundCount;
        }
        showSummary();
        setResult(inv::CardResponseText(response, true), Qt::darkGreen, rpApproved);
        // Emptied for the next customer. The caller took its copies of the amounts before the run.
        if (m_standAlone) {
            e_amount->SetValue(0);
            e_cashback->SetValue(0);
            e_invoice->clear();
            dbc_currency->setCurrentIndex(0);
        } else if (response == 0) {
            approved();
        }
    } else if (payment) {
        writeLog(QStringLiteral("Transaction finished: %1 -> %2").arg(response).arg(inv::CardResponseText(response, false)),
                 true);
        setResult(inv::CardResponseText(response, true), Qt::red, rpDeclined);
    } else if (approvedCode) {
        // Totals have no card data, so just two tags are read, for the detailed log; one that
        // cannot be read is skipped in silence.
        for (const int tag : {1, 2}) {
            QString value;
            if (lib.GetStringTag(output, tag, value) == 0)
                writeLog(QStringLiteral("   Tag %1: %2").arg(tag).arg(value), false);
        }
        setResult(inv::CardResponseText(response, true), Qt::darkBlue, rpTotals);
    }
    if (kind == kCloseTotals) {
        m_paySum = m_refundSum = m_cashbackSum = Decimal();
        m_payCount = m_refundCount = m_cashbackCount = 0;
        showSummary();
    }
    // Released at the end, as every tag above is read from this tree.
    writeLog(QStringLiteral("GpePosLib_ReleaseTree: \"%1\"").arg(inv::CardLibraryErrorText(lib.ReleaseTree(output))), false);
    return result;
}

// Cash, Exit and the full progress bar all close the window through here. The timers stop first,
// so no tick works on a window that is closing; then the terminal or the library is let go.
void Tgpepos_frm::done(int result)
{
    Timer1.stop();
    JobTimer.stop();
    if (m_server && m_server->isListening())
        btn_disconnectClick();
    if (!m_tcpRoad) {
        // Dropping the last owner destroys the library object, which unloads the shared object.
        m_library.reset();
        Tdata_mod::Instance()->ProfileWriteString(QStringLiteral("GPEPOS"), QStringLiteral("last_terminal"),
                                                  e_configuration->text());
    }
    TZForm::done(result);
}

// Shows the window for one invoice and reports one of three outcomes: paid by card, to be paid in
// cash, or left unpaid, which alone returns false.
bool PayInvoiceByCard(const QString &variableSymbol, const QString &currency, Decimal &paid, const Decimal &amount,
                      bool &cardPaid, Decimal &cashback)
{
    Tgpepos_frm form(false, QApplication::activeWindow());
    form.setInvoice(variableSymbol, currency, amount);
    const int result = form.exec();
    // The results are cleared before the outcome is looked at, so after an exit the caller finds
    // zeros and not its old values.
    paid = Decimal();
    cashback = Decimal();
    cardPaid = false;
    if (result == QDialog::Accepted) {
        paid = form.paidTotal();
        cashback = form.cashbackTotal();
        cardPaid = true;
        return true;
    }
    if (result == mrAbort) {
        // Cash: the amount in the field, which the cashier may have changed, counts as paid, and
        // cardPaid stays false.
        paid = Decimal::FromDouble(form.e_amount->Value()).Rounded(2);
        return true;
    }
    return false;
}

// Opens the stand-alone console; without an owner the active window becomes its parent.
bool ShowCardTerminal(QWidget *owner)
{
    Tgpepos_frm form(true, owner ? owner : QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
}

// Must run once before the window can be opened by its name. The arguments passed to the opener
// are not used.
void RegisterCardTerminal()
{
    TModuleOpeners::Register(QStringLiteral("Tgpepos_frm"),
                             [](QWidget *owner, const QVariantList &) { return ShowCardTerminal(owner); });
}
