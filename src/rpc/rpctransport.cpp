// The transports of a session: HTTP(S) POST to "<server>/rpc/", a TCP socket to a
// local host process, and the standard handles when a host program runs the client
// through pipes. Around them: one request per session at a time, the wait cursor,
// network retries under a notice, and the server's error replies as errors.

#include "rpc/rpcsession.h"

#include "base/format.h"
#include "base/invalidoperation.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/progress.h"
#include "rpc/httpclient.h"
#include "rpc/rpcdataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <utility>

#ifndef QIRO_APP_SECRET_SCRAMBLED
#error "QIRO_APP_SECRET_SCRAMBLED must be set by the build"
#endif

using namespace qiro;

namespace {

const QString kAppSecretPrefix = QStringLiteral(QIRO_APP_SECRET_PREFIX);
const QString kAppSecretKey = QStringLiteral(QIRO_APP_SECRET_KEY);

bool onMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Waits, keeping the main thread's windows alive (the retry notice and its cancel
// button); the end of the program ends the wait.
void waitMilliseconds(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!qiro::HttpClient::Interrupted()) {
        const qint64 left = milliseconds - timer.elapsed();
        if (left <= 0)
            break;
        if (onMainThread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, int(std::min<qint64>(left, 20)));
        QThread::msleep(ulong(std::min<qint64>(left, 10)));
    }
}

QString methodOf(const QString &requestText)
{
    static const QRegularExpression method(QStringLiteral("\"method\"\\s*:\\s*\"([^\"]*)\""));
    const QRegularExpressionMatch m = method.match(requestText);
    return m.hasMatch() ? m.captured(1) : QString();
}

void writeAll(int fd, const QByteArray &data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw NetworkError(
                QStringLiteral("Writing the request failed: %1").arg(QString::fromLocal8Bit(strerror(errno))),
                errno == EPIPE || errno == ECONNRESET ? NetworkError::Kind::Reset
                                                      : NetworkError::Kind::Other);
        }
        done += n;
    }
}

// Retry bookkeeping that must run however the nested send ends.
struct NoticeGuard
{
    std::function<void()> done;
    ~NoticeGuard()
    {
        if (done)
            done();
    }
};

} // namespace

namespace qiro {

QString MaskedRequestText(const QString &requestText)
{
    // Calls whose arguments are credentials, a token or the live session id.
    for (const char *name :
         {"ClientSupportInterface.authenticate", "ClientSupportInterface.get_init_data",
          "ClientSupportInterface.check_session", "SecurityInterface.check_zsm_auth_token",
          "SecurityInterface.change_zsm_password", "ClientSupportInterface.drop_session_user",
          // the online-invoice registration: passwords and signing and exchange keys
          "nav_online_invoice_interface.set_env_data", "nav_online_invoice_interface.tokenExchange",
          // a mailbox account the user typed
          "imap.get_messages", "imap.set_messages"}) {
        if (requestText.contains(QLatin1String(name)))
            return QLatin1String(name);
    }
    // Procedure parameters that carry a secret.
    static const QRegularExpression parameterName(QStringLiteral("\"name\"\\s*:\\s*\"([^\"]*)\""));
    for (auto it = parameterName.globalMatch(requestText); it.hasNext();) {
        if (IsSecretParamName(it.next().captured(1)))
            return methodOf(requestText);
    }
    return requestText;
}

QByteArray ClientAppName(bool pollSession)
{
    return pollSession ? QByteArrayLiteral("qiro-client-POLL") : QByteArrayLiteral("qiro-client");
}

QByteArray ClientAppSecret()
{
    return UnscrambleText(QStringLiteral(QIRO_APP_SECRET_SCRAMBLED)).toLatin1();
}

QString AppendRpcPath(const QString &Url, const QString &SchemeWord, const QString &PathWord)
{
    if (Url.isEmpty())
        return QString();
    QString result = Url;
    if (!result.startsWith(SchemeWord))
        result = SchemeWord + QStringLiteral("://") + result;
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    if (!PathWord.isEmpty() && !result.contains(PathWord))
        result += PathWord + QLatin1Char('/');
    return result;
}

UrlParts SplitUrl(const QString &url)
{
    UrlParts parts;
    QString rest = url;
    if (rest.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        parts.https = true;
        rest = rest.mid(8);
    } else if (rest.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        rest = rest.mid(7);
    }
    qsizetype end = 0;
    while (end < rest.size() && rest.at(end) != QLatin1Char(':') && rest.at(end) != QLatin1Char('/'))
        ++end;
    parts.host = rest.left(end);
    rest = rest.mid(end);
    parts.port = parts.https ? 443 : 80;
    if (rest.startsWith(QLatin1Char(':'))) {
        qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (slash < 0)
            slash = rest.size();
        parts.port = rest.mid(1, slash - 1).toInt();
        rest = rest.mid(slash);
    }
    parts.path = rest;
    return parts;
}

} // namespace qiro

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return 0;
}

