#pragma once
// The root of every error the program raises: a message text, a help context and
// the class name that logs and error reports show. Every other error class of the
// system derives from this one, so a single catch at the top sees them all.

#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception
{
public:
    explicit Exception(const QString &message = QString(), int helpContext = 0)
        : m_message(message), m_helpContext(helpContext)
    {
    }
    ~Exception() override = default;

    const QString &Message() const { return m_message; }
    void setMessage(const QString &message)
    {
        m_message = message;
        m_what.clear();
    }
    int HelpContext() const { return m_helpContext; }
    void setHelpContext(int helpContext) { m_helpContext = helpContext; }

    // The class name as the program reports it ("EZClientError", "ELoggedError" ...).
    virtual const char *ClassName() const { return "Exception"; }

    const char *what() const noexcept override
    {
        if (m_what.isEmpty())
            m_what = m_message.toUtf8();
        return m_what.constData();
    }

private:
    QString m_message;
    int m_helpContext = 0;
    mutable QByteArray m_what;
};

// Declares an error class that adds nothing but its name: it inherits the base's
// constructors and reports its own class name.
#define QIRO_DECLARE_EXCEPTION(Name, Base)                                                                  \
    class Name : public Base                                                                                \
    {                                                                                                       \
    public:                                                                                                 \
        using Base::Base;                                                                                   \
        const char *ClassName() const override { return #Name; }                                            \
    };

// Errors of the program's own routines that the user caused (bad input, a value
// that does not convert); the conversion routines raise it.
QIRO_DECLARE_EXCEPTION(EConvertError, Exception)
// The system could not give a window or a timer what it needs (handles, memory).
QIRO_DECLARE_EXCEPTION(EOutOfResources, Exception)
