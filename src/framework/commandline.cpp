#include "framework/commandline.h"

#include "base/advutils.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "framework/appconfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

const QString kEnablePrefix = QStringLiteral("enable-");
const QString kDisablePrefix = QStringLiteral("disable-");

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Quotes a text that holds blanks (or is empty) so that the parser reads it as one token.
QString quoteToken(const QString &text)
{
    if (!text.isEmpty() && !text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('\t')))
        return text;
    const QChar quote = text.contains(QLatin1Char('"')) ? QLatin1Char('\'') : QLatin1Char('"');
    return quote + text + quote;
}

} // namespace

TProperty *TCommandLineReader::DeclareString(const QString &name, const QString &description,
                                             const QString &defaultValue)
{
    return Declare(name, description, pkString, defaultValue);
}

TProperty *TCommandLineReader::DeclareInteger(const QString &name, const QString &description,
                                              qint32 defaultValue)
{
    TProperty *option = Declare(name, description, pkInteger, QString::number(defaultValue));
    option->IntValue = defaultValue;
    return option;
}

TProperty *TCommandLineReader::Declare(const QString &name, const QString &description, TPropertyKind kind,
                                       const QString &defaultValue)
{
    auto option = std::make_unique<TProperty>();
    option->Name = name.toLower();
    option->Description = description;
    option->Kind = kind;
    option->Value = defaultValue;
    if (kind == pkFlag) {
        option->BoolDefault = qiro::IsLogSwitchOn(defaultValue);
        option->BoolValue = option->BoolDefault;
    }
    m_options.push_back(std::move(option));
    return m_options.back().get();
}

void TCommandLineReader::EnsureParsed()
{
    if (!m_parsed)
        ParseCommandLine();
}

bool TCommandLineReader::Specified(const QString &name)
{
    EnsureParsed();
    return FindOption(name)->Specified;
}

QString TCommandLineReader::GetString(const QString &name)
{
    EnsureParsed();
    return FindOption(name)->Value;
}

qint32 TCommandLineReader::GetInteger(const QString &name)
{
    EnsureParsed();
    const TProperty *option = FindOption(name);
    if (option->Kind != pkInteger)
        throw ECommandLineParseException(QStringLiteral("No integer property: ") + name);
    return option->IntValue;
}

bool TCommandLineReader::GetFlag(const QString &name)
{
    EnsureParsed();
    return FindOption(name)->BoolValue;
}