QString UnscrambleText(const QString &text)
{
    if (kAppSecretPrefix.isEmpty() || kAppSecretKey.isEmpty() || !text.startsWith(kAppSecretPrefix))
        return QString();
    QString plain;
    int p = 0;
    for (qsizetype i = kAppSecretPrefix.size(); i + 1 < text.size(); i += 2) {
        // The first character is the low digit, the second the high one.
        const int byte = HexDigitValue(text.at(i + 1)) * 16 + HexDigitValue(text.at(i));
        const int value = (byte + kAppSecretKey.at(p).unicode() - p) & 0xFF;
        plain.append(QChar(char16_t(value)));
        p = (p + 1) % int(kAppSecretKey.size());
    }
    return plain;
}

// ---------------------------------------------------------------------------
// SendRequest

QVariant TZRpcClientDBSession::SendRequest(int &Status, const QString &RequestText, bool ParseResult,
                                           bool NoRetry, bool Nested, int Cursor)
{
    if (m_serverUrl.isEmpty())
        return QVariant();
    if (!Nested && m_httpActive)
        throw EZClientError(FormatB(QStringLiteral("!!!!!!!!!!! Multiple call was excecuted! Last JSON: %s"),
                                    {MaskedRequestText(RequestText)}));
    if (!Nested)
        m_unauthorizedResends = 0;
    if (!Nested && !std::exchange(m_keepRequestId, false))
        m_requestId = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const bool poll = IsPollSession();
    const RpcSessionHooks hooks = CurrentRpcSessionHooks();
    m_httpActive = true;
    if (!poll)
        hooks.pushScreenCursor(Cursor);
    struct Finally
    {
        TZRpcClientDBSession *session;
        bool poll;
        const RpcSessionHooks &hooks;
        ~Finally()
        {
            session->m_httpActive = false;
            if (!poll)
                hooks.popScreenCursor();
        }
    } finally{this, poll, hooks};

    QByteArray reply;
    if (!m_useSocketCommunication) {
        QVariant nestedResult;
        bool answeredByNested = false;
        reply =
            httpExchange(Status, RequestText, NoRetry, ParseResult, Nested, nestedResult, answeredByNested);
        if (answeredByNested)
            return nestedResult;
    } else {
        Logger->DebugObjFmt(this, QStringLiteral("FSocketPort %d"), {m_socketPort});
        const QString envelope = rpcEnvelopeText(RequestText, m_tabId, m_kerberosUserName);
        if (m_socketPort == PipeSocketPort)
            reply = pipeExchange(envelope, rpcEnvelopeKind(methodOf(RequestText)) == QLatin1String("rpc"));
        else
            reply = socketExchange(envelope);
    }

    // A result handed on as bytes is not read here: only the members around it are.
    const bool resultAsBytes = !ParseResult && !m_useSocketCommunication;
    const QVariant document =
        resultAsBytes ? rpcParseReplyHead(reply) : rpcParseReply(reply, m_useSocketCommunication);
    if (!holdsDocument(document))
        throw EInvalidOperation(QStringLiteral("Invalid variant operation"));
    QString text;
    int code = 0;
    if (rpcReplyError(document, &text, &code)) {
        Logger->ErrorFmt(QStringLiteral("Error: %s"), {text});
        if ((text.contains(QLatin1String("sended session_id")) &&
             text.contains(QLatin1String("SessionError"))) ||
            text.contains(QLatin1String("key not found in CONTEXT.session"))) {
            Status = ExpiredSessionStatus;
            m_lastErrorCode = code;
            Logger->ErrorFmt(QStringLiteral("Need reconnect"), {});
            return text;
        }
        if (text.contains(QLatin1String("Statuserror"))) {
            hooks.showMessage(
                GetLangText(1013283, QStringLiteral("Ezt a munkamenetet leállítottuk, a szerveren "
                                                    "verzióváltás szükséges, nem érhető el")));
            // An application that stays up must not take the refusal for a result.
            if (!hooks.terminateApplication())
                throw EZClientDBError(text, code);
            return QVariant();
        }
        throw EZClientDBError(text, code, rpcReplyErrorClass(document));
    }
    const NamedValueDocument &doc = documentOf(document);
    if (!doc.exists(QStringLiteral("error")) || !doc.exists(QStringLiteral("result")))
        return QVariant();
    if (ParseResult)
        return doc.value(QStringLiteral("result"));
    // An envelope reply hands back the reply inside it.
    return m_useSocketCommunication ? doc.toJson().toUtf8() : reply;
}

