#pragma once
// A language source held in a hash, for the tests of the lookup, the links and the
// ini file's messages, and a fixture that captures the base library's message boxes.

#include "base/langtext.h"
#include "base/languagesource.h"

#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

class TestLanguageSource : public TZLanguageSource
{
public:
    explicit TestLanguageSource(const QStringList &languages = {QStringLiteral("Magyar"),
                                                                QStringLiteral("English")})
    {
        SetLanguages(languages);
    }
    ~TestLanguageSource() override { Detach(); }

    // Sets the texts of id without notifying anyone (test set-up).
    void Put(int id, const QStringList &texts) { m_texts.insert(id, texts); }

    QString GetTextByID(int id) override
    {
        const auto it = m_texts.constFind(id);
        if (it == m_texts.cend())
            throw EZLanguageIdError(QStringLiteral("Language id not found: %1").arg(id));
        return it->value(ActiveLanguage());
    }
    void SetTextByID(int id, const QString &text) override
    {
        NotifyChanging(id);
        QStringList &texts = m_texts[id];
        while (texts.size() < Languages().size())
            texts.append(QString());
        texts[ActiveLanguage()] = text;
        NotifyChanged(id);
    }
    void GetLanguageIDs(TLanguageIDs &ids) override { ids = m_texts.keys(); }
    void GetLanguageTexts(QStringList &strings, int languageIndex) override
    {
        for (const QStringList &texts : std::as_const(m_texts))
            strings.append(texts.value(languageIndex));
    }
    void GetTextsOfID(QStringList &strings, int id) override { strings.append(m_texts.value(id)); }
    void SetTextsOfID(const QStringList &strings, int id) override { m_texts.insert(id, strings); }
    bool HasTextID(int id) override { return m_texts.contains(id); }

private:
    QHash<int, QStringList> m_texts;
};

// Captures what the base library would show in message boxes.
class MessageCapture
{
public:
    MessageCapture()
    {
        m_previous = qiro::SetMessageBoxHook([this](qiro::MessageBoxKind kind, const QString &text) {
            messages.append({kind, text});
        });
    }
    ~MessageCapture() { qiro::SetMessageBoxHook(m_previous); }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QStringList texts() const
    {
        QStringList result;
        for (const auto &m : messages)
            result.append(m.second);
        return result;
    }

    QList<QPair<qiro::MessageBoxKind, QString>> messages;

private:
    qiro::MessageBoxHook m_previous;
};