int TCommandLineReader::IndexOfOption(const QString &name) const
{
    for (size_t i = 0; i < m_options.size(); ++i)
        if (m_options[i]->Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TProperty *TCommandLineReader::FindOption(const QString &name) const
{
    const QString lower = name.toLower();
    for (const auto &option : m_options)
        if (option->Name == lower)
            return option.get();
    throw ECommandLineParseException(QStringLiteral("Property not found: ") + lower);
}

void TCommandLineReader::ParseCommandLine()
{
    ParseCommandLineText(qiro::JoinCommandLine(QCoreApplication::arguments()));
}

void TCommandLineReader::ParseCommandLineText(const QString &raw)
{
    if (raw.isEmpty())
        return;
    qsizetype start;
    if (raw.startsWith(QLatin1Char('"'))) {
        const qsizetype close = raw.indexOf(QLatin1Char('"'), 1);
        start = close < 0 ? raw.size() : close + 1;
    } else {
        const qsizetype blank = raw.indexOf(QLatin1Char(' '));
        // Without a blank nothing is dropped: the path itself becomes a plain argument.
        start = blank < 0 ? 0 : blank + 1;
    }
    Parse(raw.mid(start));
}

void TCommandLineReader::Parse(const QString &text)
{
    m_plainArguments.clear();
    for (const auto &option : m_options)
        option->Specified = false;

    const qsizetype n = text.size();
    qsizetype pos = 0;
    int pending = -1;
    while (pos < n) {
        if (isBlank(text.at(pos))) {
            ++pos;
            continue;
        }
        const qsizetype tokenStart = pos;
        const QChar c = text.at(pos);
        const bool doubleDash = c == QLatin1Char('-') && pos + 1 < n && text.at(pos + 1) == QLatin1Char('-');
        // A "/" that follows an option waiting for its value is that value (an absolute
        // path on this system), not the start of another option.
        if (doubleDash || (AllowSlash && c == QLatin1Char('/') && pending < 0)) {
            qsizetype nameStart = pos + (doubleDash ? 2 : 1);
            qsizetype end = nameStart;
            while (end < n && !isBlank(text.at(end)) && text.at(end) != QLatin1Char('='))
                ++end;
            const QString name = text.mid(nameStart, end - nameStart);
            pos = end;
            if (pos < n && text.at(pos) == QLatin1Char('='))
                ++pos;
            const bool enable = name.startsWith(kEnablePrefix, Qt::CaseInsensitive);
            const bool disable = !enable && name.startsWith(kDisablePrefix, Qt::CaseInsensitive);
            if (enable || disable) {
                const int index =
                    IndexOfOption(name.mid(enable ? kEnablePrefix.size() : kDisablePrefix.size()));
                if (index >= 0 && m_options[size_t(index)]->Kind == pkFlag) {
                    m_options[size_t(index)]->BoolValue = enable;
                    m_options[size_t(index)]->Specified = true;
                }
                continue;
            }
            const int index = IndexOfOption(name);
            if (index < 0)
                ParseError(text, tokenStart);
            TProperty *option = m_options[size_t(index)].get();
            option->Specified = true;
            if (option->Kind == pkFlag) {
                option->BoolValue = !option->BoolDefault;
                pending = -1;
            } else {
                pending = index;
            }
            continue;
        }
        if (c == QLatin1Char('-')) {
            if (pos + 1 >= n || isBlank(text.at(pos + 1)))
                ParseError(text, tokenStart);
            ++pos;
            while (pos < n && !isBlank(text.at(pos))) {
                for (const auto &option : m_options) {
                    if (option->Kind == pkFlag && !option->ShortLetter.isNull() &&
                        option->ShortLetter == text.at(pos)) {
                        option->BoolValue = !option->BoolDefault;
                        option->Specified = true;
                    }
                }
                ++pos;
            }
            continue;
        }

        QString token;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = text.indexOf(c, pos + 1);
            const qsizetype end = close < 0 ? n : close;
            token = text.mid(pos + 1, end - pos - 1);
            pos = close < 0 ? n : close + 1;
        } else {
            qsizetype end = pos;
            while (end < n && !isBlank(text.at(end)))
                ++end;
            token = text.mid(pos, end - pos);
            pos = end;
        }

        if (pending < 0) {
            m_plainArguments.append(token);
            continue;
        }
        TProperty *option = m_options[size_t(pending)].get();
        pending = -1;
        option->Value = token;
        switch (option->Kind) {
        case pkInteger: {
            bool ok = false;
            const qint32 value = qiro::detail::parseInteger(token, ok);
            if (!ok)
                ParseError(text, tokenStart);
            option->IntValue = value;
            break;
        }
        case pkFloat: {
            bool ok = false;
            const double value = token.trimmed().toDouble(&ok);
            if (!ok)
                ParseError(text, tokenStart);
            option->FloatValue = value;
            break;
        }
        case pkFileName:
            // A file name with blanks may arrive unquoted: take the following words
            // until the value names an existing file.
            while (!QFileInfo::exists(option->Value) && pos < n) {
                qsizetype end = pos;
                while (end < n && isBlank(text.at(end)))
                    ++end;
                while (end < n && !isBlank(text.at(end)))
                    ++end;
                option->Value += text.mid(pos, end - pos);
                pos = end;
            }
            break;
        default:
            break;
        }
    }
    m_parsed = true;
}

void TCommandLineReader::ParseError(const QString &text, qsizetype position)
{
    if (OnError || ShowErrors) {
        QString message = QStringLiteral("Parse error at this position: ") + text.mid(position, 100) +
                          QStringLiteral("\r\n");
        if (m_options.empty())
            message += QStringLiteral("you are not allowed to use command line options starting with -");
        else
            message += QStringLiteral("The following command line options are valid: ") +
                       QStringLiteral("\r\n") + Usage();
        if (OnError)
            OnError(message);
        if (ShowErrors) {
            const QByteArray bytes = message.toLocal8Bit();
            std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
            std::fputc('\n', stderr);
            std::fflush(stderr);
            qiro::ShowBaseMessage(qiro::MessageBoxKind::Error, message);
        }
    }
    throw ECommandLineParseException(QStringLiteral("Error before ") + text.mid(position));
}

QString TCommandLineReader::Usage() const
{
    QString text;
    for (const auto &option : m_options) {
        text += QStringLiteral("--") + option->Name;
        if (option->Kind == pkFlag && !option->ShortLetter.isNull())
            text += QStringLiteral(" or -") + option->ShortLetter;
        if (option->Kind != pkFlag)
            text += QLatin1Char('=');
        text += QLatin1Char('\t') + option->Description + QStringLiteral("\r\n");
    }
    return text;
}

QString qiro::JoinCommandLine(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return QString();
    QStringList parts;
    parts.append(QLatin1Char('"') + arguments.first() + QLatin1Char('"'));
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (argument.startsWith(QLatin1String("--")) && equals > 2)
            parts.append(argument.left(equals + 1) + quoteToken(argument.mid(equals + 1)));
        else
            parts.append(quoteToken(argument));
    }
    return parts.join(QLatin1Char(' '));
}