void TZRpcClientDBSession::releaseHttpClient()
{
    m_httpClient.reset();
}

QByteArray TZRpcClientDBSession::httpExchange(int &status, const QString &requestText, bool noRetry,
                                              bool parseResult, bool nested, QVariant &nestedResult,
                                              bool &answeredByNested)
{
    const QString address = AppendRpcPath(m_serverUrl, QStringLiteral("http"), QStringLiteral("rpc"));
    if (SplitUrl(address).host.isEmpty())
        return QByteArray();
    const QByteArray body = EscapeJsonText(requestText).toLatin1();

    // One handle per session: its cookies are the session's, kept in the cookie store.
    if (!m_httpClient) {
        m_httpClient = std::make_unique<qiro::HttpClient>(m_cookies.get());
        m_httpClient->setConnectTimeout(ConnectTimeoutSeconds);
    }
    if (m_abortCheck) {
        m_httpClient->setProgressHandler([check = m_abortCheck](HttpClient::Direction, qint64, qint64) {
            if (check())
                throw NetworkError(QStringLiteral("The request was stopped"), NetworkError::Kind::Other);
        });
    }
    m_httpClient->setHeader("App-Name", ClientAppName(IsPollSession()));
    m_httpClient->setHeader("App-Secret", ClientAppSecret());
    m_httpClient->setHeader("Qiro-Request-Id", m_requestId);
    m_httpClient->setProxyUrl(m_proxyUrl, m_proxyUsername, m_proxyPassword, m_proxyByPass);
    m_httpClient->setStallTimeoutMs(m_stallTimeoutMs);
    const bool bounded = !m_deadline.isForever();
    const qint64 timeLeft = bounded ? m_deadline.remainingTime() : 0;
    m_httpClient->setTimeLimit(timeLeft);

    m_lastRPCCallJSON = QString::fromLatin1(body);
    QElapsedTimer timer;
    timer.start();
    HttpResponse response;
    std::optional<NetworkError> failure;
    if (bounded && timeLeft <= 0) {
        failure =
            NetworkError(QStringLiteral("No time is left for this request"), NetworkError::Kind::TimedOut);
    } else {
        try {
            response = m_httpClient->post(address.toUtf8(), body);
        } catch (const NetworkError &e) {
            failure = e;
        }
        // A server that is stopping refuses before it runs anything: sent again like a
        // refused connection, to the server that comes back.
        if (!failure && response.status == 503)
            failure = NetworkError(FormatB(QStringLiteral("The server cannot take the request now (503): %s"),
                                           {rpcDecodeReplyText(response.body)}),
                                   NetworkError::Kind::Unavailable);
    }

    if (failure) {
        Logger->ErrorObjFmt(
            this,
            QStringLiteral("Exception occured while executing http POST request to url %s.%bError %s "
                           "with message %s.%brequestString: %s, requestString: %s, responseString: %s"),
            {address, QString::fromLatin1(failure->ClassName()), failure->Message(),
             MaskedRequestText(m_lastRPCCallJSON), QString(), QString()});
        if (!noRetry && !bounded && !qiro::HttpClient::Interrupted() &&
            m_reconnectCount <= m_maxReconnectCount && failure->isTransient()) {
            retryNotice(address, failure->Message());
            NoticeGuard guard{[this] { endRetryNotice(); }};
            waitMilliseconds(m_reconnectDelay);
            if (qiro::HttpClient::Interrupted()) {
                // The program is ending (the notice's button, a signal): no more attempts.
                m_reconnectCount = 0;
                throw *failure;
            }
            ++m_reconnectCount;
            m_httpActive = false;
            nestedResult = SendRequest(status, requestText, parseResult, noRetry, true, 3);
            if (status == ExpiredSessionStatus) {
                Logger->ErrorFmt(QStringLiteral("Need reconnect"), {});
                // The lost reply's call may have run: its resend keeps its id over the new log-in.
                const QByteArray requestId = m_requestId;
                Reconnect();
                status = 0;
                m_requestId = requestId;
                m_keepRequestId = true;
                nestedResult = SendRequest(status, requestText, parseResult, noRetry, false, 3);
            }
            answeredByNested = true;
            return QByteArray();
        }
        if (m_reconnectCount >= m_maxReconnectCount)
            m_reconnectCount = 0;
        if (!noRetry && nested)
            Logger->ErrorFmt(QStringLiteral("### RECONNECT FAILED ### : %s ..."), {failure->Message()});
        throw *failure;
    }

    m_reconnectCount = 0;
    status = response.status;
    m_lastRPCCallProcessingTime = quint32(timer.elapsed());
    Logger->InfoObjFmt(this, QStringLiteral("Request processed %d ms req-text : %s"),
                       {qint64(m_lastRPCCallProcessingTime), MaskedRequestText(m_lastRPCCallJSON)});
    if (response.status == 401) {
        // The server may ask again for the same request; a server that keeps asking ends the call.
        if (m_unauthorizedResends < MaxUnauthorizedResends) {
            ++m_unauthorizedResends;
            m_httpActive = false;
            nestedResult = SendRequest(status, requestText, parseResult, noRetry, true, 3);
            answeredByNested = true;
            return QByteArray();
        }
    }
    if (response.status != 200) {
        const QString message =
            FormatB(QStringLiteral("Executing http POST request to url %s has failed. Code: %d, Reason: %s"),
                    {address, response.status, rpcDecodeReplyText(response.body)});
        Logger->ErrorFmt(QStringLiteral("%s"), {message});
        throw EZClientError(message);
    }
    return response.body;
}

