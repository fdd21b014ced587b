#pragma once
// The bank card terminal window ("POS transaction"): one card payment, refund or cashback
// for an invoice of the cash settlement, or the stand-alone terminal console (payments,
// refunds, totals, the summary and the detailed log). Two roads reach the terminal: the
// terminal vendor's library, loaded through our own layer (cardterminallibrary.h), and
// the terminal protocol over TCP, where the window listens and the terminal connects
// (the frames and texts in invoicing/core/cardterminalprotocol.h). Money is exact.

#include "base/decimal.h"
#include "controls/zform.h"
#include "invoicing/core/cardterminalprotocol.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QHostAddress;
class QTcpServer;
class QTcpSocket;
class TZCurrencyEdit;
class TCardTerminalLibrary;
namespace qiro::invoicing {
class TCardLogFile;
}

class Tgpepos_frm : public TZForm
{
    Q_OBJECT
public:
    // The connection states of the TCP road.
    enum State { stNew = 0, stClosing = 1, stIdle = 2, stConnected = 3, stWaiting = 4, stReceived = 5, stFailed = 6 };
    // The transaction kinds of the library road.
    enum Kind { kNone = 0, kSale = 1, kCashback = 2, kRefund = 3, kCloseTotals = 7, kSubTotals = 8 };

    explicit Tgpepos_frm(bool standAlone, QWidget *owner = nullptr);
    ~Tgpepos_frm() override;

    TZCurrencyEdit *e_amount = nullptr, *e_cashback = nullptr;
    QLabel *l_cashback = nullptr;
    QComboBox *dbc_currency = nullptr;
    QLineEdit *e_invoice = nullptr;
    QPushButton *btn_card = nullptr, *btn_cash = nullptr, *btn_close = nullptr, *btn_close_totals = nullptr,
                *btn_sub_totals = nullptr;
    QCheckBox *chk_log = nullptr;
    QLabel *l_result = nullptr;
    // The picture beside the result line: what the last step came to.
    enum TResultPicture { rpNone, rpWaiting, rpError, rpApproved, rpDeclined, rpTotals };
    QLabel *img_result = nullptr;
    TResultPicture resultPicture() const { return m_picture; }
    QProgressBar *ProgressBar1 = nullptr;
    QPlainTextEdit *mlog = nullptr, *plog = nullptr;
    // The library road.
    QLineEdit *e_configuration = nullptr;
    // The TCP road.
    QGroupBox *gb_technical = nullptr;
    QPushButton *btn_connect = nullptr, *btn_disconnect = nullptr, *btn_handshake = nullptr, *btn_abort = nullptr,
                *btn_reversal = nullptr, *btn_deep_sleep = nullptr, *btn_can = nullptr;
    QLineEdit *reversal_h = nullptr, *reversal_F = nullptr, *e_logfile = nullptr;
    // The summary.
    QLineEdit *e_pay_sum = nullptr, *e_pay_count = nullptr, *e_refund_sum = nullptr, *e_refund_count = nullptr,
              *e_cashback_sum = nullptr, *e_cashback_count = nullptr;
    QTimer Timer1, JobTimer;

    // The port the TCP road listens on when the system parameter names none (the
    // terminals' port by default; 0: any free port).
    static quint16 &ListenPort();
    // The address listened on (the system parameter, loopback by default) and the one
    // terminal accepted (the system parameter; without it, a terminal on this computer).
    QHostAddress listenAddress() const;
    bool acceptsPeer(const QHostAddress &peer) const;
    // The library layer of the library road; tests give their own.
    using LibraryFactory = std::function<std::unique_ptr<TCardTerminalLibrary>(const QString &path)>;
    static LibraryFactory &LibraryLoader();

    // For an invoice: the amount, the currency by name and the digits of the variable symbol.
    void setInvoice(const QString &variableSymbol, const QString &currency, const qiro::Decimal &amount);
    bool tcpRoad() const { return m_tcpRoad; }
    quint16 serverPort() const;
    QHostAddress serverAddress() const;
    int state() const { return m_state; }
    qiro::Decimal paidTotal() const { return m_paidTotal; }
    qiro::Decimal cashbackTotal() const { return m_cashbackTotal; }
    QString logFilePath() const;

    void btn_connectClick();
    void btn_disconnectClick();
    void btn_cardClick();

protected:
    void done(int result) override;

private:
    void buildControls();
    void setResult(const QString &text, const QColor &colour, TResultPicture picture);
    void writeLog(const QString &line, bool important, bool toFile = false);
    void enableTransactionButtons(bool on);
    qiro::Decimal amount() const;
    qiro::Decimal cashback() const;
    int currencyCode() const;
    bool cashbackFits();
    void approved();
    // The TCP road.
    void sendComm(QPushButton *button, const QStringList &fields, bool payment = false);
    bool writeCommand(const QByteArray &bytes, const QString &logText);
    void onConnection();
    void onDisconnected();
    void onReadyRead();
    void onTimer();
    void handleMessage(const QByteArray &frame);
    void interpretFields(const qiro::invoicing::TCardTerminalMessage &message);
    // What the terminal sent that nobody waits for: the first of a burst is logged, the
    // rest counted and summed up once the burst is over.
    void noteIgnored(const QString &line);
    bool repeatedControl(char byte);
    void flushIgnored();
    void showSummary();
    // The library road.
    QString configurationFile() const;
    bool initLibrary();
    int runLibraryTransaction(int kind);
    void totalsByLibrary(int kind);

    bool m_standAlone;
    bool m_tcpRoad = false;
    int m_kind = kNone;
    qiro::Decimal m_paidTotal, m_cashbackTotal;
    qiro::Decimal m_cashbackMin, m_cashbackMax;
    qiro::Decimal m_paySum, m_refundSum, m_cashbackSum;
    int m_payCount = 0, m_refundCount = 0, m_cashbackCount = 0;
    // The TCP road's state.
    QTcpServer *m_server = nullptr;
    QPointer<QTcpSocket> m_connection;
    QString m_peer;
    int m_state = stNew;
    int m_requests = 0;
    // The reply awaited answers a totals request.
    bool m_totalsOutstanding = false;
    TResultPicture m_picture = rpNone;
    int m_writeTimeouts = 0;
    bool m_paymentOutstanding = false;
    // A request was sent and its reply has not come yet: only then is a message read.
    bool m_replyOutstanding = false;
    QTimer m_ignoredTimer;
    int m_ignored = 0;
    char m_lastControl = 0; // the control byte last logged since the last command or message
    QDateTime m_lastWrite;
    qiro::invoicing::TCardTerminalReader m_reader;
    // The library road's state.
    std::unique_ptr<TCardTerminalLibrary> m_library;
    // The traffic log file is written on a thread of its own.
    std::unique_ptr<qiro::invoicing::TCardLogFile> m_logFile;
};

// Pays an invoice by card: true with the card's amounts, or with the amount as cash paid
// when the cashier chose "Cash"; false when the window was left without payment.
bool PayInvoiceByCard(const QString &variableSymbol, const QString &currency, qiro::Decimal &paid,
                      const qiro::Decimal &amount, bool &cardPaid, qiro::Decimal &cashback);
// The stand-alone console; true when it was closed with OK.
bool ShowCardTerminal(QWidget *owner);
void RegisterCardTerminal();
