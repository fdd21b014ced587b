/*
 * Puts recording objects in place of services that the whole process shares, for as long as a
 * local object lives. The editor, message box and help viewer doubles keep what the setter
 * returned and hand it back on destruction, so nested ones must end in reverse order of creation.
 * A test triggers the code under test and then reads the public lists and counters. The language
 * source answers from a hash instead, and the last function sends mouse events to a button.
 */
#pragma once
// Test doubles of the control tests: a language source held in a hash, a capture of
// the base library's message boxes and of the log, and the in-place editor and
// help viewer stand-ins.

#include "base/langtext.h"
#include "base/languagelink.h"
#include "base/languagesource.h"
#include "base/logfiles.h"
#include "base/logger.h"
#include "controls/zhtmlhelp.h"

#include <QBuffer>
#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

class FakeLanguageSource : public TZLanguageSource
{
public:
    FakeLanguageSource() { SetLanguages({QStringLiteral("Magyar"), QStringLiteral("English")}); }
    ~FakeLanguageSource() override { Detach(); }

    // Texts of id in language 0 and 1, without notifying anyone.
    void Put(int id, const QString &lang0, const QString &lang1) { m_texts.insert(id, {lang0, lang1}); }

    // An unknown id throws, but a known id whose list is too short for the active language gives
    // an empty text, since value() tolerates a bad index.
    QString GetTextByID(int id) override
    {
        const auto it = m_texts.constFind(id);
        if (it == m_texts.cend())
            throw EZLanguageIdError(QStringLiteral("Language id not found: %1").arg(id));
        return it->value(ActiveLanguage());
    }
    // The two notifications must enclose the write: listeners hear of the change while the old
    // text is still stored, and again once the new one can be read. A new id starts as an empty
    // list and is padded to one text per language, here two, so that the index below exists.
    void SetTextByID(int id, const QString &text) override
    {
        NotifyChanging(id);
        QStringList &texts = m_texts[id];
        while (texts.size() < Languages().size())
            texts.append(QString());
        texts[ActiveLanguage()] = text;
        NotifyChanged(id);
    }
    // Replaces the caller's list, while the text getters append to theirs. Ids and texts come in
    // the same hash order as long as nothing is inserted between the two calls.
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

// Records which link the in-place translation editor was opened for.
class EditorSpy
{
public:
    // The callback holds this object's address, which is why copying is deleted and the destructor
    // must unhook it. Both lists grow together: ids[i] was opened for controls[i].
    EditorSpy()
    {
        m_previous = qiro::SetInPlaceEditor({[this](TZLanguageLink *link, QObject *control) {
                                                 ids.append(link->LanguageID());
                                                 controls.append(control);
                                             },
                                             [] {}});
    }
    ~EditorSpy() { qiro::SetInPlaceEditor(m_previous); }
    EditorSpy(const EditorSpy &) = delete;
    EditorSpy &operator=(const EditorSpy &) = delete;

    QList<int> ids;
    QList<QObject *> controls;

private:
    qiro::InPlaceEditor m_previous;
};

class BaseMessageCapture
{
public:
    BaseMessageCapture()
    {
        m_previous = qiro::SetMessageBoxHook(
            [this](qiro::MessageBoxKind, const QString &text) { texts.append(text); });
    }
    ~BaseMessageCapture() { qiro::SetMessageBoxHook(m_previous); }
    BaseMessageCapture(const BaseMessageCapture &) = delete;
    BaseMessageCapture &operator=(const BaseMessageCapture &) = delete;

    QStringList texts;

private:
    qiro::MessageBoxHook m_previous;
};

class FakeHelpViewer : public qiro::HelpViewer
{
public:
    FakeHelpViewer() { m_previous = qiro::SetHelpViewer(this); }
    ~FakeHelpViewer() override { qiro::SetHelpViewer(m_previous); }

    // Reports success for any topic and stores "file|topic" as one string, so a test can compare
    // both parts at once.
    bool ShowTopic(QWidget *, const QString &helpFile, const QString &topic) override
    {
        shown.append(helpFile + QStringLiteral("|") + topic);
        return true;
    }
    void CloseAll() override { ++closeAllCalls; }

    QStringList shown;
    int closeAllCalls = 0;

private:
    qiro::HelpViewer *m_previous = nullptr;
};

// The log lines written while it exists.
class LogLines
{
public:
    LogLines() : m_buffer(new QBuffer), m_backend(m_buffer, true)
    {
        m_buffer->open(QIODevice::ReadWrite);
        LoggerManager->RemoveBackend(&m_backend);
        Logger->Channel()->Connect(m_backend.GetHandler());
    }
    QString text() { return m_backend.GetText(); }

private:
    QBuffer *m_buffer;
    TAdvLoggerStreamBackend m_backend;
};

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// A double tap as the platform sends it: press, release, double-click, release.
inline void DoubleTap(QAbstractButton *button)
{
    const QPoint centre = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, centre);
    // Built by hand so that the second press arrives as a double-click event and not as another
    // plain press. It may live on the stack because sendEvent delivers at once and takes no
    // ownership.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, button->mapToGlobal(centre), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &doubleClick);
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, centre);
}