bool qiro::IsLogSwitchOn(const QString &value)
{
    return value.compare(QLatin1String("1")) == 0 ||
           value.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0 ||
           value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void qiro::DeclareProgramOptions(TCommandLineReader &reader)
{
    reader.DeclareString(QStringLiteral("sockethost"), QStringLiteral("Socket Server Host Address"),
                         QStringLiteral("127.0.0.1"));
    reader.DeclareInteger(QStringLiteral("socketport"), QStringLiteral("Socket Server Port"), 0);
    reader.DeclareString(QStringLiteral("tabid"), QStringLiteral("Tab Id"), QString());
    reader.DeclareString(QStringLiteral("kerberosusername"), QStringLiteral("Kerberos User Name"), QString());
    reader.DeclareInteger(QStringLiteral("notification_interval"),
                          QStringLiteral("Notification Interval (msec)"), 50);
    reader.DeclareInteger(QStringLiteral("nochecksocketportenv"),
                          QStringLiteral("Socket Port checking will not execute in debugger mode"), 0);
    reader.DeclareString(QStringLiteral("server"), QStringLiteral("Server URL"), QString());
    reader.DeclareString(QStringLiteral("mode"), QStringLiteral("Custom run mode"), QString());
    reader.DeclareString(QStringLiteral("log"),
                         QStringLiteral("Enable logging into file (valid values are: \"1|on|true\")"),
                         QString());
    reader.DeclareString(QStringLiteral("authtoken"), QStringLiteral("Authentication token"), QString());
}

qiro::TProgramOptions qiro::ReadProgramOptions(TCommandLineReader &reader)
{
    TProgramOptions values;
    const auto logText = [](const QString &name, const QString &value) {
        Logger->InfoFmt(QStringLiteral("   cmd line param: \"%s\" with value: \"%s\""), {name, value});
    };
    const auto logNumber = [](const QString &name, qint32 value) {
        Logger->InfoFmt(QStringLiteral("   cmd line param: \"%s\" with value: \"%d\""), {name, value});
    };
    const auto readText = [&](const QString &name, QString &target) {
        if (reader.Specified(name)) {
            target = reader.GetString(name);
            logText(name, target);
        }
    };
    const auto readNumber = [&](const QString &name, qint32 &target) {
        if (reader.Specified(name)) {
            target = reader.GetInteger(name);
            logNumber(name, target);
        }
    };
    readText(QStringLiteral("tabid"), values.TabId);
    readNumber(QStringLiteral("socketport"), values.SocketPort);
    readText(QStringLiteral("kerberosusername"), values.KerberosUserName);
    readText(QStringLiteral("server"), values.Server);
    readText(QStringLiteral("mode"), values.Mode);
    readText(QStringLiteral("log"), values.Log);
    if (reader.Specified(QStringLiteral("authtoken"))) {
        values.AuthToken = reader.GetString(QStringLiteral("authtoken"));
        // The token is a credential: its line shows only that one was given.
        logText(QStringLiteral("authtoken"), QStringLiteral("********"));
    }
    readNumber(QStringLiteral("nochecksocketportenv"), values.NoCheckSocketPortEnv);
    return values;
}
