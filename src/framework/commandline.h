#pragma once
// Reads named options from the program's command line: "--name value",
// "--name=value", "/name value" (a "/" right after an option that waits for its
// value is that value: an absolute path), flags with "--enable-name"/"--disable-name" or a
// short letter ("-v"). Names compare without regard to case. An unknown long option
// or a value that does not convert is a parse error: the text with the valid
// options is shown and ECommandLineParseException raised.

#include "base/exception.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

QIRO_DECLARE_EXCEPTION(ECommandLineParseException, Exception)

enum TPropertyKind
{
    pkString = 0,
    pkFileName = 1,
    pkInteger = 2,
    pkFloat = 3,
    pkFlag = 4
};

struct TProperty
{
    QString Name; // lower case
    QString Description;
    QString Value;
    bool Specified = false;
    TPropertyKind Kind = pkString;
    bool BoolValue = false;
    bool BoolDefault = false;
    QChar ShortLetter; // flags only; null when none
    qint32 IntValue = 0;
    double FloatValue = 0;
};

class TCommandLineReader
{
public:
    using TErrorCallback = std::function<void(const QString &text)>;

    TCommandLineReader() = default;
    TCommandLineReader(const TCommandLineReader &) = delete;
    TCommandLineReader &operator=(const TCommandLineReader &) = delete;

    TProperty *DeclareString(const QString &name, const QString &description, const QString &defaultValue);
    TProperty *DeclareInteger(const QString &name, const QString &description, qint32 defaultValue);
    // The entry stays valid for the reader's life.
    TProperty *Declare(const QString &name, const QString &description, TPropertyKind kind,
                       const QString &defaultValue);

    bool Specified(const QString &name);
    QString GetString(const QString &name);
    qint32 GetInteger(const QString &name);
    bool GetFlag(const QString &name);
    TProperty *FindOption(const QString &name) const;

    // The process's own command line (program path dropped).
    void ParseCommandLine();
    // A raw command line: the program path (quoted, or up to the first blank) is
    // dropped and the rest parsed. An empty text parses nothing.
    void ParseCommandLineText(const QString &raw);
    void Parse(const QString &text);
    QString Usage() const;

    const QStringList &PlainArguments() const { return m_plainArguments; }
    bool Parsed() const { return m_parsed; }

    TErrorCallback OnError;
    // With show-errors the parse error text goes to standard error and to the
    // program's error message box.
    bool ShowErrors = true;
    bool AllowSlash = true;

private:
    void EnsureParsed();
    int IndexOfOption(const QString &name) const;
    [[noreturn]] void ParseError(const QString &text, qsizetype position);

    bool m_parsed = false;
    std::vector<std::unique_ptr<TProperty>> m_options;
    QStringList m_plainArguments;
};

namespace qiro {

// The process's arguments as one command line text: the program path in double
// quotes, then every argument, an argument holding blanks with its value in quotes.
QString JoinCommandLine(const QStringList &arguments);

// The values of the program's ten options, as read back after parsing.
struct TProgramOptions
{
    QString Server;
    QString Mode;
    QString Log;
    QString AuthToken;
    QString TabId;
    QString KerberosUserName;
    qint32 SocketPort = 0;
    qint32 NoCheckSocketPortEnv = 0;
};

// Declares the program's options in their fixed order.
void DeclareProgramOptions(TCommandLineReader &reader);
// Reads back every option that was given, logging each (the token masked).
TProgramOptions ReadProgramOptions(TCommandLineReader &reader);

} // namespace qiro