void TZRpcClientDBSession::retryNotice(const QString &address, const QString &errorMessage)
{
    const QString crlf = QStringLiteral("\r\n");
    QString error = errorMessage;
    const qsizetype firstBreak = error.indexOf(crlf);
    if (firstBreak >= 0)
        error.remove(firstBreak, 2);
    const QString rule = QStringLiteral("================================================");
    const QString notice =
        FormatB(
            GetLangText(-10092, QStringLiteral("A program a hálózati rétegtől olyan hibakódot kapott, mely "
                                               "szerint a hálózat nem elérhető!"))) +
        crlf +
        FormatB(
            GetLangText(-10091, QStringLiteral("Kérem értesítse az Ön cége helyi rendszergazdáját, aki a "
                                               "hálózat alapos tesztelésével%btudja detektálni/javítani az "
                                               "esetleges problémát!"))) +
        crlf + crlf +
        FormatB(
            GetLangText(-10090, QStringLiteral("Mivel ez nem QIRO alkalmazás hiba, a QIRO SUPPORT érdemben "
                                               "nem tud foglalkozni vele."))) +
        crlf + FormatB(GetLangText(-10089, QStringLiteral("A QIRO program csak a jelenséget detektálja."))) +
        crlf + crlf +
        FormatB(GetLangText(-10088,
                            QStringLiteral("!!! Ezen problémát NE a QIRO SUPPORT-nak,%bhanem a hálózatért "
                                           "felelős helyi rendszergazdának jelezze !!!"))) +
        crlf + crlf + rule + crlf + FormatB(QStringLiteral("url: %s"), {address}) + crlf +
        FormatB(QStringLiteral("error: %s"), {error}) + crlf + rule;
    const QString waitLine = FormatB(
        GetLangText(-10093, QStringLiteral("### Várakozás a következő újraküldésig ... Újraküldések száma: "
                                           "%d/%d, Késleltetési idő: %d msec ###")),
        {m_reconnectCount, m_maxReconnectCount, m_reconnectDelay});
    Logger->InfoFmt(QStringLiteral("%s"), {waitLine});

    // The notice is a window of the main thread; a worker's poll session only logs and waits.
    TZAdvProgressDisplayer *displayer = onMainThread() ? TZAdvProgressDisplayer::Instance() : nullptr;
    if (!displayer)
        return;
    TAdvProgressHandler &progress = TAdvProgressHandler::Instance();
    const QString caption = GetLangText(-10094, QStringLiteral("Hálózati probléma keletkezett ..."));
    const QString cancelCaption = GetLangText(-10087, QStringLiteral("Kilépés a programból"));
    displayer->SetAutoShow(true);
    displayer->SetAutoShowDelay(0);
    displayer->SetAutoProcessMessages(true);
    if (!m_savedOnHalted) {
        m_savedOnHalted = std::make_unique<TZAdvCustomProgressReceiver::NotifyEvent>(displayer->OnHalted);
        displayer->OnHalted = [this](TZAdvCustomProgressReceiver *) {
            if (!CurrentRpcSessionHooks().terminateApplication())
                Logger->SafeLogObj(LevelError, this, QStringLiteral("The application did not terminate"));
        };
    }
    if (!displayer->IsShowing()) {
        progress.BeginTask(caption, m_maxReconnectCount);
        displayer->ShowForm();
    }
    progress.Update(caption, m_maxReconnectCount);
    displayer->ConfigureForm(430, notice, true, false, cancelCaption);
    progress.Step(waitLine, m_reconnectCount);
    displayer->ConfigureForm(430, notice, true, false, cancelCaption);
    QCoreApplication::processEvents();
}

void TZRpcClientDBSession::endRetryNotice()
{
    TZAdvProgressDisplayer *displayer = onMainThread() ? TZAdvProgressDisplayer::Instance() : nullptr;
    if (!displayer || !m_savedOnHalted)
        return;
    TAdvProgressHandler &progress = TAdvProgressHandler::Instance();
    if (progress.IsCancelled())
        return;
    progress.EndTask();
    displayer->SetAutoProcessMessages(false);
    displayer->ConfigureForm(155, QString(), false, true, QStringLiteral("&Cancel"));
    displayer->OnHalted = *m_savedOnHalted;
    m_savedOnHalted.reset();
}

// ---------------------------------------------------------------------------
// Pipe and socket exchanges

QByteArray TZRpcClientDBSession::pipeExchange(const QString &envelope, bool isRpc)
{
    const QByteArray message = rpcWireMessage(envelope);
    QElapsedTimer timer;
    if (isRpc) {
        m_lastRPCCallJSON = QString::fromLatin1(message.chopped(1));
        timer.start();
    }
    Logger->InfoObj(this, QStringLiteral("Clean stdin"));
    qint64 discarded = 0;
    char chunk[65536];
    while (true) {
        pollfd p{m_stdIn, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN))
            break;
        const ssize_t n = ::read(m_stdIn, chunk, sizeof chunk);
        if (n <= 0)
            break;
        discarded += n;
    }
    if (discarded > 0)
        Logger->InfoObjFmt(this, QStringLiteral("Reading %d bytes"), {discarded});

    Logger->InfoObjFmt(this, QStringLiteral("Write %d bytes to stdout"), {qint64(message.size())});
    writeAll(m_stdOut, message);
    Logger->InfoObj(this, QStringLiteral("Waiting..."));

    QByteArray buffer;
    qsizetype searchFrom = 0;
    while (true) {
        pollfd p{m_stdIn, POLLIN, 0};
        const int ready = ::poll(&p, 1, -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            throw NetworkError(QStringLiteral("Waiting for the reply failed: %1")
                                   .arg(QString::fromLocal8Bit(strerror(errno))),
                               NetworkError::Kind::Other);
        }
        const ssize_t n = ::read(m_stdIn, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw NetworkError(QStringLiteral("The standard input ended before the reply did"),
                               NetworkError::Kind::Reset);
        Logger->InfoObjFmt(this, QStringLiteral("Reading %d bytes"), {qint64(n)});
        buffer.append(chunk, n);
        if (buffer.indexOf('\t', searchFrom) >= 0)
            break;
        searchFrom = buffer.size();
    }
    const QByteArray reply = buffer.left(buffer.indexOf('\t'));
    if (reply.isEmpty())
        throw EZClientError(FormatB(QStringLiteral("HttpRequest timeout.No result for ask :%s"),
                                    {MaskedRequestText(QString::fromLatin1(message))}));
    if (isRpc) {
        m_lastRPCCallProcessingTime = quint32(timer.elapsed());
        Logger->InfoObjFmt(this, QStringLiteral("Request processed %d ms req-text : %s"),
                           {qint64(m_lastRPCCallProcessingTime), MaskedRequestText(m_lastRPCCallJSON)});
    }
    return reply;
}

void TZRpcClientDBSession::closeSocket()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_socketBuffer.clear();
}

QByteArray TZRpcClientDBSession::socketExchange(const QString &envelope)
{
    if (m_socket < 0) {
        const QByteArray host =
            (m_socketHost.isEmpty() ? QStringLiteral("127.0.0.1") : m_socketHost).toUtf8();
        const QByteArray port = QByteArray::number(m_socketPort);
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        if (::getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0 || !found)
            throw NetworkError(QStringLiteral("Host %1 not found").arg(QString::fromUtf8(host)),
                               NetworkError::Kind::Other);
        int fd = -1;
        int lastError = 0;
        for (addrinfo *a = found; a; a = a->ai_next) {
            fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0)
                continue;
            if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0)
                break;
            lastError = errno;
            ::close(fd);
            fd = -1;
        }
        ::freeaddrinfo(found);
        if (fd < 0)
            throw NetworkError(QStringLiteral("Could not connect to %1:%2: %3")
                                   .arg(QString::fromUtf8(host), QString::fromLatin1(port),
                                        QString::fromLocal8Bit(strerror(lastError))),
                               lastError == ECONNREFUSED ? NetworkError::Kind::Refused
                                                         : NetworkError::Kind::Other);
        m_socket = fd;
        m_socketBuffer.clear();
    }
    QByteArray message = rpcWireMessage(envelope);
    message.append("\r\n");
    try {
        writeAll(m_socket, message);
        char chunk[65536];
        qsizetype searchFrom = 0;
        while (m_socketBuffer.indexOf('\t', searchFrom) < 0) {
            searchFrom = m_socketBuffer.size();
            // A host process that stops answering must not hold the program forever: the
            // same stall time as over HTTP; the connection is then dropped, so a late
            // reply can never be read as the answer to the next request.
            pollfd p{m_socket, POLLIN, 0};
            const int ready = ::poll(&p, 1, m_stallTimeoutMs > 0 ? m_stallTimeoutMs : -1);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready == 0)
                throw NetworkError(QStringLiteral("No reply from the host process for %1 seconds")
                                       .arg(QString::number(m_stallTimeoutMs / 1000.0)),
                                   NetworkError::Kind::TimedOut);
            const ssize_t n = ::recv(m_socket, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw NetworkError(QStringLiteral("The connection to the host process was closed"),
                                   NetworkError::Kind::Reset);
            m_socketBuffer.append(chunk, n);
        }
    } catch (...) {
        closeSocket();
        throw;
    }
    const qsizetype tab = m_socketBuffer.indexOf('\t');
    const QByteArray reply = m_socketBuffer.left(tab);
    m_socketBuffer.remove(0, tab + 1);
    return reply;
}

// ---------------------------------------------------------------------------
// TPipeReader

TPipeReader::TPipeReader(TZRpcClientDBSession *session) : m_session(session) {}

TPipeReader::~TPipeReader()
{
    requestInterruption();
    wait();
}

QByteArray TPipeReader::Buffer() const
{
    QMutexLocker locker(&m_lock);
    return m_buffer;
}

QStringList TPipeReader::TakeMessages(QByteArray &buffer)
{
    QStringList messages;
    qsizetype tab;
    while ((tab = buffer.indexOf('\t')) >= 0) {
        messages.append(rpcDecodeReplyText(buffer.left(tab)));
        buffer.remove(0, tab + 1);
    }
    return messages;
}

void TPipeReader::run()
{
    {
        QMutexLocker locker(&m_lock);
        m_buffer.clear();
    }
    char chunk[65536];
    while (!isInterruptionRequested()) {
        const int fd = m_session->StdIn();
        pollfd p{fd, POLLIN, 0};
        while (fd >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0)
                break;
            QStringList messages;
            {
                QMutexLocker locker(&m_lock);
                m_buffer.append(chunk, n);
                messages = TakeMessages(m_buffer);
            }
            for (const QString &message : messages) {
                // The list belongs to the main thread.
                QMetaObject::invokeMethod(
                    m_session, [session = m_session, message] { session->AddReceivedCommand(message); },
                    Qt::QueuedConnection);
            }
        }
        QThread::msleep(20);
    }
}
